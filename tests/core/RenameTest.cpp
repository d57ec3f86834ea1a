/*
 * Tests renaming at two levels, as a change of text and as a complete run on files. The text tests
 * send a board through the fast run and the plain reference passes, which must agree, before
 * comparing the result with the wanted bytes. Header rewriting and the listing of half-empty pairs
 * are also called directly. The file tests share a fixture that holds a small board, a list of
 * pairs and hooks that record questions and notices; each test changes that state, starts the run
 * and then looks at the folder, the result path and what was recorded.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "Error.h"
#include "Reference.h"
#include "TestUtil.h"
#include "files/LineList.h"
#include "run/Rename.h"

using namespace korvane;
using coretest::ErrorOf;
using testutil::TempDir;

namespace {

using Pairs = std::vector<TReplPair>;

// The last line gets its CRLF too, as the run writes it, so joined texts can be compared byte for
// byte.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The run's result for a board text, by the fast run, checked against the
// plain passes.
std::string Renamed(const std::string& text, const Pairs& pairs,
                    bool delPath = false) {
  // A disagreement is reported without ending the test, so the caller still compares the fast
  // result with its own expected text.
  std::string fast = RenameTextFast(text, pairs, delPath);
  EXPECT_EQ(fast, reference::PlainRun(text, pairs, delPath))
      << "fast and plain runs differ";
  return fast;
}

// Pairs are appended in the order given, which matters because earlier pairs are applied first.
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

// The expected results follow from two passes over a line. The first marks each pair's old
// designator, turning "R1" into "R1::", and the second turns the marked forms into the new
// designators, both in list order. A swap or a cycle works because no new name is present while
// old ones are still being looked for. With a repeated old designator the first pair wins: it has
// marked "R1" before the second pair looks for it.
TEST(Rename, OrderEffectsAndWholeQuotedTexts) {
  struct Case {
    const char* what;
    std::string line;
    Pairs pairs;
    std::string want;
  };
  // In the marker collision, pair R1 turns "R1" into "R1::", then pair R1:: marks both texts as
  // "R1::::", so both end as "Y". Reversed, "R1::" has already become "R1::::" when "R1" is
  // marked, and the two stay apart as "X" and "Y". With a shared quote, a match uses up its
  // closing quote, so the middle R1 of "R1"R1"R1" has no opening quote left and is kept.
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

// LF, a lone CR and CRLF each end a line, and the result has CRLF throughout, added even after a
// last line that had no break. An empty text has no lines and so gains none. Without the path flag
// the header is still renamed like any other line.
TEST(Rename, LineEndsAndTheHeaderLinePassingThroughBothPasses) {
  EXPECT_EQ(Renamed("ACCEL_ASCII \"R1\"\n\"R1\"\r\"x\"", {{"R1", "R9"}}),
            "ACCEL_ASCII \"R9\"\r\n\"R9\"\r\n\"x\"\r\n");
  EXPECT_EQ(Renamed("a\n", {}), "a\r\n");
  EXPECT_EQ(Renamed("", {}), "");
}

// The folder part ends at the last backslash or colon; a forward slash doesn't count, so
// C:/Boards/x.pcb keeps /Boards/. The line is rebuilt from the signature and the quoted rest,
// dropping text before the signature and after the path. Doubled quotes inside the path stay
// doubled. The signature is matched by case, and a line without it is returned unchanged.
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

// One empty side is enough to be listed, but a blank is a value, so the pair of two spaces is left
// out. CRLF stands between entries, not after the last.
TEST(Rename, EmptySidesAreListedInOrder) {
  TReplList repls;
  Fill(repls, {{"R3", ""}, {"R4", "R5"}, {"", "R6"}, {" ", " "}, {"R9", ""}});
  EXPECT_EQ(GetEmptyRepls(repls), "[R3]\t[]\r\n[]\t[R6]\r\n[R9]\t[]");
  TReplList none;
  EXPECT_EQ(GetEmptyRepls(none), "");
}

// Gives each test a fresh folder with a source whose header carries a path, so the effect of the
// path flag shows in the result.
class RunCommand : public testing::Test {
 protected:
  void SetUp() override {
    src = dir / "main.pcb";
    testutil::WriteAll(
        src, "ACCEL_ASCII \"C:\\x\\main.pcb\"\r\n(compInst \"R1\"\r\n");
    dst = dir / "main_1.pcb";
    // The reply is read when the question comes, so a test can change `answer` between two runs.
    hooks.AskOverwrite = [this](const std::string& q) {
      questions.push_back(q);
      return answer;
    };
    hooks.Completed = [this](const std::string& n) { notices.push_back(n); };
  }

  // The run updates `dst` from the folder and the name given, so tests read the result's path from
  // it afterwards.
  std::string Run(const std::string& name, bool delPath = true) {
    return ErrorOf([&] { RunRename(src, dst, name, repls, delPath, hooks); });
  }

  TempDir dir;
  std::string src, dst;
  TReplList repls;
  RenameHooks hooks;
  bool answer = true;
  std::vector<std::string> questions, notices;
};

TEST_F(RunCommand, CompletesAndReportsTheResultPath) {
  Fill(repls, {{"R1", "R7"}});
  EXPECT_EQ(Run("out.pcb"), "(no error)");
  EXPECT_EQ(dst, dir / "out.pcb");
  EXPECT_EQ(testutil::ReadAll(dst),
            "ACCEL_ASCII \"main.pcb\"\r\n(compInst \"R7\"\r\n");
  EXPECT_EQ(notices, std::vector<std::string>{
                         "Переименование завершено.\r\nРезультирующий файл \"" +
                         dir / "out.pcb" + "\" записан."});
  EXPECT_TRUE(questions.empty());
}

// The bytes can be identical only because the source already uses CRLF throughout and the path
// flag is off.
TEST_F(RunCommand, AnEmptyListStillWrites) {
  EXPECT_EQ(Run("main_1.pcb", false), "(no error)");
  EXPECT_EQ(testutil::ReadAll(dst), testutil::ReadAll(src));
}

TEST_F(RunCommand, NoSourceChosen) {
  src.clear();
  dst.clear();
  EXPECT_EQ(Run("x.pcb"), "Исходный файл \"\" не существует.");
  EXPECT_EQ(dst, "x.pcb");  // the result path is settled before the checks
}

TEST_F(RunCommand, VanishedSourceOrAFolder) {
  std::string gone = dir / "gone.pcb";
  src = gone;
  EXPECT_EQ(Run("x.pcb"), "Исходный файл \"" + gone + "\" не существует.");
  src = dir.Path();
  EXPECT_EQ(Run("x.pcb"),
            "Исходный файл \"" + dir.Path() + "\" не существует.");
  EXPECT_FALSE(testutil::Exists(dir / "x.pcb"));
}

// Both runs see the same half-empty list and existing result. The first stops at the refused
// question, the second gets past it and stops at the list, so the file keeps its content both
// times.
TEST_F(RunCommand, OverwriteQuestionComesBeforeTheEmptyValuesCheck) {
  testutil::WriteAll(dst, "existing");
  Fill(repls, {{"R1", ""}, {"R2", "R3"}, {"", "R4"}});
  answer = false;
  EXPECT_EQ(Run("main_1.pcb"),
            "Измените результирующий файл и повторите попытку.");
  EXPECT_EQ(questions,
            std::vector<std::string>{"Результирующий файл \"" + dst +
                                     "\" уже существует. Переписать?"});
  answer = true;
  EXPECT_EQ(Run("main_1.pcb"),
            "Список замен содержит пустые значения:\r\n[R1]\t[]\r\n[]\t[R4]");
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(testutil::ReadAll(dst), "existing");
  EXPECT_TRUE(notices.empty());
}

// Source and result are one file here. The folder listing shows that no helper file stays behind
// after the replacement.
TEST_F(RunCommand, TheResultMayBeTheSourceAfterYes) {
  Fill(repls, {{"R1", "R2"}});
  EXPECT_EQ(Run("main.pcb"), "(no error)");
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(testutil::ReadAll(src),
            "ACCEL_ASCII \"main.pcb\"\r\n(compInst \"R2\"\r\n");
  EXPECT_EQ(testutil::ListFolder(dir.Path()),
            std::vector<std::string>{"main.pcb"});
}

TEST_F(RunCommand, AnEmptyResultNameNamesTheFolder) {
  EXPECT_EQ(Run(""),
            "Cannot create file \"" + dir / "" + "\". " +
                testutil::SystemSays(EISDIR, 5 /* ERROR_ACCESS_DENIED */));
  EXPECT_TRUE(questions.empty());
}

// The path flag needs a first line to rewrite, and an empty file has none, so that run fails
// before creating a result. Without the flag the result is simply an empty file.
TEST_F(RunCommand, EmptySourceWithThePathFlag) {
  testutil::WriteAll(src, "");
  EXPECT_EQ(Run("out.pcb"), "List index out of bounds (0)");
  EXPECT_FALSE(testutil::Exists(dir / "out.pcb"));
  EXPECT_EQ(Run("out.pcb", false), "(no error)");
  EXPECT_EQ(testutil::ReadAll(dir / "out.pcb"), "");
}

// The length is given because a string built from the bare literal would end at the NUL. Offset 17
// is 11 signature bytes, 2 for CRLF and 4 for "R1" with its quotes.
TEST_F(RunCommand, ASourceHoldingANulIsRefusedBeforeAnythingIsWritten) {
  testutil::WriteAll(src, std::string("ACCEL_ASCII\r\n\"R1\"\0\"R1\"\r\n", 24));
  testutil::WriteAll(dst, "existing");
  Fill(repls, {{"R1", "R2"}});
  EXPECT_EQ(
      Run("main_1.pcb"),
      "Исходный файл \"" + src +
          "\" содержит байт с кодом 0 (позиция 17): всё, что стоит за ним, "
          "было бы потеряно. Переименование не выполнено.");
  EXPECT_EQ(testutil::ReadAll(dst), "existing");
}

// The sink accepts 10 bytes and refuses the next write, so the failure comes with the result
// partly written. The source must still hold its old bytes, with no unfinished file beside it.
TEST_F(RunCommand, AFailedWriteOverTheSourceLeavesItWhole) {
  const std::string before = testutil::ReadAll(src);
  Fill(repls, {{"R1", "R2"}});
  coretest::FailAfter sink(10);
  hooks.Sink = &sink;
  EXPECT_EQ(Run("main.pcb"), "Stream write error");
  EXPECT_EQ(testutil::ReadAll(src), before);
  EXPECT_EQ(testutil::ListFolder(dir.Path()),
            std::vector<std::string>{"main.pcb"});
  EXPECT_TRUE(notices.empty());
}
