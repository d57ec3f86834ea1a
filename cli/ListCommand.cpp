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
  const char* Summary() const override {
    return "print the components of a board";
  }

  void Declare(CLI::App& app) override {
    app.add_option("BOARD", FBoard, "a board or schematic")->required();
    AddListOption(app, FList);
    app.footer(
        "Prints the components of BOARD's netlist in board order, one a\n"
        "line: designator TAB type name TAB mark (1 when LIST has a pair\n"
        "for the designator, else 0), in UTF-8. Inside fields, backslash,\n"
        "TAB, CR and LF are written as \\\\, \\t, \\r and \\n.");
  }

  int Run() override {
    const std::string& board = CheckedSource(FBoard);
    TReplList repls;
    LoadPairs(FList, repls);
    TCompList comps;
    ReadSource(board, repls, comps);
    std::string out;
    for (int i = 0; i < comps.Count(); ++i) {
      const TComp& c = comps.Items(i);
      out += EscapeField(Cp1251ToUtf8(c.Refdes));
      out += '\t';
      out += EscapeField(Cp1251ToUtf8(c.TypeName));
      out += c.InRepl ? "\t1\n" : "\t0\n";
    }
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
