// korvane-cli renumber: a list of pairs that numbers designators in reading
// order across the board.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <set>
#include <unordered_set>

#include "Command.h"
#include "Error.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "board/ReplFile.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "renumber/Renumber.h"
#include "renumber/RenumberPicture.h"
#include "renumber/RenumberSettings.h"
#include "text/Cp1251.h"
#include "text/Text.h"

using namespace korvane;

namespace cli {
namespace {

// Numbers beyond this leave no room to count on from them.
constexpr unsigned long long kMaxNumber = 999999999999999999ull;

class RenumberCommand : public Command {
 public:
  const char* Name() const override { return "renumber"; }
  const char* Summary() const override {
    return "number designators by their place on the board";
  }

  void Declare(CLI::App& app) override {
    app.add_option("BOARD", FBoard, "the board")->required();
    app.add_option("SCHEMATIC", FSchematics, "its schematics");
    app.add_option("-o", FList, "write the pairs to this list file")
        ->type_name("LIST");
    FGridOption =
        app.add_option("--grid", FGrid, "the row (or column) pitch (2.54)")
            ->type_name("MM");
    FStartOption = app.add_option("--start", FStart,
                                  "first number (1); R=100,C=200 per prefix")
                       ->type_name("N");
    app.add_option("--by", FBy,
                   "rows (the default), columns, or number: the present\n"
                   "numbers' order, gaps closed")
        ->type_name("rows|columns|number")
        ->check(CLI::IsMember({"rows", "columns", "number"}).description(""));
    FFromOption = app.add_option("--from", FFrom, "the corner to start from")
                      ->type_name("CORNER")
                      ->check(CLI::IsMember({"top-left", "top-right",
                                             "bottom-left", "bottom-right"})
                                  .description(""));
    FBottomStartOption = app.add_option("--bottom-start", FBottomStart,
                                        "number the bottom side from N")
                             ->type_name("N");
    app.add_flag("--mirror-bottom", FMirrorBottom,
                 "order the bottom side as seen from below");
    FOnlyOption =
        app.add_option("--only", FOnly, "renumber these prefixes only")
            ->type_name("R,C");
    FSkipOption = app.add_option("--skip", FSkip,
                                 "keep these designators; * and ? as in\n"
                                 "file names (X1,J*,TP*)")
                      ->type_name("LIST");
    app.add_option("--plot", FPlot, "a picture of the new order")
        ->type_name("FILE.svg");
    AddYesFlag(app, FYes, "replace an existing LIST or picture");
    app.footer(
        "Numbers the designators of each prefix (R12: R and 12) in reading\n"
        "order across the board, from its placement, and gives the pairs\n"
        "old=new that do it: printed (UTF-8, escaped as list escapes), or\n"
        "written to LIST as a list file for the window or rename --repl.\n"
        "On stderr, a summary.\n"
        "\n"
        "Top side first, then bottom; rows from the top (a row is the Y\n"
        "coordinate on a grid of MM), left to right within a row. With\n"
        "--by number, each prefix keeps the order of its present numbers,\n"
        "wherever its parts are, and the gaps close (R1 R2 R5 R9 become\n"
        "R1 R2 R3 R4). A component placed twice or not at all, or whose\n"
        "designator another component shares, keeps its designator and its\n"
        "number, and so do the designators that a SCHEMATIC has and the\n"
        "board lacks. The list then renames the board and its schematics\n"
        "together:\n"
        "  korvane-cli rename BOARD SCHEMATIC... --repl LIST "
        "--with-lettering\n"
        "which renames the designators and their lettering (free texts on\n"
        "the board and the sheets that spell them) and leaves nets and pins\n"
        "that share a designator's spelling as they are.\n"
        "\n"
        "LIST and the picture are written together or not at all; neither\n"
        "may name BOARD, a SCHEMATIC or the other.");
  }

  int Run() override {
    const TRenumberOptions options = Options();
    RefuseClashingOutputs();

    const std::string& board = CheckedSource(FBoard);
    for (const std::string& s : FSchematics) CheckedSource(s);
    TCompList boardComps;
    const TBytes text = ReadSource(board, TReplList(), boardComps);
    const std::string_view view(text.data(), text.size());
    // Positions come from the board; a schematic has none.
    if (IsSchematicText(view))
      throw UsageError(FBoard + " is a schematic: give the board first");
    std::vector<std::string> comps;
    for (int i = 0; i < boardComps.Count(); ++i)
      comps.push_back(boardComps.Items(i).Refdes);
    TRenumberOptions withOthers = options;
    for (const std::string& s : FSchematics) {
      TCompList others;
      const TBytes sch = ReadSource(s, TReplList(), others);
      // Only a schematic may stand there: a board's designators would be
      // taken for the schematic's.
      if (!IsSchematicText(std::string_view(sch.data(), sch.size())))
        throw UsageError(s +
                         " is a board, not a schematic: give BOARD "
                         "first, then its schematics");
      const std::string name(NamePart(s));
      for (int i = 0; i < others.Count(); ++i)
        withOthers.Elsewhere.push_back({others.Items(i).Refdes, name});
    }
    WarnOfUnusedPrefixes(comps, withOthers.Only);
    const TBoardPlacements placements = ReadPlacements(view);
    if (placements.Items.empty()) return NothingToRenumber();
    const TRenumberResult result = Renumber(comps, placements, withOthers);
    if (result.ByPrefix.empty()) {
      std::fputs(Summary(result).c_str(), stderr);
      return NothingToRenumber();
    }
    const std::vector<TReplPair> pairs = result.Pairs();

    // Both files are written aside and checked before either replaces
    // anything, and nothing is printed before that.
    std::vector<std::unique_ptr<TPendingFile>> pending;
    std::string listText, svg;
    if (!FList.empty()) {
      MayWrite(FList);
      listText = ReplListText(pairs);
    }
    if (!FPlot.empty()) {
      MayWrite(FPlot);
      svg = RenumberSvg(result, placements, FMirrorBottom);
    }
    if (!FList.empty())
      pending.push_back(std::make_unique<TPendingFile>(
          FList, std::vector<std::string_view>{listText}));
    if (!FPlot.empty())
      pending.push_back(std::make_unique<TPendingFile>(
          FPlot, std::vector<std::string_view>{svg}));
    CommitAll(pending);

    if (FList.empty()) {
      std::string out;
      for (const auto& p : pairs)
        out += ShownDesignator(p.Old) + "=" + ShownDesignator(p.New) + "\n";
      WriteOut(out);
    }
    std::string summary = Summary(result);
    if (!FList.empty()) {
      // What to do with the list: the designators and their lettering, so
      // that the silkscreen follows the parts, while nets and pins that
      // share a designator's spelling keep their names.
      summary += "next: korvane-cli rename " + ShellWord(FBoard);
      for (const std::string& s : FSchematics) summary += " " + ShellWord(s);
      summary += " --repl " + ShellWord(FList) + " --with-lettering\n";
    }
    std::fputs(summary.c_str(), stderr);
    return 0;
  }

 private:
  TRenumberOptions Options() const {
    TRenumberOptions o;
    if (!FGrid.empty()) {
      const auto grid = GridOf(Cp1251Text(FGrid, "--grid"));
      if (!grid)
        throw UsageError(
            "--grid takes a length in millimetres above 0 and up to "
            "1000000, not \"" +
            FGrid + "\"");
      o.GridPm = *grid;
    }
    if (FStartOption->count()) ReadStartOption(o);
    if (FBottomStartOption->count()) {
      const auto n = NumberOf(Cp1251Text(FBottomStart, "--bottom-start"));
      if (!n) throw NumberWanted("--bottom-start", FBottomStart);
      o.BottomStart = *n;
    }
    if (FBy == "columns") o.By = TOrderBy::Columns;
    if (FBy == "number") {
      o.By = TOrderBy::Number;
      // Options of position would be ignored; say so rather than do it.
      for (const auto& [option, name] :
           {std::pair<CLI::Option*, const char*>{FGridOption, "--grid"},
            {FFromOption, "--from"},
            {FBottomStartOption, "--bottom-start"}})
        if (option->count())
          throw UsageError(std::string(name) +
                           " has no meaning with --by number, which keeps "
                           "the order of the present numbers; leave it out");
    }
    if (FFrom == "top-right") o.From = TCorner::TopRight;
    if (FFrom == "bottom-left") o.From = TCorner::BottomLeft;
    if (FFrom == "bottom-right") o.From = TCorner::BottomRight;
    o.MirrorBottom = FMirrorBottom;
    if (FOnlyOption->count()) o.Only = Items(FOnly, "--only");
    if (FSkipOption->count()) o.Skip = Items(FSkip, "--skip");
    return o;
  }

  // An option's text as the core reads it: Windows-1251.
  static std::string Cp1251Text(const std::string& utf8, const char* option) {
    const auto bytes = Utf8ToCp1251(utf8);
    if (!bytes)
      throw UsageError(std::string(option) + ": \"" + utf8 +
                       "\" has a letter outside Windows-1251");
    return *bytes;
  }

  static UsageError NumberWanted(const char* option, const std::string& text) {
    return UsageError(std::string(option) + " takes a whole number from 1 to " +
                      std::to_string(kMaxNumber) + ", not \"" + text + "\"");
  }

  // A list option given must name at least one item.
  static std::vector<std::string> Items(const std::string& text,
                                        const char* option) {
    std::vector<std::string> items = OptionItems(Cp1251Text(text, option));
    if (items.empty())
      throw UsageError(std::string(option) +
                       " takes items separated by commas, at least one");
    return items;
  }

  void ReadStartOption(TRenumberOptions& o) const {
    const TStartReading start = ReadStart(Cp1251Text(FStart, "--start"), o);
    const std::string item = ShownDesignator(start.Item);
    switch (start.Fault) {
      case TStartFault::None:
        break;
      case TStartFault::NotNumber: {
        const size_t eq = item.find('=');
        throw NumberWanted(
            "--start", eq == std::string::npos ? item : item.substr(eq + 1));
      }
      case TStartFault::NumberTwice:
        throw UsageError("--start gives the first number once");
      case TStartFault::PrefixNeeded:
        throw UsageError("--start: \"" + item +
                         "\" needs a prefix without digits before \"=\"");
      case TStartFault::PrefixTwice:
        throw UsageError("--start names the prefix \"" + item + "\" twice");
    }
    if (OptionItems(Cp1251Text(FStart, "--start")).empty())
      throw UsageError("--start takes items separated by commas, at least one");
  }

  // -o and --plot name new files: never a file read here, nor each other.
  // Neither output may be a file the command reads, under any name (a
  // link, "..", another spelling), nor the other output.
  void RefuseClashingOutputs() const {
    std::vector<TReadFile> read{{FBoard, TReadRole::Board}};
    for (const std::string& s : FSchematics)
      read.push_back({s, TReadRole::Schematic});
    for (const std::string* out : {&FList, &FPlot})
      if (!out->empty()) RefuseWritingOver(*out, read);
    if (!FList.empty() && !FPlot.empty() &&
        (sys::PathKey(ExpandFileName(FList)) ==
             sys::PathKey(ExpandFileName(FPlot)) ||
         sys::IdentifyFile(FList) == sys::IdentifyFile(FPlot)))
      throw UsageError("-o and --plot name the same file");
  }

  // An existing file is replaced only with --yes.
  void MayWrite(const std::string& path) const {
    if (FileExists(path) && !FYes)
      throw Error(Format(msg::FileExists, {ExpandFileName(path)}) + " " +
                  msg::OrUseYes);
  }

  static void WarnOfUnusedPrefixes(const std::vector<std::string>& comps,
                                   const std::vector<std::string>& only) {
    for (const auto& p : PrefixesNotAmong(comps, only))
      std::fprintf(stderr,
                   "warning: --only: no designator of the board has the "
                   "prefix \"%s\"\n",
                   ShownDesignator(p).c_str());
  }

  static int NothingToRenumber() {
    std::fputs("renumber: nothing to renumber\n", stderr);
    return 0;
  }

  static std::string Summary(const TRenumberResult& result) {
    std::string summary;
    for (const auto& [prefix, items] : result.ByPrefix) {
      size_t changed = 0;
      for (const auto& r : items) changed += r.Old != r.New;
      summary += ShownDesignator(prefix) + ": " + std::to_string(changed) +
                 " of " + std::to_string(items.size()) + " renumbered\n";
    }
    for (const auto& l : result.LeftAlone)
      summary +=
          "left alone: " + ShownDesignator(l.Refdes) + " (" + l.Why + ")\n";
    for (const auto& s : result.Skipped)
      summary += "skipped: " + ShownDesignator(s) + "\n";
    for (const auto& w : result.Warnings) summary += "warning: " + w + "\n";
    return summary;
  }

  std::string FBoard;
  std::vector<std::string> FSchematics;
  std::string FList, FGrid, FStart, FBy = "rows", FFrom = "top-left",
                                    FBottomStart, FOnly, FSkip, FPlot;
  bool FMirrorBottom = false, FYes = false;
  CLI::Option *FStartOption = nullptr, *FBottomStartOption = nullptr,
              *FOnlyOption = nullptr, *FSkipOption = nullptr,
              *FGridOption = nullptr, *FFromOption = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeRenumberCommand() {
  return std::make_unique<RenumberCommand>();
}

}  // namespace cli
