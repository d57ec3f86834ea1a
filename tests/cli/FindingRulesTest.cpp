// The table of what each finding makes a run do is the only judge: each row
// changed in turn to each consequence (through the table's test seam), and
// check's status, rename's writing and the window's run all follow it, as a
// plain model of the rule says they must.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "Command.h"
#include "Error.h"
#include "TestUtil.h"
#include "run/FindingRules.h"
#include "window/MainModel.h"

using namespace korvane;
using testutil::TempDir;
using testutil::WriteAll;

namespace {

using C = TConsequence;

// Parts C1, C2 and R1; the nets R1 and R9, and a net that spells "C2::".
const std::string kBoard =
    "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"C1\"\r\n  )\r\n  (compInst \"C2\"\r\n  )\r\n"
    "  (compInst \"R1\"\r\n  )\r\n"
    "  (net \"R1\" (node \"C1\" \"1\"))\r\n"
    "  (net \"R9\" (node \"C2\" \"1\"))\r\n"
    "  (net \"C2::\" (node \"R1\" \"2\"))\r\n)\r\n";
// The same design without R1 (its parts on the same nets), and another
// design.
const std::string kLacksR1 =
    "ACCEL_ASCII \"s.sch\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"C1\"\r\n  )\r\n  (compInst \"C2\"\r\n  )\r\n"
    "  (net \"R1\" (node \"C1\" \"1\"))\r\n"
    "  (net \"R9\" (node \"C2\" \"1\"))\r\n)\r\n";
const std::string kOther =
    "ACCEL_ASCII \"s.sch\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"Q1\"\r\n  )\r\n  (compInst \"Q2\"\r\n  )\r\n"
    "  (compInst \"Q3\"\r\n  )\r\n)\r\n";

// A list and the files it is run on, and every finding that gives, as a
// person reads them off the files.
struct TFixture {
  const char* Name;
  std::string List;
  std::string Second;  // a second file of the run, or none
  bool CutShort;       // the board ends inside its netlist
  unsigned Flags, Files;
};

const TFixture kFixtures[] = {
    {"empty", "C1=\r\n", "", false, cfEmpty, 0},
    {"unsafe", "C1=C5=C6\r\n", "", false, cfUnsafe, 0},
    {"duplicate", "C1=C2\r\n", "", false, cfDuplicate, 0},
    {"merges", "R1=R9\r\n", "", false, cfMerges | cfCollides, 0},
    {"badchar", "C1=C-1\r\n", "", false, cfBadChar, 0},
    {"script",
     "C1=\xD1"
     "1\r\n",
     "", false, cfScript, 0},
    {"collides", "R1=R5\r\n", "", false, cfCollides, 0},
    {"repeated", "C1=C5\r\nC1=C6\r\n", "", false, cfRepeated, 0},
    {"missing", "X7=X8\r\nC1=C5\r\n", "", false, cfMissing, 0},
    {"marker", "C2=C7\r\n", "", false, cfMarker, 0},
    {"foreign", "C1=C5\r\n", kOther, false, cfMissing, ffForeign},
    {"onlyin", "C1=C5\r\n", kLacksR1, false, 0, ffOnlyIn},
    {"cutshort", "C1=C5\r\n", "", true, 0, ffCutShort},
};

enum class TOutcome { Write, Ask, Refuse };

const char* Named(TOutcome o) {
  return o == TOutcome::Write ? "write" : o == TOutcome::Ask ? "ask" : "refuse";
}

// The rule, plainly: a finding whose row refuses refuses the run; else one
// whose row needs consent asks; else the run writes.
TOutcome Expected(const std::vector<TFindingRule>& rules, const TFixture& f) {
  bool refuse = false, ask = false;
  for (const TFindingRule& r : rules) {
    if (!((r.PairFlag & f.Flags) || (r.FileFinding & f.Files))) continue;
    refuse = refuse || r.What == C::Refuse;
    ask = ask || r.What == C::Consent;
  }
  return refuse ? TOutcome::Refuse : ask ? TOutcome::Ask : TOutcome::Write;
}

// One command line run in this process, so that it sees the seam; its
// output kept from the test's own.
int Run(const std::vector<std::string>& words, const std::string& dir) {
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef _WIN32
  const int out = _dup(1), err = _dup(2);
  std::FILE* sink = std::fopen((dir + "/output").c_str(), "w");
  _dup2(_fileno(sink), 1);
  _dup2(_fileno(sink), 2);
#else
  const int out = dup(1), err = dup(2);
  std::FILE* sink = std::fopen((dir + "/output").c_str(), "w");
  dup2(fileno(sink), 1);
  dup2(fileno(sink), 2);
#endif
  const int status = cli::RunProgram(words);
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef _WIN32
  _dup2(out, 1);
  _dup2(err, 2);
  _close(out);
  _close(err);
#else
  dup2(out, 1);
  dup2(err, 2);
  close(out);
  close(err);
#endif
  std::fclose(sink);
  return status;
}

// The window's questions, each answered No, written down.
class TRefuseAll : public TMainQuestions {
 public:
  int Asked = 0;
  bool ReplaceList(TListFrom) override { return false; }
  bool ReplaceFile(const std::string&, bool) override { return false; }
  bool Overwrite(const TOverwrite&, bool) override { return false; }
  std::optional<TRenameMode> ChooseRun(const TRunQuestion&) override {
    ++Asked;
    return std::nullopt;
  }
  bool Consent(const TConsentQuestion&) override {
    ++Asked;
    return false;
  }
  TCloseAnswer SaveChangedList() override { return TCloseAnswer::Stay; }
  std::optional<std::string> ListOpenPath() override { return std::nullopt; }
  std::optional<std::string> ListSavePath() override { return std::nullopt; }
};

struct TFiles {
  TempDir dir;
  std::string board = dir / "b.pcb", second = dir / "s.sch",
              list = dir / "l.txt";
  explicit TFiles(const TFixture& f) {
    std::string text = kBoard;
    if (f.CutShort) text.erase(text.rfind(')'));
    WriteAll(board, text);
    if (!f.Second.empty()) WriteAll(second, f.Second);
    WriteAll(list, f.List);
  }
  std::vector<std::string> Files(const TFixture& f) const {
    if (f.Second.empty()) return {board};
    return {board, second};
  }
};

TOutcome CheckSays(const TFixture& f) {
  TFiles files(f);
  std::vector<std::string> words = {"check"};
  for (const std::string& file : files.Files(f)) words.push_back(file);
  words.insert(words.end(), {"--repl", files.list});
  const int status = Run(words, files.dir.Path());
  EXPECT_TRUE(status == 0 || status == 1 || status == 3) << status;
  return status == 0   ? TOutcome::Write
         : status == 1 ? TOutcome::Refuse
                       : TOutcome::Ask;
}

TOutcome RenameDoes(const TFixture& f) {
  TFiles files(f);
  std::vector<std::string> words = {"rename"};
  for (const std::string& file : files.Files(f)) words.push_back(file);
  words.insert(words.end(), {"--repl", files.list});
  const int status = Run(words, files.dir.Path());
  const bool written = std::filesystem::exists(files.dir / "b_1.pcb");
  EXPECT_EQ(written, status == 0) << "status " << status;
  EXPECT_TRUE(status == 0 || status == 1 || status == 3) << status;
  return status == 0   ? TOutcome::Write
         : status == 1 ? TOutcome::Refuse
                       : TOutcome::Ask;
}

// The window runs one board: its fixtures are those of one file.
TOutcome WindowDoes(const TFixture& f) {
  TFiles files(f);
  TMainModel model;
  TRefuseAll ask;
  model.ChooseSource(files.board);
  model.LoadList(files.list, ask);
  bool refused = false;
  TRunReport report;
  try {
    report = model.Run(true, ask);
  } catch (const Error&) {
    refused = true;
  }
  const bool written = std::filesystem::exists(files.dir / "b_1.pcb");
  EXPECT_EQ(written, report.Written);
  if (refused) {
    EXPECT_EQ(ask.Asked, 0) << "refused after a question";
    return TOutcome::Refuse;
  }
  if (ask.Asked) {
    EXPECT_FALSE(written) << "written though every question was answered No";
    return TOutcome::Ask;
  }
  EXPECT_TRUE(written);
  return TOutcome::Write;
}

}  // namespace

TEST(FindingRules, CheckRenameAndTheWindowFollowEveryRowOfTheTable) {
  const std::vector<TFindingRule> table = FindingRules();
  for (size_t row = 0; row < table.size(); ++row)
    for (const C what : {C::Refuse, C::Consent, C::Note}) {
      std::vector<TFindingRule> rules = table;
      rules[row].What = what;
      // A row made a consent is granted by a consent of its own kind, which
      // no option gives here.
      if (what == C::Consent && rules[row].Consent == 0)
        rules[row].Consent = ckDuplicates;
      const TFindingRulesOverride seam(rules);
      for (const TFixture& f : kFixtures) {
        // Only the fixtures of the row changed, and those of the table as
        // it stands (the row's own consequence), say something new.
        if (!((table[row].PairFlag & f.Flags) ||
              (table[row].FileFinding & f.Files)))
          continue;
        const TOutcome expected = Expected(rules, f);
        SCOPED_TRACE(std::string(f.Name) + " made " +
                     (what == C::Refuse    ? "refuse"
                      : what == C::Consent ? "consent"
                                           : "note") +
                     ", expected " + Named(expected));
        EXPECT_EQ(Named(CheckSays(f)), Named(expected));
        EXPECT_EQ(Named(RenameDoes(f)), Named(expected));
        if (f.Second.empty()) {
          EXPECT_EQ(Named(WindowDoes(f)), Named(expected));
        }
      }
    }
}

// The table as it stands, on the same fixtures: what a person was promised.
TEST(FindingRules, TheTableAsItStands) {
  const struct {
    const char* Fixture;
    TOutcome What;
  } cases[] = {
      {"empty", TOutcome::Refuse},   {"unsafe", TOutcome::Refuse},
      {"duplicate", TOutcome::Ask},  {"merges", TOutcome::Ask},
      {"badchar", TOutcome::Ask},    {"script", TOutcome::Ask},
      {"collides", TOutcome::Ask},   {"repeated", TOutcome::Write},
      {"missing", TOutcome::Write},  {"marker", TOutcome::Write},
      {"foreign", TOutcome::Ask},    {"onlyin", TOutcome::Write},
      {"cutshort", TOutcome::Write},
  };
  for (const auto& c : cases)
    for (const TFixture& f : kFixtures)
      if (std::string(f.Name) == c.Fixture) {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(Named(Expected(FindingRules(), f)), Named(c.What));
        EXPECT_EQ(Named(RenameDoes(f)), Named(c.What));
      }
}
