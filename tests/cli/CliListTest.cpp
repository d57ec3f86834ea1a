// korvane-cli list, run as other programs run it.
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#endif

#include <gtest/gtest.h>
#include <csignal>
#include <regex>
#include <set>

#include "CliBoards.h"
#include "CliRunner.h"
#include "Reference.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

using testutil::TempDir;
using namespace clitest;

// A row is designator, type and mark, split by tabs. C5 has no type and keeps its empty column, so
// a program that splits a row at the tabs still finds the mark in the third field.
TEST(CliList, PrintsTheNetlistInUtf8WithMarks) {
  TempDir dir;
  testutil::WriteAll(dir / "amp.pcb", kBoard);
  Result r = Cli({"list", dir / "amp.pcb"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "R1\tRES\t0\nR2\tПКН_1\t0\nC5\t\t0\n");
  EXPECT_EQ(r.err, "");
  // R2 stands on the left of a pair, so its mark turns from 0 to 1, but the row still shows the
  // old name and not R20. X names no component: it adds no row and doesn't change the status.
  testutil::WriteAll(dir / "l.txt", "R2=R20\r\nX=Y\r\n");
  r = Cli({"list", "amp.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "R1\tRES\t0\nR2\tПКН_1\t1\nC5\t\t0\n");
}

// Names outside ASCII reach the program intact (as UTF-16 on Windows) and
// come back in its messages.
TEST(CliList, CyrillicNames) {
  TempDir dir;
  ASSERT_TRUE(testutil::MakeDir(dir / "Платы"));
  const std::string board = dir / "Платы/усилитель.pcb";
  testutil::WriteAll(board, kBoard);
  Result r = Cli({"list", board});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 7), "R1\tRES\t");
  testutil::WriteAll(dir / "Платы/пары.txt", "R2=R7\r\n");
  // The names are relative here, so the working folder is Cyrillic too. The suffix takes the place
  // of the usual "_1", between the stem and ".pcb".
  r = Cli(
      {"rename", "усилитель.pcb", "--repl", "пары.txt", "--suffix", "-новый"},
      dir / "Платы");
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "korvane-cli: усилитель-новый.pcb: renamed copy written\n");
  EXPECT_TRUE(testutil::Exists(dir / "Платы/усилитель-новый.pcb"));
}

TEST(CliList, EveryComponentStaysOnOneLine) {
  TempDir dir;
  // A raw tab would add a column and a raw break would split the row, so both come out as escapes,
  // and the backslash is doubled to keep them apart from real ones. The type holds CR LF, a lone
  // LF and a lone CR; all three are printed as \r\n.
  testutil::WriteAll(
      dir / "odd.pcb",
      "ACCEL_ASCII\r\n(netlist\r\n(compInst \"A\tB\\C\"\r\n"
      "(originalName \"two\r\nlines\nand\rmore\")\r\n)\r\n)\r\n");
  Result r = Cli({"list", dir / "odd.pcb"});
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "A\\tB\\\\C\ttwo\\r\\nlines\\r\\nand\\r\\nmore\t0\n");
}

// The components as the reader's steps, taken literally (tests/Reference.h),
// list them: each designator and type, none in a list.
TEST(CliList, CorpusBoardsListAsTheLiteralStepsDo) {
  for (const auto& f : testutil::CorpusFiles(false)) {
    std::string want;
    // The list of pairs is empty, hence the fixed mark 0. The names are joined here without the
    // escapes of the test above, so a corpus name holding a tab, a backslash or a break would make
    // the two sides differ.
    for (const reference::Found& c : reference::LiteralComps(
             korvane::JoinedText(testutil::ReadAll(f)), korvane::TReplList()))
      want += korvane::Cp1251ToUtf8(c.refdes) + "\t" +
              korvane::Cp1251ToUtf8(c.name) + "\t0\n";
    Result r = Cli({"list", f});
    EXPECT_EQ(r.rc, 0) << f;
    EXPECT_EQ(r.out, want) << f;
  }
}

TEST(CliList, BadInputGivesTheMessageAndStatusOne) {
  TempDir dir;
  testutil::WriteAll(dir / "empty.pcb", "");
  // The explicit length keeps the bytes after the first NUL; without it the file would hold just
  // "PCAD". It has no ACCEL_ASCII signature, so it gets the "not a P-CAD ASCII file" message and
  // not the one about a byte of code 0.
  testutil::WriteAll(dir / "binary.pcb",
                     std::string("PCAD\0\x01\x02\x03 binary\0", 17));
  testutil::WriteAll(dir / "no-netlist.pcb",
                     "ACCEL_ASCII \"x\"\r\n(pcbDesign \"x\"\r\n)\r\n");
  testutil::WriteAll(dir / "l.txt", "R1=R2\r\n");
  // A file that doesn't exist says so; one that can't be read gives the
  // system's reason; one that can but is no board says what it isn't.
  // Every command alike.
  const std::string notBoard =
      ": not a P-CAD ASCII file (a board or schematic saved by P-CAD as "
      "ASCII)\n";
  const struct {
    std::string name, err;
  } cases[] = {
      {"missing.pcb",
       "korvane-cli: " + (dir / "missing.pcb") + ": no such file\n"},
      {"", "korvane-cli: " + dir.Path() + ": can't be opened: " +
               testutil::SystemSays(EISDIR, 5 /* ERROR_ACCESS_DENIED */) +
               "\n"},
      {"empty.pcb", "korvane-cli: " + (dir / "empty.pcb") + notBoard},
      {"binary.pcb", "korvane-cli: " + (dir / "binary.pcb") + notBoard},
  };
  for (const auto& c : cases) {
    // The empty name stands for the folder itself, given where a board is expected.
    const std::string path = c.name.empty() ? dir.Path() : dir / c.name;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{
             {"list", path},
             {"check", path, "--repl", dir / "l.txt"},
             {"rename", path, "--repl", dir / "l.txt", "-o", dir / "out.pcb"},
             {"renumber", path}}) {
      Result r = Cli(args);
      EXPECT_EQ(r.rc, 1) << testing::PrintToString(args);
      EXPECT_EQ(r.err, c.err) << testing::PrintToString(args);
      EXPECT_EQ(r.out, "");
    }
  }
  EXPECT_FALSE(testutil::Exists(dir / "out.pcb"));
  // The signature with a design but no netlist is a board without components: an empty list and
  // status 0, not an error.
  Result r = Cli({"list", dir / "no-netlist.pcb"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "");
  testutil::WriteAll(dir / "b.pcb", kBoard);
  r = Cli({"list", dir / "b.pcb", "--repl", dir / "nolist.txt"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "korvane-cli: " + (dir / "nolist.txt") + ": no such file\n");
  // The three odd boards, l.txt and b.pcb. A result under a derived name, such as empty_1.pcb,
  // would raise the count.
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(),
            5u);  // nothing written anywhere
}
