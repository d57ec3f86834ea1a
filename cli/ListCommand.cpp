// korvane-cli list: the components of a board's netlist, one a line.
#include <CLI/CLI.hpp>

#include "Command.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "files/LineList.h"
#include "text/Cp1251.h"

using namespace korvane;

namespace cli {
namespace {

class ListCommand : public Command {
 public:
  const char* Name() const override { return "list"; }
  std::string Summary() const override { return Say(T::ListSummary); }

  void Declare(CLI::App& app) override {
    app.add_option("BOARD", FBoard, Say(T::HelpBoard))->required();
    AddListOption(app, FList);
    app.footer(Say(T::ListFooter));
  }

  int Run() override {
    StandardInputAsBoard(FBoard, FList);
    const std::string& board = FBoard;
    CheckSource(board, TSourceGate::Blocks);
    TReplList repls;
    // The pairs must be loaded before the board is read: ReadSource takes them while filling
    // comps, whose InRepl becomes the last column.
    LoadPairs(FList, repls);
    TCompList comps;
    ReadSource(board, repls, comps);
    std::string out;
    for (int i = 0; i < comps.Count(); ++i) {
      const TComp& c = comps.Items(i);
      // Tab separates the fields and LF ends the row, so both names pass through EscapeField,
      // after their conversion to UTF-8.
      out += EscapeField(Cp1251ToUtf8(c.Refdes));
      out += '\t';
      out += EscapeField(Cp1251ToUtf8(c.TypeName));
      out += c.InRepl ? "\t1\n" : "\t0\n";
    }
    // Rows are gathered and written in one go, so an exception while reading leaves no partial
    // list in the output.
    WriteOut(out);
    return 0;
  }

 private:
  std::string FBoard, FList;
};

}  // namespace

std::unique_ptr<Command> MakeListCommand() {
  return std::make_unique<ListCommand>();
}

}  // namespace cli
