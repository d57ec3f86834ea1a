// The board's schematic in the window's model: found beside the board,
// judged by connections, checked, renamed with the board all or nothing,
// and brought back in line. Each result is compared with files written out
// by hand from the rule.
#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "CoreTestUtil.h"
#include "Messages.h"
#include "TestUtil.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "run/Check.h"
#include "window/MainModel.h"
#include "window/SyncModel.h"

using namespace korvane;
using testutil::ReadAll;
using testutil::TempDir;
using testutil::WriteAll;

namespace {

// Every question answered by the next answer, Yes where none is left; the
// save dialog names `savePath`.
class TYes : public TMainQuestions {
 public:
  std::deque<bool> Answers;
  std::string SavePath;
  std::vector<std::string> Asked;
  bool ReplaceList(TListFrom) override { return Next("replace list"); }
  bool ReplaceFile(const std::string&, bool) override {
    return Next("replace file");
  }
  bool Overwrite(const TOverwrite& o, bool) override {
    return Next("overwrite " + std::string(NamePart(o.Target)));
  }
  std::optional<TRenameMode> ChooseRun(const TRunQuestion&) override {
    Asked.push_back("choose run");
    return TRenameMode::DesignatorsOnly();
  }
  bool Consent(const TConsentQuestion&) override { return Next("consent"); }
  TCloseAnswer SaveChangedList() override { return TCloseAnswer::Discard; }
  std::optional<std::string> ListOpenPath() override { return std::nullopt; }
  std::optional<std::string> ListSavePath() override {
    Asked.push_back("list to save");
    return SavePath;
  }

 private:
  bool Next(const std::string& what) {
    Asked.push_back(what);
    if (Answers.empty()) return true;
    const bool a = Answers.front();
    Answers.pop_front();
    return a;
  }
};

// A part: its designator and type; a net: its name and nodes.
using TParts = std::vector<std::pair<std::string, std::string>>;
using TNets = std::vector<
    std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

// A netlist as P-CAD writes one, a schematic's with its design block.
std::string Netlist(const TParts& parts, const TNets& nets, bool schematic) {
  std::string t = "ACCEL_ASCII \"\"\r\n\r\n(netlist \"N\"\r\n";
  for (const auto& [ref, type] : parts)
    t += "  (compInst \"" + ref + "\"\r\n    (originalName \"" + type +
         "\")\r\n  )\r\n";
  for (const auto& [name, nodes] : nets) {
    t += "  (net \"" + name + "\"\r\n";
    for (const auto& [ref, pin] : nodes)
      t += "    (node \"" + ref + "\" \"" + pin + "\")\r\n";
    t += "  )\r\n";
  }
  t += ")\r\n";
  if (schematic) t += "(schematicDesign \"S\"\r\n)\r\n";
  return t;
}

// R1 (type A) and R2 (type B) in series between IN and OUT, C1 across;
// `rename` renames designators, as the file of a renamed design holds them.
std::string Design(bool schematic,
                   const std::map<std::string, std::string>& rename = {},
                   const TParts& extra = {}) {
  auto r = [&](const std::string& d) {
    const auto it = rename.find(d);
    return it == rename.end() ? d : it->second;
  };
  TParts parts{{r("R1"), "A"}, {r("R2"), "B"}, {r("C1"), "C"}};
  parts.insert(parts.end(), extra.begin(), extra.end());
  TNets nets{{"IN", {{r("R1"), "1"}, {r("C1"), "1"}}},
             {"MID", {{r("R1"), "2"}, {r("R2"), "1"}}},
             {"OUT", {{r("R2"), "2"}, {r("C1"), "2"}}}};
  for (const auto& [ref, type] : extra)
    nets.push_back({"X_" + ref, {{ref, "1"}}});
  return Netlist(parts, nets, schematic);
}

// Another design altogether.
std::string Foreign() {
  return Netlist(
      {{"U1", "MCU"}, {"U2", "RAM"}, {"U3", "ROM"}},
      {{"A0", {{"U1", "5"}, {"U2", "9"}}}, {"A1", {{"U1", "6"}, {"U3", "9"}}}},
      true);
}

struct Fixture {
  TempDir dir;
  TMainModel model;
  TYes ask;
  std::string board = dir / "b.pcb";
  explicit Fixture(const std::string& boardText = Design(false)) {
    WriteAll(board, boardText);
    model.ChooseSource(board);
  }
  void List(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text;
    for (const auto& [o, n] : pairs) text += o + "=" + n + "\r\n";
    WriteAll(dir / "l.txt", text);
    model.LoadList(dir / "l.txt", ask);
  }
};

// Fails every write to a file other than the first one written to.
class FailSecondFile : public ByteSink {
 public:
  long long Write(sys::File& file, const char* data, size_t size) override {
    if (!FFirst) FFirst = &file;
    if (&file != FFirst) return -1;
    return ByteSink::Write(file, data, size);
  }

 private:
  const sys::File* FFirst = nullptr;
};

}  // namespace

TEST(DesignModel, TheSchematicBesideABoardIsItsNameWithSchInAnyCase) {
  const struct {
    std::vector<std::string> files;  // beside the board b.pcb
    std::string board, found;
  } cases[] = {
      {{"b.SCH"}, "b.pcb", "b.SCH"},
#ifdef _WIN32
      // Names that differ in case alone are one file's.
      {{"B.Sch"}, "b.pcb", "B.Sch"},
      {{"bb.sch", "b.sch.bak", "b1.sch"}, "b.pcb", ""},
#else
      {{"b.Sch", "b.sch", "b.SCH"}, "b.pcb", "b.sch"},
      {{"b.SCH", "b.Sch"}, "b.pcb", "b.SCH"},  // byte order: 'C' < 'c'
      {{"bb.sch", "b.sch.bak", "b1.sch", "B.sch"}, "b.pcb", ""},
#endif
      {{"b.sch"}, "b.PCB", "b.sch"},
      {{"b.pcb.sch"}, "b.pcb", ""},
      {{"b.sch"}, "b.sch", ""},  // a schematic has none beside it
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteAll(dir / c.board, "x");
    for (const auto& f : c.files) WriteAll(dir / f, "x");
    EXPECT_EQ(SchematicBeside(dir / c.board),
              c.found.empty() ? "" : dir / c.found)
        << c.files.front();
  }
  // A folder so named is no file.
  TempDir dir;
  WriteAll(dir / "b.pcb", "x");
  sys::MakeFolders(dir / "b.sch");
  EXPECT_EQ(SchematicBeside(dir / "b.pcb"), "");
}

TEST(DesignModel, AChosenSchematicIsJudgedByConnections) {
  Fixture f;
  WriteAll(f.dir / "s.sch", Design(true));
  WriteAll(f.dir / "other.sch", Foreign());
  WriteAll(f.dir / "board2.pcb", Design(false));
  const TChange c = f.model.ChooseSchematic(f.dir / "s.sch");
  EXPECT_TRUE(c.What & chSchematic);
  EXPECT_EQ(f.model.Schematic(), f.dir / "s.sch");
  EXPECT_EQ(f.model.SchematicResult(), f.dir / "s_1.sch");
  EXPECT_FALSE(f.model.SchematicProposed());
  ASSERT_TRUE(f.model.Agreement());
  EXPECT_TRUE(f.model.Agreement()->Agree());
  // Refused, each saying why; the schematic held stays.
  const std::string other = ExpandFileName(f.dir / "other.sch");
  EXPECT_EQ(
      coretest::ErrorOf([&] { f.model.ChooseSchematic(f.dir / "other.sch"); }),
      coretest::Msg(MsgId::OtherDesign, {other, "0", "3"}));
  for (const std::string& board : {f.board, f.dir / "board2.pcb"})
    EXPECT_EQ(coretest::ErrorOf([&] { f.model.ChooseSchematic(board); }),
              coretest::Msg(MsgId::NotASchematic, {ExpandFileName(board)}));
  EXPECT_EQ(f.model.Schematic(), f.dir / "s.sch");
  // Dropped: nothing joins it, nothing is refused.
  EXPECT_FALSE(f.model.JoinSchematic(f.dir / "other.sch"));
  EXPECT_EQ(f.model.Schematic(), f.dir / "s.sch");
  f.model.DropSchematic();
  EXPECT_EQ(f.model.Schematic(), "");
  EXPECT_FALSE(f.model.Agreement());
  // Another board lets the schematic go.
  f.model.ChooseSchematic(f.dir / "s.sch");
  f.model.ChooseSource(f.dir / "board2.pcb");
  EXPECT_EQ(f.model.Schematic(), "");
}

TEST(DesignModel, APairIsFlaggedByWhatEitherFileHolds) {
  Fixture f;
  // The schematic holds R9 besides: a pair that makes R1 R9 gives it two.
  WriteAll(f.dir / "s.sch", Design(true, {}, {{"R9", "A"}, {"R7", "A"}}));
  f.model.ChooseSchematic(f.dir / "s.sch");
  EXPECT_FALSE(f.model.Agreement()->Agree());
  EXPECT_EQ(f.model.Agreement()->OnlyInB,
            (std::vector<std::string>{"R9", "R7"}));
  f.List({{"R1", "R9"}, {"R7", "R8"}, {"C1", "C2"}});
  ASSERT_EQ(f.model.Checks().size(), 3u);
  ASSERT_EQ(f.model.SchematicChecks().size(), 3u);
  EXPECT_FALSE(f.model.Checks()[0].Flags & cfDuplicate);
  EXPECT_TRUE(f.model.SchematicChecks()[0].Flags & cfDuplicate);
  EXPECT_TRUE(f.model.PairFlags(0) & cfDuplicate);
  // R7 is the schematic's alone: missing from the board only.
  EXPECT_TRUE(f.model.Checks()[1].Flags & cfMissing);
  EXPECT_FALSE(f.model.SchematicChecks()[1].Flags & cfMissing);
  EXPECT_TRUE(f.model.PairFlags(1) & cfMissing);
  EXPECT_EQ(f.model.PairFlags(2), 0u);
  // A key typed in a pair is checked in both files.
  f.model.SetNew(0, "R1");
  f.model.SetNew(2, "R9");
  EXPECT_TRUE(f.model.SchematicChecks()[2].Flags & cfDuplicate);
  EXPECT_FALSE(f.model.Checks()[2].Flags & cfDuplicate);
}

TEST(DesignModel, TheSchematicBesideIsProposedOnlyWhenOfTheDesign) {
  const struct {
    std::string beside;  // the text of b.SCH, none for no file
    bool propose, taken;
  } cases[] = {
      {Design(true), true, true},
      {Design(true), false, false},
      {Foreign(), true, false},
      {Design(false), true, false},  // a board named .sch
      {"", true, false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteAll(dir / "b.pcb", Design(false));
    if (!c.beside.empty()) WriteAll(dir / "b.SCH", c.beside);
    TMainModel model;
    const std::string ini = dir / "k.ini";
    model.LoadSettings(ini);
    EXPECT_TRUE(model.ProposesSchematic());
    model.SetProposesSchematic(c.propose, TSettings());
    model.ChooseSource(dir / "b.pcb");
    EXPECT_EQ(model.Schematic(), c.taken ? dir / "b.SCH" : "");
    EXPECT_EQ(model.SchematicProposed(), c.taken);
    // Kept in the window's section, after the four values.
    const std::string text = ReadAll(ini);
    EXPECT_NE(text.find(std::string("[Window]\r\nProposeSchematic=") +
                        (c.propose ? "1" : "0")),
              std::string::npos)
        << text;
    EXPECT_LT(text.find("[Main]"), text.find("[Window]"));
    TMainModel again;
    again.LoadSettings(ini);
    EXPECT_EQ(again.ProposesSchematic(), c.propose);
  }
}

TEST(DesignModel, TheRunRenamesBoardAndSchematicTogetherOrNeither) {
  const std::map<std::string, std::string> swap{{"R1", "R2"}, {"R2", "R1"}};
  {
    Fixture f;
    WriteAll(f.dir / "s.sch", Design(true));
    f.model.ChooseSchematic(f.dir / "s.sch");
    f.List({{"R1", "R2"}, {"R2", "R1"}});
    const TRunReport report = f.model.Run(false, f.ask);
    ASSERT_TRUE(report.Written);
    EXPECT_EQ(ReadAll(f.dir / "b_1.pcb"), Design(false, swap));
    EXPECT_EQ(ReadAll(f.dir / "s_1.sch"), Design(true, swap));
    EXPECT_EQ(report.Checks.size(), 2u);
    // Run again: both results are the last written, replaced by Enter.
    f.ask.Asked.clear();
    ASSERT_TRUE(f.model.Run(false, f.ask).Written);
    EXPECT_EQ(f.ask.Asked, (std::vector<std::string>{"overwrite b_1.pcb",
                                                     "overwrite s_1.sch"}));
  }
  {
    // The schematic's result can't be written: neither target changes.
    Fixture f;
    WriteAll(f.dir / "s.sch", Design(true));
    f.model.ChooseSchematic(f.dir / "s.sch");
    f.List({{"R1", "R2"}, {"R2", "R1"}});
    WriteAll(f.dir / "b_1.pcb", "old board");
    WriteAll(f.dir / "s_1.sch", "old schematic");
    FailSecondFile fault;
    f.model.SetWriteSink(&fault);
    EXPECT_NE(coretest::ErrorOf([&] { f.model.Run(false, f.ask); }),
              "(no error)");
    EXPECT_EQ(ReadAll(f.dir / "b_1.pcb"), "old board");
    EXPECT_EQ(ReadAll(f.dir / "s_1.sch"), "old schematic");
    EXPECT_EQ(testutil::ListFolder(f.dir.Path()).size(), 5u);  // l.txt too
    // No to the schematic's result writes neither.
    f.model.SetWriteSink(nullptr);
    f.ask.Answers = {true, false};
    EXPECT_FALSE(f.model.Run(false, f.ask).Written);
    EXPECT_EQ(ReadAll(f.dir / "b_1.pcb"), "old board");
  }
}

TEST(DesignModel, ADriftedSchematicIsBroughtInLineByConnections) {
  // The schematic's R1 and R2 stand where the board's R2 and R1 do.
  const std::map<std::string, std::string> swap{{"R1", "R2"}, {"R2", "R1"}};
  Fixture f;
  WriteAll(f.dir / "s.sch", Design(true, swap));
  f.model.ChooseSchematic(f.dir / "s.sch");
  ASSERT_FALSE(f.model.Agreement()->Agree());
  // R1, R2, and C1, whose nets now hold other nodes.
  EXPECT_EQ(f.model.Agreement()->Differ.size(), 3u);

  const TSyncModel sync(f.model.Design(), f.model.SchematicDesign());
  ASSERT_TRUE(sync.OneDesign());
  EXPECT_EQ(sync.Paired(), 3u);
  EXPECT_EQ(sync.Kept(), 1u);  // C1
  ASSERT_EQ(sync.Rows().size(), 2u);
  EXPECT_EQ(sync.Rows()[0].Schematic + ">" + sync.Rows()[0].Board, "R1>R2");
  EXPECT_EQ(sync.Rows()[1].Schematic + ">" + sync.Rows()[1].Board, "R2>R1");
  EXPECT_EQ(sync.Rows()[0].Group, 0u);
  EXPECT_TRUE(sync.Left().empty());
  EXPECT_TRUE(sync.AgreesAfter());

  // The list saved, and the schematic renamed: its result becomes the
  // window's schematic, in line with the board, which stays as it was.
  f.ask.SavePath = f.dir / "sync.txt";
  ASSERT_TRUE(f.model.SaveSchematicList(sync.List(), f.ask));
  EXPECT_EQ(ReadAll(f.dir / "sync.txt"), "R1=R2\r\nR2=R1\r\n");
  const std::string boardBefore = ReadAll(f.board);
  ASSERT_TRUE(f.model.RenameSchematic(sync.List(), false, f.ask).Written);
  EXPECT_EQ(ReadAll(f.dir / "s_1.sch"), Design(true));
  EXPECT_EQ(ReadAll(f.dir / "s.sch"), Design(true, swap));
  EXPECT_EQ(ReadAll(f.board), boardBefore);
  EXPECT_EQ(f.model.Schematic(), f.dir / "s_1.sch");
  EXPECT_TRUE(f.model.Agreement()->Agree());
  // The list can't be saved over the board.
  f.ask.SavePath = f.board;
  EXPECT_NE(
      coretest::ErrorOf([&] { f.model.SaveSchematicList(sync.List(), f.ask); }),
      "(no error)");
  EXPECT_EQ(ReadAll(f.board), boardBefore);
}

TEST(DesignModel, ASchematicChangedOnDiskIsReadAgainOrLetGo) {
  Fixture f;
  WriteAll(f.dir / "s.sch", Design(true));
  f.model.ChooseSchematic(f.dir / "s.sch");
  f.List({{"R1", "R9"}});
  EXPECT_EQ(f.model.PairFlags(0), 0u);
  EXPECT_EQ(f.model.ReadAgainIfChanged().What, 0u);
  // Another part named R9 in it now: read again, the pair flagged by it.
  WriteAll(f.dir / "s.sch", Design(true, {}, {{"R9", "A"}}) + "\r\n");
  TChange c = f.model.ReadAgainIfChanged();
  EXPECT_TRUE(c.ReadAgain);
  EXPECT_FALSE(c.What & chSource);  // the board didn't change
  EXPECT_FALSE(c.SchematicLetGo);
  EXPECT_TRUE(f.model.PairFlags(0) & cfDuplicate);
  EXPECT_EQ(f.model.SchematicResult(), f.dir / "s_1.sch");
  // Another design's now: let go, saying why; the board and list stay.
  WriteAll(f.dir / "s.sch", Foreign());
  c = f.model.ReadAgainIfChanged();
  ASSERT_TRUE(c.SchematicLetGo);
  EXPECT_EQ(c.SchematicLetGo->Id, MsgId::OtherDesign);
  EXPECT_EQ(f.model.Schematic(), "");
  EXPECT_EQ(f.model.PairFlags(0), 0u);
  EXPECT_EQ(f.model.Repls().Count(), 1);
  EXPECT_EQ(f.model.ReadAgainIfChanged().What, 0u);
}

TEST(DesignModel, InterchangeablePartsAreMarkedAsAGroup) {
  // Two resistors of one type on the same nets: either pairing is right.
  const TNets nets{{"A", {{"R1", "1"}, {"R2", "1"}}},
                   {"B", {{"R1", "2"}, {"R2", "2"}}}};
  const std::string board = Netlist({{"R1", "R"}, {"R2", "R"}}, nets, false);
  const TNets schNets{{"A", {{"R5", "1"}, {"R6", "1"}}},
                      {"B", {{"R5", "2"}, {"R6", "2"}}}};
  const std::string sch = Netlist({{"R5", "R"}, {"R6", "R"}}, schNets, true);
  const TSyncModel sync(ReadDesign(board), ReadDesign(sch));
  ASSERT_EQ(sync.Rows().size(), 2u);
  EXPECT_EQ(sync.Rows()[0].Schematic + ">" + sync.Rows()[0].Board, "R5>R1");
  EXPECT_EQ(sync.Rows()[1].Schematic + ">" + sync.Rows()[1].Board, "R6>R2");
  EXPECT_EQ(sync.Rows()[0].Group, 1u);
  EXPECT_EQ(sync.Rows()[1].Group, 1u);
}
