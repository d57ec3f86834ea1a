// korvane-cli sync: the list that brings a schematic back in line with its
// board, found by the parts' connections.
#include <CLI/CLI.hpp>
#include <map>

#include "Command.h"
#include "board/ReplFile.h"
#include "design/Agreement.h"
#include "design/Sync.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "text/Text.h"
#include "texts/Findings.h"

using namespace korvane;

namespace cli {
namespace {

// Serves both the list printed without -o and the report, so a pair reads the same in each.
std::string PairShown(const TReplPair& p) {
  return ShownDesignator(p.Old) + "=" + ShownDesignator(p.New);
}

// The board is always side A of the sync and the schematic side B. FToSchematic only chooses which
// of the two the list renames, so code that handles A and B has to pick the old and new name by
// that flag.
class SyncCommand : public Command {
 public:
  const char* Name() const override { return "sync"; }
  std::string Summary() const override { return Say(T::SyncSummary); }
  // Run can end with kFlagged as well as 0, so the help has its own text for the exit status.
  T ExitStatus() const override { return T::HelpExitStatusSync; }

  void Declare(CLI::App& app) override {
    app.add_option("BOARD", FBoard, Say(T::HelpSyncBoard))->required();
    app.add_option("SCHEMATIC", FSchematic, Say(T::HelpSyncSchematic))
        ->required();
    app.add_option("-o", FList, Say(T::HelpSyncOut))->type_name("LIST");
    app.add_flag("--to-schematic", FToSchematic, Say(T::HelpToSchematic));
    AddYesFlag(app, FYes, Say(T::HelpYesSync));
    app.footer(Say(T::SyncFooter));
  }

  int Run() override {
    if (FList == "-") FList.clear();  // standard output, as without -o
    StandardInputAsBoard(FBoard, "");
    StandardInputAsBoard(FSchematic, "");
    // Comes before either design is read; an empty FList has no path that could clash.
    if (!FList.empty())
      RefuseWritingOver(FList, {{FBoard, TReadRole::Board},
                                {FSchematic, TReadRole::Schematic}});
    const TDesign board = ReadDesignOf(FBoard);
    const TDesign sch = ReadDesignOf(FSchematic);
    TSync sync = Sync(board, sch);
    // The file the list renames, and the one whose designators it takes.
    const std::string& renamed = FToSchematic ? FBoard : FSchematic;
    const std::string& other = FToSchematic ? FSchematic : FBoard;
    // Returns before Write, so no list is printed or saved. The count is set against the smaller
    // design: 3 pairs between 40 and 25 parts read as 3 of 25.
    if (!sync.OneDesign()) {
      SayErr("korvane-cli: " +
             Say(T::SyncTwoDesigns,
                 {AsTyped(FBoard), AsTyped(FSchematic),
                  std::to_string(sync.Paired),
                  std::to_string(std::min(sync.PartsA, sync.PartsB))}) +
             "\n");
      return kFlagged;
    }
    // The list is tried on the design in memory and the outcome compared with the other design, so
    // the report tells what the renaming would achieve, not just what was planned.
    const std::vector<TReplPair> list = SyncList(sync, FToSchematic);
    const TComparison after = FToSchematic ? Compare(Renamed(board, list), sch)
                                           : Compare(board, Renamed(sch, list));
    // Goes before the report: if the list can't be written, the exception leaves Run with nothing
    // said about a result or a next command.
    Write(list);
    std::string said = Said(sync, list, renamed, other);
    said += Say(after.Agree() ? T::SyncAgrees : T::SyncStillDiffers,
                {AsTyped(renamed), AsTyped(other)}) +
            "\n";
    // An empty list alone isn't enough, as the designs may still differ in ways no renaming mends.
    if (list.empty() && after.Agree())
      said += Say(T::SyncInLine, {AsTyped(renamed), AsTyped(other)}) + "\n";
    if (!list.empty() && !FList.empty())
      said += Say(T::Next, {NextCommand(renamed)}) + "\n";
    SayErr(said);
    // A part left without a partner on either side flags the run, even when the comparison agrees
    // and the list was written.
    const bool allPaired = sync.LeftA.empty() && sync.LeftB.empty();
    return allPaired && after.Agree() ? 0 : kFlagged;
  }

 private:
  void Write(const std::vector<TReplPair>& list) const {
    if (FList.empty()) {
      std::string out;
      for (const TReplPair& p : list) out += PairShown(p) + "\n";
      WriteOut(out);
      return;
    }
    if (FileExists(FList) && !FYes)
      throw Error(MsgId::ResultExists, {ExpandFileName(FList)},
                  ExpandFileName(FList));
    const std::string text = ReplListText(list);
    std::vector<std::unique_ptr<TPendingFile>> pending;
    pending.push_back(std::make_unique<TPendingFile>(
        FList, std::vector<std::string_view>{text}));
    CommitAll(pending);
  }

  // What was paired, the interchangeable groups, and what was left.
  std::string Said(const TSync& sync, const std::vector<TReplPair>& list,
                   const std::string& renamed, const std::string& other) const {
    // With 10 pairs and a list of 3, the last two arguments below are 7 and 3.
    const size_t parts = FToSchematic ? sync.PartsA : sync.PartsB;
    std::string out =
        Say(T::SyncPaired, {AsTyped(renamed), std::to_string(sync.Pairs.size()),
                            std::to_string(parts), AsTyped(other),
                            std::to_string(sync.Pairs.size() - list.size()),
                            std::to_string(list.size())}) +
        "\n";
    std::map<size_t, std::vector<std::string>> groups;
    // Group 0 marks a pair outside any group. For A = R5 and B = R7 the text is R7=R5 when the
    // schematic is renamed and R5=R7 with --to-schematic; equal names are shown once.
    for (const TSyncPair& p : sync.Pairs)
      if (p.Group)
        groups[p.Group].push_back(p.A == p.B     ? ShownDesignator(p.A)
                                  : FToSchematic ? PairShown({p.A, p.B})
                                                 : PairShown({p.B, p.A}));
    // Many groups (parts of one kind with no nets at all) would bury the
    // rest: the first dozen, and how many more.
    size_t shown = 0;
    for (const auto& [group, pairs] : groups)
      if (++shown <= kNamedAtMost)
        out += Say(T::SyncGroup, {NamedFirst(pairs, Language())}) + "\n";
    // The test also keeps the unsigned subtraction from wrapping: at a limit of 12, 15 groups
    // leave 3 to mention.
    if (groups.size() > kNamedAtMost)
      out += Say(T::SyncGroupsMore,
                 {std::to_string(groups.size() - kNamedAtMost)}) +
             "\n";
    std::vector<std::string> aside;
    for (const TReplPair& p : sync.MovedAside) aside.push_back(PairShown(p));
    if (!aside.empty())
      out += Say(T::SyncMovedAside,
                 {AsTyped(renamed), NamedFirst(aside, Language())}) +
             "\n";
    const std::string& a = FBoard;
    const std::string& b = FSchematic;
    // Unlike the lines above, these don't depend on the direction: LeftA belongs to the board and
    // LeftB to the schematic.
    out += LeftSaid(sync.LeftA, a, b);
    out += LeftSaid(sync.LeftB, b, a);
    return out;
  }

  // Parts left in `file`, a line for each reason.
  static std::string LeftSaid(const std::vector<TSyncLeft>& left,
                              const std::string& file,
                              const std::string& other) {
    std::map<TSyncWhy, std::vector<std::string>> byWhy;
    for (const TSyncLeft& l : left)
      byWhy[l.Why].push_back(ShownDesignator(l.Refdes));
    std::string out;
    // Not const, because each reason's names are sorted in place before NamedFirst picks from
    // them.
    for (auto& [why, parts] : byWhy) {
      std::sort(parts.begin(), parts.end(), NaturalLess);
      // These two reasons are worded without a file name; the others take the other file as an
      // argument. A new reason has to fall on the right side of this test.
      const std::string reason =
          why == TSyncWhy::SharedName || why == TSyncWhy::NameTaken
              ? Say(texts::SyncWhyWords(why))
              : Say(texts::SyncWhyWords(why), {AsTyped(other)});
      out += Say(T::SyncLeft,
                 {AsTyped(file), NamedFirst(parts, Language()), reason}) +
             "\n";
    }
    return out;
  }

  // The run that renames the file by the list: designators only, so that
  // nets and texts that spell a designator keep their names.
  std::string NextCommand(const std::string& renamed) const {
    // Reads FList[0], so FList must not be empty; Run calls this only when a list file was named.
    // A list called -l.txt gives --repl=-l.txt, which can't be taken for an option.
    const std::string list = FList[0] == '-' ? " --repl=" + ShellWord(FList)
                                             : " --repl " + ShellWord(FList);
    // Everything after "--" is read as a file name, so the options have to stand before it.
    if (!renamed.empty() && renamed[0] == '-')
      return "korvane-cli rename" + list + " --designators-only -- " +
             ShellWord(renamed);
    return "korvane-cli rename " + ShellWord(renamed) + list +
           " --designators-only";
  }

  std::string FBoard, FSchematic, FList;
  bool FToSchematic = false, FYes = false;
};

}  // namespace

std::unique_ptr<Command> MakeSyncCommand() {
  return std::make_unique<SyncCommand>();
}

}  // namespace cli
