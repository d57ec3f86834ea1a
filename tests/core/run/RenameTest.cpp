#include <gtest/gtest.h>

#include <map>
#include <random>

#include "BoardGen.h"
#include "CoreTestUtil.h"
#include "Error.h"
#include "Reference.h"
#include "TestUtil.h"
#include "TinyBoards.h"
#include "board/BoardReader.h"
#include "files/LineList.h"
#include "platform/Platform.h"
#include "run/Check.h"
#include "run/Rename.h"

using namespace korvane;
using coretest::ErrorOf;
using coretest::Msg;
using testutil::TempDir;

namespace {

using Pairs = std::vector<TReplPair>;

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The run's result for a board text, by the fast run, checked against the
// plain passes.
std::string Renamed(const std::string& text, const Pairs& pairs,
                    bool delPath = false) {
  std::string fast = RenameTextFast(text, pairs, delPath);
  EXPECT_EQ(fast, reference::PlainRun(text, pairs, delPath))
      << "fast and plain runs differ";
  return fast;
}

void Fill(TReplList& repls, const Pairs& pairs) {
  for (const auto& p : pairs) repls.Add(std::make_unique<TRepl>(p.Old, p.New));
}

}  // namespace

TEST(Rename, WorkedExample) {
  const std::string source =
      Join({"ACCEL_ASCII \"D:\\Work\\amp.pcb\"", "(netlist \"amp\"",
            "(compInst \"R1\"", "(originalName \"RES\")", "(compInst \"R2\"",
            "(originalName \"R2\")", "(compInst \"R10\"", "(compInst \"C5\""});
  const std::string want =
      Join({"ACCEL_ASCII \"amp.pcb\"", "(netlist \"amp\"", "(compInst \"R2\"",
            "(originalName \"RES\")", "(compInst \"R1\"",
            "(originalName \"R1\")", "(compInst \"R10\"", "(compInst \"C1\""});
  EXPECT_EQ(Renamed(source, {{"R1", "R2"}, {"R2", "R1"}, {"C5", "C1"}}, true),
            want);
}

TEST(Rename, OrderEffectsAndWholeQuotedTexts) {
  struct Case {
    const char* what;
    std::string line;
    Pairs pairs;
    std::string want;
  };
  const Case cases[] = {
      {"swap", "\"R1\" \"R2\"", {{"R1", "R2"}, {"R2", "R1"}}, "\"R2\" \"R1\""},
      {"chain", "\"R1\" \"R2\"", {{"R1", "R2"}, {"R2", "R3"}}, "\"R2\" \"R3\""},
      {"chain reversed",
       "\"R1\" \"R2\"",
       {{"R2", "R3"}, {"R1", "R2"}},
       "\"R2\" \"R3\""},
      {"3-cycle",
       "\"A\" \"B\" \"C\"",
       {{"A", "B"}, {"B", "C"}, {"C", "A"}},
       "\"B\" \"C\" \"A\""},
      {"same name", "\"R1\"", {{"R1", "R1"}}, "\"R1\""},
      {"rename onto a used name",
       "\"R1\" \"R2\"",
       {{"R1", "R2"}},
       "\"R2\" \"R2\""},
      {"repeated old", "\"R1\"", {{"R1", "R5"}, {"R1", "R6"}}, "\"R5\""},
      {"only whole quoted texts",
       "\"R10\" \"r1\" R1 \"R1 \" (R1)",
       {{"R1", "X"}},
       "\"R10\" \"r1\" R1 \"R1 \" (R1)"},
      {"a marked form in the source",
       "\"R1::\" \"R1\"",
       {{"R1", "X"}},
       "\"X\" \"X\""},
      {"marker collision",
       "\"R1\" \"R1::\"",
       {{"R1", "X"}, {"R1::", "Y"}},
       "\"Y\" \"Y\""},
      {"marker collision reversed",
       "\"R1\" \"R1::\"",
       {{"R1::", "Y"}, {"R1", "X"}},
       "\"X\" \"Y\""},
      {"shared quote", "\"R1\"R1\"R1\"", {{"R1", "X"}}, "\"X\"R1\"X\""},
      {"shared quote swap",
       "\"R1\"R2\"R1\"R2\"",
       {{"R1", "R2"}, {"R2", "R1"}},
       "\"R2\"R1\"R2\"R1\""},
      {"type name",
       "(originalName \"R2\")",
       {{"R1", "R2"}, {"R2", "R1"}},
       "(originalName \"R1\")"},
      {"blanks and =",
       "\" \" \"A=B\"",
       {{" ", "S"}, {"A=B", "C=D"}},
       "\"S\" \"C=D\""},
      {"quote in a designator",
       "\"a\"b\" \"a\"",
       {{"a\"b", "Q"}},
       "\"Q\" \"a\""},
      {"empty designator", "\"\" \"x\"", {{"", "E"}}, "\"E\" \"x\""},
      // The first pair's new designator leaves the second's marked form in
      // the line, which the second pair's naming step then takes.
      {"new designator holding a later marked form",
       "\"A\"",
       {{"A", "B::\"x"}, {"B", "Y"}},
       "\"Y\"x\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Renamed(c.line + "\r\n", c.pairs), c.want + "\r\n") << c.what;
}

// Each line keeps the break it had (CR LF, LF or CR; a last line without
// one stays without one), in every run: every place, designator places
// only, the plain passes a quoted designator takes, the header rewritten.
TEST(Rename, EachLineKeepsItsBreak) {
  const struct {
    std::string text;
    Pairs pairs;
    bool delPath;
    std::string want;
  } cases[] = {
      {"ACCEL_ASCII \"R1\"\n\"R1\"\r\"x\"",
       {{"R1", "R9"}},
       false,
       "ACCEL_ASCII \"R9\"\n\"R9\"\r\"x\""},
      {"a\n", {}, false, "a\n"},
      {"a\r", {}, false, "a\r"},
      {"a", {}, false, "a"},
      {"", {}, false, ""},
      {"\n\r\n\r", {}, false, "\n\r\n\r"},
      {"(refDesRef \"R1\")\n\n(net \"R1\")\r\n(refDesRef \"R1\")",
       {{"R1", "R2"}},
       false,
       "(refDesRef \"R2\")\n\n(net \"R2\")\r\n(refDesRef \"R2\")"},
      {"ACCEL_ASCII \"C:\\b\\x.pcb\"\n(refDesRef \"R1\")\r",
       {{"R1", "R2"}},
       true,
       "ACCEL_ASCII \"x.pcb\"\n(refDesRef \"R2\")\r"},
      {"(refDesRef \"R1\")\n(net \"A\"B\")\r",
       {{"A\"B", "Q"}},
       false,
       "(refDesRef \"R1\")\n(net \"Q\")\r"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Renamed(c.text, c.pairs, c.delPath), c.want) << c.text;
    // Designator places only: the net stays, the breaks too.
    const std::string places = RenamePlacesText(c.text, c.pairs, c.delPath);
    std::vector<reference::Line> got = reference::LinesWithBreaks(places),
                                 had = reference::LinesWithBreaks(c.text);
    ASSERT_EQ(got.size(), had.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].brk, had[i].brk);
  }
}

// A one-pair rename of a real board with LF, CR or mixed breaks differs
// from its source in the header and in the lines that hold the quoted old
// designator only, every run alike; the breaks all stay.
TEST(Rename, AOnePairRenameChangesOnlyTheLinesOfThatDesignator) {
  const std::string lf =
      testutil::ReadAll(testutil::CorpusDir() + "/Carnivore2__carnivore2.pcb");
  // The same board with CR breaks, and with the three taking turns.
  std::string cr, mixed;
  size_t n = 0;
  for (const reference::Line& l : reference::LinesWithBreaks(lf)) {
    cr += l.text + "\r";
    mixed += l.text + (n % 3 == 0 ? "\r\n" : n % 3 == 1 ? "\n" : "\r");
    ++n;
  }
  TempDir dir;
  const std::string* const boards[] = {&lf, &cr, &mixed};
  for (const std::string* board : boards) {
    testutil::WriteAll(dir / "in.pcb", *board);
    TReplList repls;
    Fill(repls, {{"C23", "C200"}});
    for (TRenameMode mode :
         {TRenameMode::AllQuotedTexts(), TRenameMode::DesignatorsOnly()}) {
      DoRename(dir / "in.pcb", dir / "out.pcb", repls, true, nullptr, mode);
      const auto had = reference::LinesWithBreaks(*board),
                 got = reference::LinesWithBreaks(
                     testutil::ReadAll(dir / "out.pcb"));
      ASSERT_EQ(got.size(), had.size());
      size_t changed = 0;
      for (size_t i = 0; i < had.size(); ++i) {
        EXPECT_EQ(got[i].brk, had[i].brk) << i + 1;
        if (got[i].text == had[i].text) continue;
        ++changed;
        EXPECT_TRUE(i == 0 || had[i].text.find("\"C23\"") != npos)
            << i + 1 << ": " << had[i].text;
      }
      EXPECT_GE(changed, 3u);  // the header, the component, its pattern
    }
  }
}

// The lettering run (designators and texts) renames the design's free
// texts that spell a designator, with or without escaped line breaks after
// it, and leaves the library's texts alone; the run of every place renames
// quoted texts as they are spelt, as it always has; the designators-only
// run leaves every text alone.
TEST(Rename, LetteringOfTheDesignOnly) {
  const Pairs pairs{{"C20", "C99"}, {"1", "100"}};
  const TRenameMode lettering(PlaceBit(TPlace::Text));
  // The lines of kLettered that each run changes, and what they become.
  auto with = [](std::map<int, std::string> changed) {
    std::vector<reference::Line> lines = reference::LinesWithBreaks(kLettered);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
      auto it = changed.find(int(i) + 1);
      out += (it == changed.end() ? lines[i].text : it->second) + "\n";
    }
    return out;
  };
  const std::string header = "ACCEL_ASCII \"x.pcb\"";
  const std::string letteringWant = with({
      {1, header},
      {12, "  (compInst \"C99\""},
      {14, "  (compInst \"100\""},
      {19, "    (text (pt 1 1) \"C99\" (textStyleRef \"T\"))"},
      {20, "    (text (pt 1 2) \"C99\\r\\n\" (textStyleRef \"T\"))"},
      {21, "    (text (pt 1 3) \"C99\\r\\n\\r\\n\" (textStyleRef \"T\"))"},
      {23, "    (text (pt 1 5) \"100\\r\\n\" (textStyleRef \"T\"))"},
      {24,
       "    (pattern (refDesRef \"C99\") (attr \"RefDes\" \"C99\" (pt "
       "0 0)))"},
  });
  EXPECT_EQ(RenamePlacesText(kLettered, pairs, true, lettering), letteringWant);
  const std::string allWant = with({
      {1, header},
      {5, "      (text (pt 0 0) \"100\" (textStyleRef \"T\"))"},
      {6, "      (text (pt 0 1) \"C99\" (textStyleRef \"T\"))"},
      {12, "  (compInst \"C99\""},
      {14, "  (compInst \"100\""},
      {19, "    (text (pt 1 1) \"C99\" (textStyleRef \"T\"))"},
      {24,
       "    (pattern (refDesRef \"C99\") (attr \"RefDes\" \"C99\" (pt "
       "0 0)))"},
  });
  EXPECT_EQ(Renamed(kLettered, pairs, true), allWant);
  const std::string designatorsWant = with({
      {1, header},
      {12, "  (compInst \"C99\""},
      {14, "  (compInst \"100\""},
      {24,
       "    (pattern (refDesRef \"C99\") (attr \"RefDes\" \"C99\" (pt "
       "0 0)))"},
  });
  EXPECT_EQ(RenamePlacesText(kLettered, pairs, true), designatorsWant);
  // The same from a file whose library spans blocks and halves of blocks
  // (each renamed apart, on two cores): the library's "1" texts stay, the
  // design's lettering is renamed.
  std::string big = kLettered;
  std::string padding;
  const std::string pin = "      (text (pt 0 0) \"1\" (textStyleRef \"T\"))\n";
  while (padding.size() < 3 * kSourceBlock) padding += pin;
  big.insert(big.find("    (multiLayer\n") + 16, padding);
  TempDir dir;
  testutil::WriteAll(dir / "in.pcb", big);
  TReplList repls;
  Fill(repls, pairs);
  DoRename(dir / "in.pcb", dir / "out.pcb", repls, true, nullptr, lettering);
  std::string want = letteringWant;
  want.insert(want.find("    (multiLayer\n") + 16, padding);
  EXPECT_TRUE(testutil::ReadAll(dir / "out.pcb") == want);
}

TEST(Rename, HeaderRewrite) {
  struct Case {
    const char *line, *want;
  };
  const Case cases[] = {
      {"ACCEL_ASCII \"C:\\Boards\\x.pcb\"", "ACCEL_ASCII \"x.pcb\""},
      {"ACCEL_ASCII C:\\Boards\\x.pcb", "ACCEL_ASCII \"x.pcb\""},
      {"ACCEL_ASCII \"D:x.pcb\" trailing", "ACCEL_ASCII \"x.pcb\""},
      {"junk ACCEL_ASCII \"x.pcb\"", "ACCEL_ASCII \"x.pcb\""},
      {"ACCEL_ASCII", "ACCEL_ASCII \"\""},
      {"ACCEL_ASCII \"C:/Boards/x.pcb\"", "ACCEL_ASCII \"/Boards/x.pcb\""},
      {"ACCEL_ASCII \"/home/b/x.pcb\"", "ACCEL_ASCII \"/home/b/x.pcb\""},
      {"ACCEL_ASCII \"C:\\a/b\\c/x.pcb\"", "ACCEL_ASCII \"c/x.pcb\""},
      {"ACCEL_ASCII \"C:\\say \"\"hi\"\".pcb\"",
       "ACCEL_ASCII \"say \"\"hi\"\".pcb\""},
      {"ACCEL_ASCII \"C:\\\xD0\xEB\xE0\xF2\xE0 (1)\\x.pcb\"",
       "ACCEL_ASCII \"x.pcb\""},
      {"accel_ascii \"C:\\x.pcb\"", "accel_ascii \"C:\\x.pcb\""},
      {"no signature \"C:\\x.pcb\"", "no signature \"C:\\x.pcb\""},
      // Damaged forms: an empty quoted path stays empty, an unclosed quote
      // takes the rest of the line.
      {"ACCEL_ASCII \"\"", "ACCEL_ASCII \"\""},
      {"ACCEL_ASCII \"\" \"C:\\x.pcb\"", "ACCEL_ASCII \"\""},
      {"ACCEL_ASCII \"C:\\Boards\\x.pcb", "ACCEL_ASCII \"x.pcb\""},
      {"ACCEL_ASCII \"", "ACCEL_ASCII \"\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RewriteHeader(c.line), c.want) << c.line;
  // A rewritten header is stable: a second run changes nothing.
  for (const auto& c : cases)
    EXPECT_EQ(RewriteHeader(RewriteHeader(c.line)), RewriteHeader(c.line));
  // Only with the flag, and only the first line.
  const std::string two =
      "ACCEL_ASCII \"C:\\a.pcb\"\r\nACCEL_ASCII \"C:\\b.pcb\"\r\n";
  EXPECT_EQ(Renamed(two, {}, false), two);
  EXPECT_EQ(Renamed(two, {}, true),
            "ACCEL_ASCII \"a.pcb\"\r\nACCEL_ASCII \"C:\\b.pcb\"\r\n");
}

TEST(Rename, EmptySidesAreListedInOrder) {
  TReplList repls;
  Fill(repls, {{"R3", ""}, {"R4", "R5"}, {"", "R6"}, {" ", " "}, {"R9", ""}});
  EXPECT_EQ(GetEmptyRepls(repls), "[R3]\t[]\r\n[]\t[R6]\r\n[R9]\t[]");
  TReplList none;
  EXPECT_EQ(GetEmptyRepls(none), "");
}

// A result typed in the box: a name alone in the folder of the result
// shown, and an extension where the name has none, the source's or ".pcb".
TEST(TypedResult, ANameAloneTakesTheFolderAndAnExtension) {
  const struct {
    const char *name, *source, *result;
  } cases[] = {
      {"noext", "s/b.pcb", "d/noext.pcb"},
      {"noext", "s/b.SCH", "d/noext.SCH"},
      {"noext", "s/b", "d/noext.pcb"},
      {"x.txt", "s/b.pcb", "d/x.txt"},
      // Windows drops a name's final dots, leaving no extension.
      {"x.", "s/b.pcb", "d/x.pcb"},
      {"x..", "s/b.sch", "d/x.sch"},
      {"a.b/c", "s/b.pcb", "d/a.b/c.pcb"},  // a dot of a folder is none
      {"sub/", "s/b.pcb", "d/sub/"},        // a folder stays one
      {"", "s/b.pcb", "d/"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TypedResultPath("d/b_1.pcb", c.name, c.source), c.result)
        << c.name << " " << c.source;
  if (testutil::kPosix) {
    EXPECT_EQ(TypedResultPath("d/b_1.pcb", "/e/y", "b.sch"), "/e/y.sch");
  }
}

class RunCommand : public testing::Test {
 protected:
  void SetUp() override {
    src = dir / "main.pcb";
    testutil::WriteAll(src,
                       "ACCEL_ASCII \"C:\\x\\main.pcb\"\r\n(netlist "
                       "\"n\"\r\n(compInst \"R1\"\r\n");
    dst = dir / "main_1.pcb";
    hooks.AskOverwrite = [this](const TOverwrite& ask) {
      questions.push_back(
          (ask.SourceItself.empty() ? "exists: " : "is its source: ") +
          ask.Target);
      return answer;
    };
    hooks.Completed = [this](const TMessage& n) { notices.push_back(Msg(n)); };
  }

  std::string Run(const std::string& name, bool delPath = true) {
    return ErrorOf([&] {
      dst = TypedResultPath(dst, name, src);
      report = RunRename({src, dst}, repls, delPath, hooks);
    });
  }

  TempDir dir;
  std::string src, dst;
  TReplList repls;
  TRenameHooks hooks;
  TRunReport report;
  bool answer = true;
  std::vector<std::string> questions, notices;
};

TEST_F(RunCommand, CompletesAndReportsTheResultPath) {
  Fill(repls, {{"R1", "R7"}});
  EXPECT_EQ(Run("out.pcb"), "(no error)");
  EXPECT_EQ(dst, dir / "out.pcb");
  EXPECT_EQ(
      testutil::ReadAll(dst),
      "ACCEL_ASCII \"main.pcb\"\r\n(netlist \"n\"\r\n(compInst \"R7\"\r\n");
  EXPECT_EQ(notices, std::vector<std::string>{
                         Msg(MsgId::RenameDone, {dir / "out.pcb"})});
  EXPECT_TRUE(questions.empty());
}

// A run that would write a plain copy writes nothing and says why.
TEST_F(RunCommand, ARunThatWouldChangeNothingWritesNothing) {
  struct Case {
    Pairs pairs;
    std::string why;
  };
  const std::vector<Case> cases = {
      {{}, Msg(MsgId::EmptyListNothingDone)},
      {{{"R9", "R10"}, {"DD1", "DD2"}}, Msg(MsgId::NothingToRename, {src})},
      {{{"R1", "R1"}},  // names R1, but changes nothing
       Msg(MsgId::NothingToRename, {src})},
  };
  for (const Case& c : cases) {
    repls.Clear();
    Fill(repls, c.pairs);
    EXPECT_EQ(Run("main_1.pcb", false), "(no error)");
    EXPECT_FALSE(report.Written);
    EXPECT_EQ(Msg(report.NothingDone), c.why);
    EXPECT_FALSE(testutil::Exists(dst));
    EXPECT_TRUE(notices.empty());
  }
  // One pair that names a component is enough.
  Fill(repls, {{"R1", "R2"}});
  EXPECT_EQ(Run("main_1.pcb", false), "(no error)");
  EXPECT_TRUE(report.Written);
  EXPECT_FALSE(report.NothingDone);
}

TEST_F(RunCommand, NoSourceChosen) {
  src.clear();
  dst.clear();
  EXPECT_EQ(Run("x.pcb"), Msg(MsgId::NoSourceChosen));
  EXPECT_EQ(dst, "x.pcb");  // the result path is settled before the checks
}

TEST_F(RunCommand, VanishedSourceOrAFolder) {
  std::string gone = dir / "gone.pcb";
  src = gone;
  EXPECT_EQ(Run("x.pcb"), Msg(MsgId::FileNotExists, {gone}));
  src = dir.Path();
  EXPECT_EQ(Run("x.pcb"),
            Msg(MsgId::CannotOpenFile,
                {dir.Path(), OsDescription(sys::IsAFolderError())}));
  EXPECT_FALSE(testutil::Exists(dir / "x.pcb"));
}

// A list the run would refuse is refused before anything is asked; No to
// the overwrite question writes nothing and is no error.
TEST_F(RunCommand, TheListIsJudgedBeforeTheOverwriteQuestion) {
  testutil::WriteAll(dst, "existing");
  Fill(repls, {{"R1", ""}, {"R2", "R3"}, {"", "R4"}});
  EXPECT_EQ(Run("main_1.pcb"),
            Msg(MsgId::EmptyRepls, {"[R1]\t[]\r\n[]\t[R4]"}));
  EXPECT_TRUE(questions.empty());
  repls.Clear();
  Fill(repls, {{"R1", "R2"}});
  answer = false;
  EXPECT_EQ(Run("main_1.pcb"), "(no error)");
  EXPECT_TRUE(report.Declined);
  EXPECT_FALSE(report.Written);
  EXPECT_EQ(questions, std::vector<std::string>{"exists: " + dst});
  EXPECT_EQ(testutil::ReadAll(dst), "existing");
  EXPECT_TRUE(notices.empty());
}

TEST_F(RunCommand, TheResultMayBeTheSourceAfterYes) {
  Fill(repls, {{"R1", "R2"}});
  EXPECT_EQ(Run("main.pcb"), "(no error)");
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(
      testutil::ReadAll(src),
      "ACCEL_ASCII \"main.pcb\"\r\n(netlist \"n\"\r\n(compInst \"R2\"\r\n");
  EXPECT_EQ(testutil::ListFolder(dir.Path()),
            std::vector<std::string>{"main.pcb"});
}

TEST_F(RunCommand, AnEmptyResultNameNamesTheFolder) {
  Fill(repls, {{"R1", "R2"}});
  EXPECT_EQ(Run(""), Msg(MsgId::CannotCreateFile,
                         {dir / "", testutil::SystemSays(
                                        EISDIR, 5 /* ERROR_ACCESS_DENIED */)}));
  EXPECT_TRUE(questions.empty());
}

// An empty file is no board, whatever the header flag.
TEST_F(RunCommand, AnEmptySourceIsNoBoard) {
  testutil::WriteAll(src, "");
  Fill(repls, {{"R1", "R2"}});
  for (bool delPath : {true, false}) {
    EXPECT_EQ(Run("out.pcb", delPath), Msg(MsgId::NotAsciiPcb, {src}));
    EXPECT_FALSE(testutil::Exists(dir / "out.pcb"));
  }
}

TEST_F(RunCommand, ASourceHoldingANulIsRefusedBeforeAnythingIsWritten) {
  testutil::WriteAll(src, std::string("ACCEL_ASCII\r\n\"R1\"\0\"R1\"\r\n", 24));
  testutil::WriteAll(dst, "existing");
  Fill(repls, {{"R1", "R2"}});
  EXPECT_EQ(Run("main_1.pcb"), Msg(MsgId::SrcHasNul, {src, "17"}));
  EXPECT_EQ(testutil::ReadAll(dst), "existing");
}

TEST_F(RunCommand, AFailedWriteOverTheSourceLeavesItWhole) {
  const std::string before = testutil::ReadAll(src);
  Fill(repls, {{"R1", "R2"}});
  coretest::FailAfter sink(2);
  hooks.Sink = &sink;
  EXPECT_EQ(Run("main.pcb"), Msg(MsgId::StreamWriteError));
  EXPECT_EQ(testutil::ReadAll(src), before);
  EXPECT_EQ(testutil::ListFolder(dir.Path()),
            std::vector<std::string>{"main.pcb"});
  EXPECT_TRUE(notices.empty());
}

TEST_F(RunCommand, PairsThatWouldBreakTheFileAreRefused) {
  // A blank as a designator is the blank between two quoted values; a
  // quote or a line break inside one ends the quoted text early. The
  // refusal names each such pair by its sides (the programs show them as a
  // person can read them).
  const struct {
    Pairs pairs;
    std::vector<std::string> sides;
  } cases[] = {{{{" ", "C5"}}, {" ", "C5"}},
               {{{"R1", "C\"1"}}, {"R1", "C\"1"}},
               {{{"R1", "R7"}, {"R2\x01", "R8"}}, {"R2\x01", "R8"}},
               {{{"R1", " R7"}}, {"R1", " R7"}},
               {{{"R1", "R7\t"}}, {"R1", "R7\t"}}};
  for (const auto& c : cases) {
    repls.Clear();
    Fill(repls, c.pairs);
    EXPECT_EQ(Run("main_1.pcb"), Msg(MsgId::UnsafeRepls, c.sides));
    EXPECT_FALSE(testutil::Exists(dst)) << c.pairs[0].New;
  }
  repls.Clear();
  Fill(repls, {{"R1", "R7"}, {"R2", "C\"1"}, {" ", "C5"}});
  EXPECT_EQ(GetUnsafeRepls(repls),
            (std::vector<std::string>{"R2", "C\"1", " ", "C5"}));
}

// The questions the run asks, on the source's findings, and what each
// answer writes.
TEST_F(RunCommand, DuplicatesAndCollisionsAreAskedAbout) {
  testutil::WriteAll(src,
                     "ACCEL_ASCII \"main.pcb\"\r\n(netlist \"n\"\r\n"
                     "(compInst \"R1\"\r\n)\r\n(compInst \"R2\"\r\n)\r\n)\r\n"
                     "(net \"R1\" (node \"R1\" \"1\"))\r\n");
  std::vector<std::string> asked;
  bool allow = false;
  std::optional<TRenameMode> choice;
  hooks.Consent = [&](const TConsentQuestion& q) {
    asked.push_back("duplicates " + (*q.Checks)[0].Check->Pairs[0].New);
    return allow;
  };
  hooks.ChooseMode = [&](const TRunQuestion& q) {
    asked.push_back("mode " + (*q.Checks)[0].Check->Pairs[0].Old);
    return choice;
  };
  size_t cutShort = 99;
  hooks.Checked = [&](const TSourceChecks& checks) {
    cutShort = checks[0].Check->CutShortAt;
  };
  Fill(repls, {{"R2", "R1"}});  // R1 keeps its name: two R1
  EXPECT_EQ(Run("main_1.pcb"), "(no error)");
  EXPECT_EQ(asked, std::vector<std::string>{"duplicates R1"});
  EXPECT_EQ(cutShort, 8u);  // the file ends on its net
  EXPECT_FALSE(testutil::Exists(dst));
  allow = true;
  EXPECT_TRUE(RunRename({src, dst}, repls, true, hooks).Written);
  EXPECT_TRUE(testutil::Exists(dst));
  std::remove(dst.c_str());

  asked.clear();
  repls.Clear();
  Fill(repls, {{"R1", "R9"}});  // the net R1 too
  EXPECT_FALSE(RunRename({src, dst}, repls, true, hooks).Written);
  EXPECT_EQ(asked, std::vector<std::string>{"mode R1"});
  EXPECT_FALSE(testutil::Exists(dst));
  choice = TRenameMode::DesignatorsOnly();
  const TRunReport report = RunRename({src, dst}, repls, true, hooks);
  EXPECT_TRUE(report.Written);
  EXPECT_TRUE(report.Mode == TRenameMode::DesignatorsOnly());
  EXPECT_NE(testutil::ReadAll(dst).find("(net \"R1\" (node \"R9\" \"1\"))"),
            std::string::npos);

  // A run given its kind of places asks nothing of collisions.
  asked.clear();
  RunRenameFiles({{src, dir / "all.pcb"}}, repls, true,
                 TRenameMode::AllQuotedTexts(), hooks);
  EXPECT_TRUE(asked.empty());
  EXPECT_NE(testutil::ReadAll(dir / "all.pcb").find("(net \"R9\""),
            std::string::npos);
}

// The findings the hooks are told are those of the run to be made: D1 is a
// net too, and D6 another; the designators-only run neither collides nor
// merges, the run of every place does both, nets and pins alike.
TEST_F(RunCommand, TheCheckJudgesTheRunToBeMade) {
  testutil::WriteAll(src,
                     "ACCEL_ASCII \"main.pcb\"\r\n(netlist \"n\"\r\n"
                     "(compInst \"D1\"\r\n)\r\n)\r\n"
                     "(net \"D1\" (node \"D1\" \"1\"))\r\n"
                     "(net \"D6\" (node \"D1\" \"2\"))\r\n"
                     "(pinDef (pinName \"D1\") (pinName \"D6\"))\r\n");
  Fill(repls, {{"D1", "D6"}});
  const struct {
    TRenameMode mode;
    unsigned flags;
    std::vector<TPlace> merges;
  } cases[] = {
      {TRenameMode::DesignatorsOnly(), 0, {}},
      {TRenameMode(PlaceBit(TPlace::Text)), 0, {}},
      {TRenameMode(PlaceBit(TPlace::Pin)),
       cfCollides | cfMerges,
       {TPlace::Pin}},
      {TRenameMode::AllQuotedTexts(),
       cfCollides | cfMerges,
       {TPlace::Net, TPlace::Pin}},
  };
  // Merges need consent, given here: what is judged is the run made.
  hooks.Consent = [](const TConsentQuestion&) { return true; };
  for (const auto& c : cases) {
    unsigned flags = 99;
    std::vector<TPlace> merges;
    hooks.Checked = [&](const TSourceChecks& checks) {
      flags = checks[0].Check->Pairs[0].Flags;
      for (const auto& m : checks[0].Check->Pairs[0].Merges)
        merges.push_back(m.In);
    };
    EXPECT_TRUE(
        RunRenameFiles({{src, dir / "out.pcb"}}, repls, true, c.mode, hooks)
            .Written);
    std::remove((dir / "out.pcb").c_str());
    EXPECT_EQ(flags, c.flags) << c.mode.Places();
    EXPECT_EQ(merges, c.merges) << c.mode.Places();
  }
}

// Each source is opened once per run, whatever the run asks: with its kind
// of places given, after a question whose answer is the run made, after a
// refusal, and when the answer asks for another run (read twice from the
// one open). A board and its schematic: one open each.
TEST_F(RunCommand, EachSourceIsOpenedOncePerRun) {
  testutil::WriteAll(src,
                     "ACCEL_ASCII \"main.pcb\"\r\n(netlist \"n\"\r\n"
                     "(compInst \"R1\"\r\n)\r\n(compInst \"R2\"\r\n)\r\n)\r\n"
                     "(net \"R1\" (node \"R1\" \"1\"))\r\n");
  const std::string sch = dir / "main.sch";
  testutil::WriteAll(sch, testutil::ReadAll(src));
  Fill(repls, {{"R1", "R9"}});
  std::optional<TRenameMode> answer;
  bool allow = true;
  hooks.ChooseMode = [&](const TRunQuestion&) { return answer; };
  hooks.Consent = [&](const TConsentQuestion&) { return allow; };
  const struct {
    const char* what;
    std::vector<TRenameJob> jobs;
    std::optional<TRenameMode> mode, answer;
    bool written;
  } cases[] = {
      {"given",
       {{src, dir / "a.pcb"}},
       TRenameMode::DesignatorsOnly(),
       {},
       true},
      {"asked, the run made",
       {{src, dir / "b.pcb"}},
       {},
       TRenameMode::AllQuotedTexts(),
       true},
      {"asked, refused", {{src, dir / "c.pcb"}}, {}, {}, false},
      {"asked, another run",
       {{src, dir / "d.pcb"}},
       {},
       TRenameMode::DesignatorsOnly(),
       true},
      {"two files",
       {{src, dir / "e.pcb"}, {sch, dir / "e.sch"}},
       {},
       TRenameMode::DesignatorsOnly(),
       true},
  };
  for (const auto& c : cases) {
    answer = c.answer;
    const unsigned long before = sys::ReadOpens();
    const TRunReport report =
        RunRenameFiles(c.jobs, repls, true, c.mode, hooks);
    EXPECT_EQ(sys::ReadOpens() - before, c.jobs.size()) << c.what;
    EXPECT_EQ(report.Written, c.written) << c.what;
    for (const TRenameJob& job : c.jobs)
      EXPECT_EQ(testutil::Exists(job.Dst), c.written) << c.what;
  }
  // The run asked for after a pass of another is the run asked for.
  DoRename(src, dir / "core.pcb", repls, true, nullptr,
           TRenameMode::DesignatorsOnly());
  EXPECT_EQ(testutil::ReadAll(dir / "d.pcb"),
            testutil::ReadAll(dir / "core.pcb"));
}

#ifndef _WIN32
// Where linking an unnamed file directly takes a privilege the process
// lacks, it is named through /proc: a regular file with every byte.
TEST(FileIO, AnUnnamedFileNamedThroughProc) {
  TempDir dir;
  sys::File f;
  sys::OsError err = 0;
  if (!f.OpenUnnamedIn(dir.Path(), err))
    GTEST_SKIP() << "no unnamed files on this file system";
  const std::string bytes = "ACCEL_ASCII \"x\"\r\n)\r\n";
  ASSERT_EQ(f.Write(bytes.data(), bytes.size()), long(bytes.size()));
  ASSERT_TRUE(f.LinkThroughProc(dir / "named.pcb", err))
      << sys::SystemMessage(err);
  f.Close();
  EXPECT_EQ(sys::Inspect(dir / "named.pcb").Kind, sys::FileKind::Regular);
  EXPECT_FALSE(sys::IsSymlink(dir / "named.pcb"));
  EXPECT_EQ(testutil::ReadAll(dir / "named.pcb"), bytes);
  // A name that exists is not replaced.
  sys::File g;
  ASSERT_TRUE(g.OpenUnnamedIn(dir.Path(), err));
  EXPECT_FALSE(g.LinkThroughProc(dir / "named.pcb", err));
  EXPECT_EQ(testutil::ReadAll(dir / "named.pcb"), bytes);
}
#endif

// A renamed line, then a run of 64 KiB and more of lines that stay: the
// run passes that run on whole, and the bytes are the plain passes'.
TEST(Rename, ALongRunOfUnchangedLinesAfterARenamedOne) {
  TempDir dir;
  std::string text = "ACCEL_ASCII \"C:\\b\\x.pcb\"\r\n(compInst \"R1\"\r\n";
  while (text.size() < (size_t(200) << 10))
    text += "(pt 1.0 2.0) (width 10)\r\n";
  text += "(node \"R1\" \"1\")\r\n";
  testutil::WriteAll(dir / "b.pcb", text);
  TReplList repls;
  Fill(repls, {{"R1", "R2"}});
  DoRename(dir / "b.pcb", dir / "r.pcb", repls, true);
  TLineList lines;
  lines.SetText(text);
  lines[0] = RewriteHeader(lines[0]);
  RenameLinesPlain(lines.Lines, {{"R1", "R2"}});
  EXPECT_TRUE(testutil::ReadAll(dir / "r.pcb") == lines.Text());
}

namespace {

std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

}  // namespace

// Every corpus board and schematic, renamed with lists the run takes as
// they are, gives the bytes it gave before the run learnt to refuse and to
// ask (and, on files with LF or CR breaks, to keep each line's own): all
// components under a new prefix, and a chain through the first ten that ends
// where it began; every place and designator places only.
TEST(Rename, EveryCorpusFileGivesTheBytesItAlwaysGave) {
  const struct {
    const char* file;
    const char* list;
    bool designatorsOnly;
    std::uint64_t fnv1a;
  } table[] = {
      {"A600_8mb_2008__a600_8mb_2008.pcb", "prefix", false,
       0xbd6f2f6c39719e95ull},
      {"A600_8mb_2008__a600_8mb_2008.pcb", "prefix", true,
       0xde50d5b69ae5629full},
      {"A600_8mb_2008__a600_8mb_2008.pcb", "cycle", false,
       0x3822485ab05a252aull},
      {"A600_8mb_2008__a600_8mb_2008.pcb", "cycle", true,
       0xff3b22d848ad9c72ull},
      {"Carnivore2__MCRTPRT013p.pcb", "prefix", false, 0x9730cba29b4c35c1ull},
      {"Carnivore2__MCRTPRT013p.pcb", "prefix", true, 0xb4cda62bdf55f1b1ull},
      {"Carnivore2__MCRTPRT013p.pcb", "cycle", false, 0x8ef3640fecfa1fcfull},
      {"Carnivore2__MCRTPRT013p.pcb", "cycle", true, 0xb3238df624777ab9ull},
      {"Carnivore2__carnivore2.pcb", "prefix", false, 0x87b3be160e422588ull},
      {"Carnivore2__carnivore2.pcb", "prefix", true, 0x214ec75736bb5c6aull},
      {"Carnivore2__carnivore2.pcb", "cycle", false, 0xa8e63ef9df7d884eull},
      {"Carnivore2__carnivore2.pcb", "cycle", true, 0xd581f61c4e83775cull},
      {"MultiController__fdd_ide.pcb", "prefix", false, 0xcf96042a886eace0ull},
      {"MultiController__fdd_ide.pcb", "prefix", true, 0x21aeaf35cc3b0fc6ull},
      {"MultiController__fdd_ide.pcb", "cycle", false, 0xcdba400e8b2fbb20ull},
      {"MultiController__fdd_ide.pcb", "cycle", true, 0xd599f92aba61ae5full},
      {"MultiMapperCartridge__MultiMapperCart_10.pcb", "prefix", false,
       0x56b9df53b72cbf41ull},
      {"MultiMapperCartridge__MultiMapperCart_10.pcb", "prefix", true,
       0x5cc5891e8a916f5bull},
      {"MultiMapperCartridge__MultiMapperCart_10.pcb", "cycle", false,
       0x1eacd2975254cf3cull},
      {"MultiMapperCartridge__MultiMapperCart_10.pcb", "cycle", true,
       0x3ef93695da8b7c25ull},
      {"SFG_Cartridge__sfg_cart.pcb", "prefix", false, 0xae9e92408557c576ull},
      {"SFG_Cartridge__sfg_cart.pcb", "prefix", true, 0x46c35542681a0492ull},
      {"SFG_Cartridge__sfg_cart.pcb", "cycle", false, 0xf35b5f035a9cf577ull},
      {"SFG_Cartridge__sfg_cart.pcb", "cycle", true, 0x45c5e4818fed4ceeull},
      {"fpga286r2__ep4f23_286.pcb", "prefix", false, 0x048902cf1f600b93ull},
      {"fpga286r2__ep4f23_286.pcb", "prefix", true, 0x104eb645eb17c283ull},
      {"fpga286r2__ep4f23_286.pcb", "cycle", false, 0x85cc8a39bb1d8862ull},
      {"fpga286r2__ep4f23_286.pcb", "cycle", true, 0x70017f702ab0a801ull},
      {"fpga286r2__ep4f23_286_v2.pcb", "prefix", false, 0x86f72c940c30f7d9ull},
      {"fpga286r2__ep4f23_286_v2.pcb", "prefix", true, 0x90eaee0e4b7c61a1ull},
      {"fpga286r2__ep4f23_286_v2.pcb", "cycle", false, 0x1aeb4d700f9ac442ull},
      {"fpga286r2__ep4f23_286_v2.pcb", "cycle", true, 0xd2f78362f1a659cbull},
      {"fpga286r2__ep4f23_286_v2_m1.pcb", "prefix", false,
       0x4210ea7c6f7d0d8cull},
      {"fpga286r2__ep4f23_286_v2_m1.pcb", "prefix", true,
       0xb325c1a7453e7d28ull},
      {"fpga286r2__ep4f23_286_v2_m1.pcb", "cycle", false,
       0xdda48abef9a6de22ull},
      {"fpga286r2__ep4f23_286_v2_m1.pcb", "cycle", true, 0x5d8422e5f975b3feull},
      {"i8048_board__8048_board.PCB", "prefix", false, 0xd294674828968eb2ull},
      {"i8048_board__8048_board.PCB", "prefix", true, 0x978c20bcffe2a204ull},
      {"i8048_board__8048_board.PCB", "cycle", false, 0xbb75f1a82d130dd0ull},
      {"i8048_board__8048_board.PCB", "cycle", true, 0x2c90ffee55e71250ull},
      {"sch/A600_8mb_2008__a600_8mb_2008.sch", "prefix", false,
       0x3811eaf62ae22d33ull},
      {"sch/A600_8mb_2008__a600_8mb_2008.sch", "prefix", true,
       0x115049253b7dc60full},
      {"sch/A600_8mb_2008__a600_8mb_2008.sch", "cycle", false,
       0xda13a94dd4bceee3ull},
      {"sch/A600_8mb_2008__a600_8mb_2008.sch", "cycle", true,
       0x470f48f203308f9dull},
      {"sch/Carnivore2__carnivore2.sch", "prefix", false,
       0xa8e9227fbf369088ull},
      {"sch/Carnivore2__carnivore2.sch", "prefix", true, 0x63c2b6486c52f96aull},
      {"sch/Carnivore2__carnivore2.sch", "cycle", false, 0x9b59b5f860ce71aeull},
      {"sch/Carnivore2__carnivore2.sch", "cycle", true, 0x76d408a1158d3c23ull},
      {"sch/Carnivore2__v2.52_carnivore2.sch", "prefix", false,
       0xa8e9227fbf369088ull},
      {"sch/Carnivore2__v2.52_carnivore2.sch", "prefix", true,
       0x63c2b6486c52f96aull},
      {"sch/Carnivore2__v2.52_carnivore2.sch", "cycle", false,
       0x9b59b5f860ce71aeull},
      {"sch/Carnivore2__v2.52_carnivore2.sch", "cycle", true,
       0x76d408a1158d3c23ull},
      {"sch/avr__DevBoard1_board.sch", "prefix", false, 0xd4f7e4a2060f51e3ull},
      {"sch/avr__DevBoard1_board.sch", "prefix", true, 0xd4f7e4a2060f51e3ull},
      {"sch/avr__DevBoard1_board.sch", "cycle", false, 0xc34df21356c76da8ull},
      {"sch/avr__DevBoard1_board.sch", "cycle", true, 0xc34df21356c76da8ull},
      {"sch/i8048_board__8048_board.SCH", "prefix", false,
       0xacce065784133fe6ull},
      {"sch/i8048_board__8048_board.SCH", "prefix", true,
       0xdcff0c4a7cbdbceaull},
      {"sch/i8048_board__8048_board.SCH", "cycle", false,
       0x2400d61137b1275cull},
      {"sch/i8048_board__8048_board.SCH", "cycle", true, 0xbae31e5664b0b6e3ull},
      {"sch/turbofmpro__TurboFMpro.sch", "prefix", false,
       0x68d66a8b67f1acf6ull},
      {"sch/turbofmpro__TurboFMpro.sch", "prefix", true, 0xdf4907ea31e44abeull},
      {"sch/turbofmpro__TurboFMpro.sch", "cycle", false, 0xddf10e4c0f9fbf38ull},
      {"sch/turbofmpro__TurboFMpro.sch", "cycle", true, 0xda76da7023bfb284ull},
      {"sch/zxnet_usb__revC_zxinet.sch", "prefix", false,
       0x9f16f691b41e7e7eull},
      {"sch/zxnet_usb__revC_zxinet.sch", "prefix", true, 0xd90bcbb80cd16e38ull},
      {"sch/zxnet_usb__revC_zxinet.sch", "cycle", false, 0xed763684d1969c14ull},
      {"sch/zxnet_usb__revC_zxinet.sch", "cycle", true, 0x3240fb2cb313fa64ull},
      {"turbofmpro__TurboFMpro.pcb", "prefix", false, 0x795caaec76e02c71ull},
      {"turbofmpro__TurboFMpro.pcb", "prefix", true, 0x82e37f77054f1205ull},
      {"turbofmpro__TurboFMpro.pcb", "cycle", false, 0xc3b5b10c13fc1e49ull},
      {"turbofmpro__TurboFMpro.pcb", "cycle", true, 0xc9aa62bf3a2af175ull},
      {"turbofmpro__TurboFMpro_b.pcb", "prefix", false, 0x0a8726204a4d5377ull},
      {"turbofmpro__TurboFMpro_b.pcb", "prefix", true, 0x90956c3184a265c9ull},
      {"turbofmpro__TurboFMpro_b.pcb", "cycle", false, 0xd29f7cb664535f45ull},
      {"turbofmpro__TurboFMpro_b.pcb", "cycle", true, 0xe623dacb8b1c0ea9ull},
      {"turbofmpro__TurboFMpro_early-37f66c8.pcb", "prefix", false,
       0x463caeaff71cbe1bull},
      {"turbofmpro__TurboFMpro_early-37f66c8.pcb", "prefix", true,
       0x3c6f5559003b38ddull},
      {"turbofmpro__TurboFMpro_early-37f66c8.pcb", "cycle", false,
       0xefedda29c7d2c1c1ull},
      {"turbofmpro__TurboFMpro_early-37f66c8.pcb", "cycle", true,
       0xb736530cba7e5e4dull},
      {"xmde0__sock_1811.pcb", "prefix", false, 0x99ae11a6f70b4f46ull},
      {"xmde0__sock_1811.pcb", "prefix", true, 0x99ae11a6f70b4f46ull},
      {"xmde0__sock_1811.pcb", "cycle", false, 0xd5c657d98c5f0efeull},
      {"xmde0__sock_1811.pcb", "cycle", true, 0xd5c657d98c5f0efeull},
      {"zxnetusb__revC4_zxinet.pcb", "prefix", false, 0x1d921c5dec45fb2dull},
      {"zxnetusb__revC4_zxinet.pcb", "prefix", true, 0xc89e23ecb673bfdfull},
      {"zxnetusb__revC4_zxinet.pcb", "cycle", false, 0x458e28641a105721ull},
      {"zxnetusb__revC4_zxinet.pcb", "cycle", true, 0x458e28641a105721ull},
      {"zxnetusb__revC_zxinet.pcb", "prefix", false, 0xf6564b101e61d77dull},
      {"zxnetusb__revC_zxinet.pcb", "prefix", true, 0xcfe2e8fb211cfdf3ull},
      {"zxnetusb__revC_zxinet.pcb", "cycle", false, 0x5dad0aa962848e47ull},
      {"zxnetusb__revC_zxinet.pcb", "cycle", true, 0x5dad0aa962848e47ull},
      {"zxnetusb__revD_zxinet.pcb", "prefix", false, 0x28c60ecd621220a4ull},
      {"zxnetusb__revD_zxinet.pcb", "prefix", true, 0x24f50074126964a8ull},
      {"zxnetusb__revD_zxinet.pcb", "cycle", false, 0x873eadef609324b8ull},
      {"zxnetusb__revD_zxinet.pcb", "cycle", true, 0x873eadef609324b8ull},
  };
  TempDir dir;
  size_t compared = 0;
  for (const std::string& path : testutil::CorpusFiles(true)) {
    const std::string text = testutil::ReadAll(path);
    const std::vector<std::string> comps = NetlistDesignators(text);
    TReplList prefix, cycle;
    for (const std::string& c : comps)
      prefix.Add(std::make_unique<TRepl>(c, "N" + c));
    const size_t n = std::min<size_t>(10, comps.size());
    for (size_t i = 0; i < n; ++i)
      cycle.Add(std::make_unique<TRepl>(comps[i], comps[(i + 1) % n]));
    const std::string rel = path.substr(testutil::CorpusDir().size() + 1);
    for (const auto& row : table) {
      if (rel != row.file) continue;
      const TReplList& repls =
          std::string(row.list) == "prefix" ? prefix : cycle;
      DoRename(path, dir / "out.pcb", repls, true, nullptr,
               row.designatorsOnly ? TRenameMode::DesignatorsOnly()
                                   : TRenameMode::AllQuotedTexts());
      // The same bytes, but that each line keeps its own break.
      const std::string out = testutil::ReadAll(dir / "out.pcb");
      EXPECT_EQ(Fnv1a(reference::WithCrLf(out)), row.fnv1a)
          << row.file << " " << row.list << " " << row.designatorsOnly;
      const auto got = reference::LinesWithBreaks(out),
                 had = reference::LinesWithBreaks(text);
      ASSERT_EQ(got.size(), had.size()) << row.file;
      for (size_t i = 0; i < got.size(); ++i)
        ASSERT_EQ(got[i].brk, had[i].brk) << row.file << ":" << i + 1;
      ++compared;
    }
  }
  EXPECT_EQ(compared, sizeof table / sizeof *table);
}

// ---------------------------------------------- the run on chosen places

TEST(DesignatorsOnly, RenamesAMarkedDesignatorAsTheRunDoes) {
  const std::vector<TReplPair> pairs = {{"DD1",
                                         "\xC4\xC4"
                                         "1"}};
  const std::string only = RenamePlacesText(kNets, pairs, true);
  EXPECT_EQ(only, RenameTextFast(kNets, pairs, true));
  EXPECT_EQ(only.find("DD1"), std::string::npos);
}

TEST(DesignatorsOnly, RenamesDesignatorPlacesAndNothingElse) {
  const std::vector<TReplPair> pairs = {
      {"D1", "D7"}, {"R1", "R2"}, {"R2", "R1"}};
  EXPECT_EQ(
      RenamePlacesText(kBoard, pairs, true),
      "ACCEL_ASCII \"x.pcb\"\r\n"
      "(netlist \"n\"\r\n"
      "  (compInst \"R2\"\r\n  )\r\n"
      "  (compInst \"R1\"\r\n  )\r\n"
      "  (compInst \"D7\"\r\n  )\r\n"
      ")\r\n"
      "(net \"D1\" (node \"R2\" \"1\") (node \"D7\" \"2\"))\r\n"
      "(pattern (refDesRef \"R1\") (attr \"RefDes\" \"R1\" (pt 0 0)))\r\n");
  // With no pairs it is the run with an empty list: header rule, CR LF.
  const std::string lf = "ACCEL_ASCII \"C:\\b\\x.pcb\"\n(node \"R1\" \"1\")";
  EXPECT_EQ(RenamePlacesText(lf, {}, true), RenameTextFast(lf, {}, true));
  EXPECT_EQ(RenamePlacesText(lf, {}, false), RenameTextFast(lf, {}, false));
  // An empty first line, or one without the signature, stays a line.
  for (const std::string odd :
       {"\r\n(node \"R1\" \"1\")", "x\n(node \"R1\" \"1\")"})
    EXPECT_EQ(RenamePlacesText(odd, {{"R1", "R2"}}, true),
              RenameTextFast(odd, {{"R1", "R2"}}, true))
        << testing::PrintToString(odd);
}

TEST(DesignatorsOnly, EqualsTheRunWhereNoPairCollides) {
  std::mt19937 rng(20261217);
  int compared = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::string board = boardgen::SmallRandom(rng);
    std::vector<TReplPair> pairs;
    for (const auto& [o, n] : boardgen::SmallRandomPairs(rng, 0, 4))
      pairs.push_back({o, n});
    bool collides = false;
    for (const auto& c : CheckText(board, pairs).Pairs)
      collides = collides || (c.Flags & cfCollides);
    if (collides) continue;
    ++compared;
    const bool delPath = rng() % 2;
    ASSERT_EQ(RenamePlacesText(board, pairs, delPath),
              RenameTextFast(board, pairs, delPath))
        << testing::PrintToString(board);
    // Both are the run as worded there.
    ASSERT_EQ(RenameTextFast(board, pairs, delPath),
              reference::PlainRun(board, pairs, delPath))
        << testing::PrintToString(board);
  }
  EXPECT_GT(compared, 1000);
}

// Any set of kinds keeps the promise: where no pair stands outside the
// chosen kinds, the result is the default run's, byte for byte.
TEST(ChosenPlaces, EqualTheRunWhereNoPairStandsElsewhere) {
  std::mt19937 rng(20261218);
  int compared = 0;
  for (int round = 0; round < 4000; ++round) {
    const std::string board = boardgen::SmallRandom(rng);
    std::vector<TReplPair> pairs;
    for (const auto& [o, n] : boardgen::SmallRandomPairs(rng, 1, 3))
      pairs.push_back({o, n});
    const TRenameMode mode(static_cast<TPlaceSet>(rng()) & kAllPlaces);
    bool elsewhere = false;
    for (const auto& c : CheckText(board, pairs).Pairs)
      for (size_t p = 0; p < kPlaceCount; ++p)
        elsewhere = elsewhere ||
                    (c.ByPlace[p] && !(mode.Places() & PlaceBit(TPlace(p))));
    const std::string chosen = RenamePlacesText(board, pairs, true, mode);
    if (!elsewhere) {
      ++compared;
      std::string list;
      for (const auto& p : pairs) list += p.Old + "=" + p.New + " ";
      ASSERT_EQ(chosen, RenameTextFast(board, pairs, true))
          << testing::PrintToString(board) << list << mode.Places();
    }
  }
  EXPECT_GT(compared, 500);
}

TEST(ChosenPlaces, DesignatorsAndTheirLettering) {
  const std::string board =
      "ACCEL_ASCII \"x.pcb\"\r\n"
      "  (compInst \"R1\"\r\n"
      "(net \"R1\" (node \"R1\" \"1\"))\r\n"
      "    (text (pt 1 2) \"R1\" (textStyleRef \"R1\"))\r\n";
  const std::vector<TReplPair> pairs = {{"R1", "R9"}};
  EXPECT_EQ(RenamePlacesText(board, pairs, true,
                             TRenameMode(PlaceBit(TPlace::Designator) |
                                         PlaceBit(TPlace::Text))),
            "ACCEL_ASCII \"x.pcb\"\r\n"
            "  (compInst \"R9\"\r\n"
            "(net \"R1\" (node \"R9\" \"1\"))\r\n"
            "    (text (pt 1 2) \"R9\" (textStyleRef \"R1\"))\r\n");
  const TFileCheck check = CheckText(board, pairs);
  EXPECT_EQ(check.Pairs[0].ByPlace[size_t(TPlace::Text)], 1u);
  EXPECT_EQ(check.Pairs[0].ByPlace[size_t(TPlace::Style)], 1u);
}

TEST(DesignatorsOnly, ACorpusBoardKeepsItsNetsPinsAndPadStyles) {
  const std::string path =
      testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb";
  const std::string text = testutil::ReadAll(path);
  ASSERT_FALSE(text.empty()) << "corpus not found at " << path;
  const std::vector<TReplPair> pairs = {
      {"D1", "D10"}, {"R10", "R11"}, {"R11", "R10"}, {"C1", "C2"}};
  const TFileCheck check = CheckText(text, pairs);
  // The data net D1 and the pins named D1, and the pad styles R10 and R11.
  EXPECT_TRUE(check.Pairs[0].Flags & cfCollides);
  EXPECT_GT(check.Pairs[0].ByPlace[size_t(TPlace::Net)], 0u);
  EXPECT_GT(check.Pairs[0].ByPlace[size_t(TPlace::Pin)], 0u);
  EXPECT_GT(check.Pairs[1].ByPlace[size_t(TPlace::Style)], 0u);
  EXPECT_TRUE(check.Pairs[3].Flags & cfDuplicate);

  const std::string all = RenameTextFast(text, pairs, false);
  const std::string only = RenamePlacesText(text, pairs, false);
  auto count = [](const std::string& t, const std::string& what) {
    size_t n = 0;
    for (size_t p = t.find(what); p != std::string::npos;
         p = t.find(what, p + 1))
      ++n;
    return n;
  };
  for (const char* kept :
       {"(net \"D1\"", "(pinName \"D1\")", "(padStyleRef \"R10\")"}) {
    EXPECT_GT(count(text, kept), 0u) << kept;
    EXPECT_EQ(count(only, kept), count(text, kept)) << kept;
    EXPECT_NE(count(all, kept), count(text, kept)) << kept;  // the run's way
  }
  for (const char* renamed :
       {"(compInst \"D10\"", "(node \"D10\" \"1\")", "(refDesRef \"R11\")"})
    EXPECT_NE(only.find(renamed), std::string::npos) << renamed;
  // Every component comes out as the run names it.
  TCompList a, b;
  LoadCompsFromText(JoinedText(all), TReplList(), a);
  LoadCompsFromText(JoinedText(only), TReplList(), b);
  ASSERT_EQ(a.Count(), b.Count());
  for (int i = 0; i < a.Count(); ++i)
    EXPECT_EQ(a.Items(i).Refdes, b.Items(i).Refdes);
}

TEST(RenameFiles, AFailureBeforeTheEndLeavesEveryTargetAsItWas) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  testutil::WriteAll(dir / "s.sch", kBoard + std::string(5000, ' ') + "\r\n");
  testutil::WriteAll(dir / "b_1.pcb", "old board");
  testutil::WriteAll(dir / "s_1.sch", "old schematic");
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("R1", "R7"));
  const std::vector<TRenameJob> jobs = {{dir / "b.pcb", dir / "b_1.pcb"},
                                        {dir / "s.sch", dir / "s_1.sch"}};
  TRenameHooks hooks;
  std::vector<std::string> notices;
  hooks.AskOverwrite = [](const TOverwrite&) { return true; };
  hooks.Completed = [&](const TMessage& n) { notices.push_back(Msg(n)); };
  // The first result is complete; the second fails midway.
  coretest::FailAfter full(kBoard.size() + 1000);
  hooks.Sink = &full;
  EXPECT_EQ(coretest::ErrorOf([&] {
              RunRenameFiles(jobs, repls, true, TRenameMode::AllQuotedTexts(),
                             hooks);
            }),
            Msg(MsgId::StreamWriteError));
  EXPECT_EQ(testutil::ReadAll(dir / "b_1.pcb"), "old board");
  EXPECT_EQ(testutil::ReadAll(dir / "s_1.sch"), "old schematic");
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 4u);  // no temporary
  EXPECT_TRUE(notices.empty());

  // A second result that may not be replaced stops the call before
  // anything is written.
  hooks.Sink = nullptr;
  int asked = 0;
  hooks.AskOverwrite = [&](const TOverwrite&) { return ++asked == 1; };
  EXPECT_TRUE(
      RunRenameFiles(jobs, repls, true, TRenameMode::AllQuotedTexts(), hooks)
          .Declined);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(testutil::ReadAll(dir / "b_1.pcb"), "old board");

  // Two jobs with one result are refused.
  EXPECT_EQ(coretest::ErrorOf([&] {
              RunRenameFiles({{dir / "b.pcb", dir / "x.pcb"},
                              {dir / "s.sch", dir / "./x.pcb"}},
                             repls, true, TRenameMode::AllQuotedTexts(), hooks);
            }),
            Msg(MsgId::DstTwice, {dir / "x.pcb"}));

  hooks.AskOverwrite = [](const TOverwrite&) { return true; };
  RunRenameFiles(jobs, repls, true, TRenameMode::DesignatorsOnly(), hooks);
  EXPECT_EQ(testutil::ReadAll(dir / "b_1.pcb"),
            RenamePlacesText(kBoard, {{"R1", "R7"}}, true));
  EXPECT_EQ(notices.size(), 2u);
}
