// korvane-cli renumber: a list of pairs that numbers designators in reading
// order across the board.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <tuple>
#include <unordered_set>

#include "Command.h"
#include "Error.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "board/ReplFile.h"
#include "design/Design.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "renumber/Renumber.h"
#include "renumber/RenumberPicture.h"
#include "renumber/RenumberSettings.h"
#include "renumber/SchematicKeeps.h"
#include "text/Cp1251.h"
#include "text/Text.h"

using namespace korvane;

namespace cli {
namespace {

class RenumberCommand : public Command {
 public:
  const char* Name() const override { return "renumber"; }
  std::string Summary() const override { return Say(T::RenumberSummary); }

  void Declare(CLI::App& app) override {
    app.add_option("BOARD", FBoard, Say(T::HelpBoardOnly))->required();
    app.add_option("SCHEMATIC", FSchematics, Say(T::HelpSchematics));
    app.add_option("-o", FList, Say(T::HelpListOut))->type_name("LIST");
    // The Option pointer is kept because its count() tells an option that was given from one left
    // out, which the text alone can't when the value equals the default.
    FGridOption =
        app.add_option("--grid", FGrid, Say(T::HelpGrid))->type_name("MM");
    FStartOption =
        app.add_option("--start", FStart, Say(T::HelpStart))->type_name("N");
    app.add_option("--by", FBy, Say(T::HelpBy))
        ->type_name("rows|columns|number");
    FFromOption =
        app.add_option("--from", FFrom, Say(T::HelpFrom))->type_name("CORNER");
    FBottomStartOption =
        app.add_option("--bottom-start", FBottomStart, Say(T::HelpBottomStart))
            ->type_name("N");
    app.add_flag("--mirror-bottom", FMirrorBottom, Say(T::HelpMirrorBottom));
    FOnlyOption =
        app.add_option("--only", FOnly, Say(T::HelpOnly))->type_name("R,C");
    FSkipOption =
        app.add_option("--skip", FSkip, Say(T::HelpSkip))->type_name("LIST");
    app.add_option("--plot", FPlot, Say(T::HelpPlot))->type_name("FILE.svg");
    AddYesFlag(app, FYes, Say(T::HelpYesRenumber));
    app.footer(Say(T::RenumberFooter));
  }

  int Run() override {
    if (FList == "-") FList.clear();  // standard output, as without -o
    StandardInputAsBoard(FBoard, "");
    for (std::string& s : FSchematics) StandardInputAsBoard(s, "");
    const TRenumberOptions options = Options();
    RefuseClashingOutputs();

    const std::string& board = FBoard;
    CheckSource(board, TSourceGate::Blocks);
    for (const std::string& s : FSchematics)
      CheckSource(s, TSourceGate::Blocks);
    TCompList boardComps;
    const TBytes text = ReadSource(board, TReplList(), boardComps);
    const std::string_view view(text.data(), text.size());
    // Positions come from the board; a schematic has none.
    if (IsSchematicText(view))
      throw UsageError(Say(T::UsageSchematicFirst, {FBoard}));
    std::vector<std::string> comps;
    for (int i = 0; i < boardComps.Count(); ++i)
      comps.push_back(boardComps.Items(i).Refdes);
    TRenumberOptions withOthers = options;
    withOthers.Elsewhere = SchematicsDesignators(view);
    WarnOfUnusedPrefixes(comps, withOthers.Only);
    const TBoardPlacements placements = ReadPlacements(view);
    if (placements.Items.empty()) return NothingToRenumber();
    const TRenumberResult result = Renumber(comps, placements, withOthers);
    if (result.ByPrefix.empty()) {
      SayErr(Summary(result));
      return NothingToRenumber();
    }
    const std::vector<TReplPair> pairs = result.Pairs();
    if (pairs.empty()) {
      // A list of no pairs, and a hint that would then fail, help nobody.
      SayErr((Summary(result) + "korvane-cli: " + FBoard + ": " +
              Say(T::AlreadyInOrder) + "\n"));
      return 0;
    }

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
      svg = RenumberSvg(result, placements, PictureWords(Language()),
                        FMirrorBottom);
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
    if (!FList.empty()) summary += Say(T::Next, {NextCommand()}) + "\n";
    SayErr(summary);
    return 0;
  }

  // What to do with the list: the designators and their lettering, so that
  // the silkscreen follows the parts, while nets and pins that share a
  // designator's spelling keep their names. A file whose name begins with
  // "-" goes after "--", and the list as the value of --repl=, so that the
  // command runs as printed.
  std::string NextCommand() const {
    std::string files = " " + ShellWord(FBoard);
    bool dash = !FBoard.empty() && FBoard[0] == '-';
    for (const std::string& s : FSchematics) {
      files += " " + ShellWord(s);
      dash = dash || (!s.empty() && s[0] == '-');
    }
    const std::string list = FList[0] == '-' ? " --repl=" + ShellWord(FList)
                                             : " --repl " + ShellWord(FList);
    return dash ? "korvane-cli rename" + list + " --with-lettering --" + files
                : "korvane-cli rename" + files + list + " --with-lettering";
  }

 private:
  // The designators of the schematics, each with its file's name: their
  // numbers stay taken. Each must be a schematic, and of this board's
  // design (by connections): another design's would keep numbers free for
  // parts that aren't this board's, and the run that follows would rename
  // them.
  std::vector<std::pair<std::string, std::string>> SchematicsDesignators(
      std::string_view board) const {
    std::vector<std::pair<std::string, std::string>> elsewhere;
    const TDesign design = FSchematics.empty() ? TDesign() : ReadDesign(board);
    for (const std::string& s : FSchematics) {
      TCompList others;
      const TBytes sch = ReadSource(s, TReplList(), others);
      const std::string_view text(sch.data(), sch.size());
      if (!IsSchematicText(text))
        throw UsageError(Say(T::UsageBoardNotSchematic, {s}));
      const auto keeps = SchematicKeeps(s, text, others, design);
      elsewhere.insert(elsewhere.end(), keeps.begin(), keeps.end());
    }
    return elsewhere;
  }

  TRenumberOptions Options() const {
    TRenumberOptions o;
    if (!FGrid.empty()) {
      const auto grid = GridOf(Cp1251Text(FGrid, "--grid"));
      if (!grid) throw UsageError(Say(T::UsageGrid, {FGrid}));
      o.GridPm = *grid;
    }
    if (FStartOption->count()) ReadStartOption(o);
    if (FBottomStartOption->count()) {
      const auto n = NumberOf(Cp1251Text(FBottomStart, "--bottom-start"));
      if (!n) throw NumberWanted("--bottom-start", FBottomStart);
      o.BottomStart = *n;
    }
    const auto by = OrderNamed(FBy);
    if (!by) throw UsageError(Say(T::UsageByValue, {FBy}));
    const auto from = CornerNamed(FFrom);
    if (!from) throw UsageError(Say(T::UsageFromValue, {FFrom}));
    o.By = *by;
    o.From = *from;
    if (o.By == TOrderBy::Number) {
      // Options of position would be ignored; say so rather than do it.
      for (const auto& [option, which, name] :
           {std::tuple<CLI::Option*, TRenumberOption, const char*>{
                FGridOption, TRenumberOption::Grid, "--grid"},
            {FFromOption, TRenumberOption::From, "--from"},
            {FBottomStartOption, TRenumberOption::BottomStart,
             "--bottom-start"}})
        if (option->count() && IsPositionOption(which))
          throw UsageError(Say(T::UsageByNumber, {name}));
    }
    o.MirrorBottom = FMirrorBottom;
    if (FOnlyOption->count()) o.Only = Items(FOnly, "--only");
    if (FSkipOption->count()) o.Skip = Items(FSkip, "--skip");
    return o;
  }

  // An option's text as the core reads it: Windows-1251.
  static std::string Cp1251Text(const std::string& utf8, const char* option) {
    const auto bytes = Utf8ToCp1251(utf8);
    if (!bytes) throw UsageError(Say(T::UsageNotCp1251, {option, utf8}));
    return *bytes;
  }

  static UsageError NumberWanted(const char* option, const std::string& text) {
    return UsageError(Say(T::UsageNumber,
                          {option, std::to_string(kMaxRenumberNumber), text}));
  }

  // A list option given must name at least one item.
  static std::vector<std::string> Items(const std::string& text,
                                        const char* option) {
    std::vector<std::string> items = OptionItems(Cp1251Text(text, option));
    if (items.empty()) throw UsageError(Say(T::UsageAtLeastOne, {option}));
    return items;
  }

  // ReadStart puts what it reads into `o`; its return value serves only to word a fault, with the
  // item it concerns.
  void ReadStartOption(TRenumberOptions& o) const {
    const TStartReading start = ReadStart(Cp1251Text(FStart, "--start"), o);
    const std::string item = ShownDesignator(start.Item);
    switch (start.Fault) {
      case TStartFault::None:
        break;
      case TStartFault::NotNumber: {
        // Only the part after the first "=" is quoted as the bad number: "R=abc" reports "abc",
        // while a bare "abc" is reported whole.
        const size_t eq = item.find('=');
        throw NumberWanted(
            "--start", eq == std::string::npos ? item : item.substr(eq + 1));
      }
      case TStartFault::NumberTwice:
        throw UsageError(Say(T::UsageStartTwice));
      case TStartFault::PrefixNeeded:
        throw UsageError(Say(T::UsageStartPrefix, {item}));
      case TStartFault::PrefixTwice:
        throw UsageError(Say(T::UsageStartPrefixTwice, {item}));
    }
    // A text without items has no item to find fault with, so it needs this test of its own.
    if (OptionItems(Cp1251Text(FStart, "--start")).empty())
      throw UsageError(Say(T::UsageAtLeastOne, {"--start"}));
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
    // The picture is SVG whatever its name: a name that says otherwise
    // would mislead whoever opens it.
    if (!FPlot.empty()) {
      std::string ext(FPlot.substr(std::min(FPlot.size(), FPlot.rfind('.'))));
      for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext != ".svg") throw UsageError(Say(T::UsagePlotSvg, {FPlot}));
    }
    if (!FList.empty() && !FPlot.empty() &&
        (sys::PathKey(ExpandFileName(FList)) ==
             sys::PathKey(ExpandFileName(FPlot)) ||
         sys::IdentifyFile(FList) == sys::IdentifyFile(FPlot)))
      throw UsageError(Say(T::UsageSameOutputs));
  }

  // An existing file is replaced only with --yes.
  void MayWrite(const std::string& path) const {
    if (FileExists(path) && !FYes)
      throw Error(MsgId::ResultExists, {ExpandFileName(path)},
                  ExpandFileName(path));
  }

  // A prefix in --only that no component has is likely a slip of typing, yet the rest can still be
  // numbered, so it only warns. The empty file name leaves the file out of the warning.
  static void WarnOfUnusedPrefixes(const std::vector<std::string>& comps,
                                   const std::vector<std::string>& only) {
    for (const auto& p : PrefixesNotAmong(comps, only))
      Warn({}, Say(T::OnlyUnused, {ShownDesignator(p)}));
  }

  int NothingToRenumber() const {
    SayErr(
        ("korvane-cli: " + FBoard + ": " + Say(T::NothingToRenumber) + "\n"));
    return 0;
  }

  static std::string Summary(const TRenumberResult& result) {
    std::string summary;
    for (const auto& [prefix, items] : result.ByPrefix) {
      size_t changed = 0;
      // Adds 1 for an item whose number changes. With R1 staying R1 and R5 becoming R2, the line
      // tells of 1 changed out of 2.
      for (const auto& r : items) changed += r.Old != r.New;
      summary += Say(T::RenumberedPrefix,
                     {ShownDesignator(prefix), std::to_string(changed),
                      std::to_string(items.size())}) +
                 "\n";
    }
    for (const auto& l : result.LeftAlone)
      summary +=
          Say(T::LeftAlone, {ShownDesignator(l.Refdes), WhyAlone(l)}) + "\n";
    for (const auto& s : result.Skipped)
      summary += Say(T::Skipped, {ShownDesignator(s)}) + "\n";
    // The prefix is put before both numbers, so that for prefix R, At 120 and Wanted 100 the
    // warning speaks of R120 and R100.
    for (const auto& b : result.BottomLate) {
      const std::string p = ShownDesignator(b.Prefix);
      summary += Say(T::Warning,
                     {Say(T::BottomLate, {p, p + std::to_string(b.At),
                                          p + std::to_string(b.Wanted)})}) +
                 "\n";
    }
    return summary;
  }

  // The two reasons that rest on a count show it: Shared inside a sentence, PlacedMany as the bare
  // count of placements. A new enumerator needs a case here, or its reason comes out empty.
  static std::string WhyAlone(const TLeftAlone& l) {
    switch (l.Kind) {
      case TAloneWhy::NoNumber:
        return Say(T::WhyNoNumber);
      case TAloneWhy::TooLarge:
        return Say(T::WhyTooLarge);
      case TAloneWhy::Shared:
        return Say(T::WhyShared, {Count(l.Count, T::NounComponent)});
      case TAloneWhy::NotPlaced:
        return Say(T::WhyNotPlaced);
      case TAloneWhy::PlacedMany:
        return Count(l.Count, T::NounPlacement);
      case TAloneWhy::OnlyElsewhere:
        return Say(T::WhyOnlyElsewhere, {l.Where});
    }
    return {};
  }

  std::string FBoard;
  std::vector<std::string> FSchematics;
  std::string FList, FGrid, FStart, FBy = "rows", FFrom = "top-left",
                                    FBottomStart, FOnly, FSkip, FPlot;
  bool FMirrorBottom = false, FYes = false;
  // Null until Declare sets them, and Options calls count() on them unchecked, so Declare must
  // come before Run. The objects belong to the CLI::App, which has to outlive the run.
  CLI::Option *FStartOption = nullptr, *FBottomStartOption = nullptr,
              *FOnlyOption = nullptr, *FSkipOption = nullptr,
              *FGridOption = nullptr, *FFromOption = nullptr;
};

}  // namespace

std::unique_ptr<Command> MakeRenumberCommand() {
  return std::make_unique<RenumberCommand>();
}

}  // namespace cli
