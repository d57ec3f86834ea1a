// korvane-cli renumber, run as other programs run it.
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
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

using testutil::TempDir;
using namespace clitest;

TEST(CliRenumber, PairsListFileAndPicture) {
  TempDir dir;
  const std::string board =
      "ACCEL_ASCII \"x\"\r\n(fileUnits mm)\r\n(netlist \"n\"\r\n"
      "  (compInst \"R2\"\r\n  )\r\n  (compInst \"R1\"\r\n  )\r\n"
      "  (compInst \"R\xC6\x31\"\r\n  )\r\n)\r\n"
      "(pattern (refDesRef \"R2\") (pt 0 10))\r\n"
      "(pattern (refDesRef \"R1\") (pt 0 0))\r\n"
      "(pattern (refDesRef \"R\xC6\x31\") (pt 5 5))\r\n)\r\n";
  testutil::WriteAll(dir / "b.pcb", board);
  Result r = Cli({"renumber", "b.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "R2=R1\nR1=R2\n");
  EXPECT_EQ(r.err, "R: 2 of 2 renumbered\nRЖ: 0 of 1 renumbered\n");

  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--plot", "p.svg"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"), "R2=R1\r\nR1=R2\r\n");
  EXPECT_NE(testutil::ReadAll(dir / "p.svg").find(">R\xD0\x96\x31</text>"),
            std::string::npos);
  // The picture's legend speaks the user's language.
  EXPECT_NE(testutil::ReadAll(dir / "p.svg").find(">Top side<"),
            std::string::npos);
  // (Under wine the language is the session's: windows.sh sets it.)
  if (testutil::kPosix) {
    Limits russian;
    russian.locale = {{"LANG", "ru_RU.UTF-8"}};
    r = Cli({"renumber", "b.pcb", "--plot", "ru.svg"}, dir.Path(), russian);
    EXPECT_EQ(r.rc, 0) << r.err;
    const std::string ru = testutil::ReadAll(dir / "ru.svg");
    EXPECT_NE(ru.find(">Верхняя сторона<"), std::string::npos);
    EXPECT_EQ(ru.find("Top side"), std::string::npos);
  }
  // Existing files are replaced only with --yes.
  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--start", "5"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "korvane-cli: l.txt: exists already: nothing written; add --yes to "
            "replace it\n");
  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--start", "5", "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"),
            "R2=R5\r\nR1=R6\r\nR\xC6\x31=R\xC6\x35\r\n");

  // --plot too; and --bottom-start is its own number, not --start's.
  testutil::WriteAll(dir / "p.svg", "picture");
  r = Cli({"renumber", "b.pcb", "--plot", "p.svg"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(testutil::ReadAll(dir / "p.svg"), "picture");
  std::string flipped = board;
  flipped.insert(flipped.find("  (compInst \"R1\""),
                 "  (compInst \"R3\"\r\n  )\r\n");
  testutil::WriteAll(dir / "f.pcb", flipped +
                                        "(pattern (refDesRef \"R3\") (pt 9 9) "
                                        "(isFlipped True))\r\n");
  r = Cli({"renumber", "f.pcb", "--start", "5", "--bottom-start", "20"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "R2=R5\nR1=R6\nR3=R20\nRЖ1=RЖ5\n");

  // By number the gaps close in the order of the present numbers, the
  // bottom's R3 included.
  r = Cli({"renumber", "f.pcb", "--by", "number", "--start", "R=7"},
          dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "R1=R7\nR2=R8\nR3=R9\n");
}

// What renumber refuses before it reads or writes anything: numbers out of
// range, and outputs that would overwrite what it reads or each other.
TEST(CliRenumber, Refusals) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kPair);
  testutil::WriteAll(dir / "b.sch", kSchematic);
  for (auto args : std::vector<std::vector<std::string>>{
           {"renumber"},
           {"renumber", "b.pcb", "--grid", "0"},
           {"renumber", "b.pcb", "--grid", "-1"},
           {"renumber", "b.pcb", "--grid", "abc"},
           {"renumber", "b.pcb", "--grid", "1e3"},
           {"renumber", "b.pcb", "--grid", "2000000"},
           {"renumber", "b.pcb", "--start", "-1"},
           {"renumber", "b.pcb", "--start", "0"},
           {"renumber", "b.pcb", "--start", "18446744073709551615"},
           {"renumber", "b.pcb", "--start", "1000000000000000000"},
           {"renumber", "b.pcb", "--start", "x"},
           {"renumber", "b.pcb", "--start", "5,6"},
           {"renumber", "b.pcb", "--start", "R=1,R=2"},
           {"renumber", "b.pcb", "--start", "R1=5"},
           {"renumber", "b.pcb", "--start", "=5"},
           {"renumber", "b.pcb", "--bottom-start", "0"},
           {"renumber", "b.pcb", "--start", "1", "--start", "2"},
           {"renumber", "b.pcb", "--by", "diagonal"},
           {"renumber", "b.pcb", "--by=diagonal"},
           {"renumber", "b.pcb", "--from", "middle"},
           {"renumber", "b.pcb", "--by", "number", "--from", "top-left"},
           {"renumber", "b.pcb", "--by", "number", "--grid", "1"},
           {"renumber", "b.pcb", "--by", "number", "--bottom-start", "9"},
           {"renumber", "b.pcb", "--only", ", ;"},
           {"renumber", "b.pcb", "--skip", " , "},
           {"renumber", "b.pcb", "-o", "x", "--plot", "x"},
           {"renumber", "b.pcb", "-o", "x", "--plot", "./x"}}) {
    Result r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
    EXPECT_NE(r.err.find("Usage: korvane-cli renumber"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
  // A file it reads, under any name, is never an output, with or without
  // --yes: refused before anything is written, naming both.
#ifndef _WIN32
  ASSERT_EQ(::symlink("b.pcb", (dir / "current.pcb").c_str()), 0);
  ASSERT_EQ(::link((dir / "b.pcb").c_str(), (dir / "hard.pcb").c_str()), 0);
#else
  // Another spelling of the same file: Windows compares names in any case.
  testutil::WriteAll(dir / "hard.pcb", kPair);
#endif
  const std::string board = ": this is the board \"";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } same[] = {
      {{"renumber", "b.pcb", "-o", "b.pcb"},
       "korvane-cli: b.pcb" + board + "b.pcb"},
      // One file typed two ways is shown as first typed.
      {{"renumber", "b.pcb", "-o", "./b.pcb", "--yes"},
       "korvane-cli: b.pcb" + board + "b.pcb"},
#ifndef _WIN32
      {{"renumber", "current.pcb", "-o", "b.pcb", "--yes"},
       "korvane-cli: b.pcb" + board + "current.pcb"},
      {{"renumber", "b.pcb", "--plot", "hard.pcb", "--yes"},
       "korvane-cli: hard.pcb" + board + "b.pcb"},
#else
      {{"renumber", "b.pcb", "--plot", "B.PCB", "--yes"},
       "korvane-cli: B.PCB" + board + "b.pcb"},
#endif
      {{"renumber", "b.pcb", "b.sch", "-o", "b.sch", "--yes"},
       "korvane-cli: b.sch: this is the schematic \"b.sch"},
  };
  for (const auto& c : same) {
    Result r = Cli(c.args, dir.Path());
    EXPECT_EQ(r.rc, 1) << testing::PrintToString(c.args);
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // A board given as a schematic is a mistake in the command line.
  Result r = Cli({"renumber", "b.pcb", "hard.pcb"}, dir.Path());
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("hard.pcb is a board, not a schematic"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(testutil::ReadAll(dir / "b.pcb"), kPair);
  EXPECT_EQ(testutil::ReadAll(dir / "b.sch"), kSchematic);
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(),
            testutil::kPosix ? 4u : 3u);
}

// The list and the picture are written together or not at all; nothing is
// printed before they are.
TEST(CliRenumber, OutputsAllOrNothing) {
  TempDir dir;
  const std::string board =
      "ACCEL_ASCII \"x\"\r\n(fileUnits mm)\r\n(netlist \"n\"\r\n"
      "  (compInst \"R2\"\r\n  )\r\n  (compInst \"R1\"\r\n  )\r\n)\r\n"
      "(pattern (refDesRef \"R2\") (pt 0 10))\r\n"
      "(pattern (refDesRef \"R1\") (pt 0 0))\r\n)\r\n";
  testutil::WriteAll(dir / "b.pcb", board);
  Result r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--plot", "none/x.svg"},
                 dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "korvane-cli: none/x.svg: can't be written: " +
                testutil::SystemSays(ENOENT, 3 /* ERROR_PATH_NOT_FOUND */) +
                "\n");
  EXPECT_FALSE(testutil::Exists(dir / "l.txt"));
  r = Cli({"renumber", "b.pcb", "--plot", "none/x.svg"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "");  // the pairs are printed only once all went well

  // An existing list is kept until the picture is written too.
  testutil::WriteAll(dir / "l.txt", "old list");
  r = Cli({"renumber", "b.pcb", "-o", "l.txt", "--plot", "none/x.svg", "--yes"},
          dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"), "old list");
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);

  // Nothing to renumber: said, and no file written.
  testutil::WriteAll(dir / "s.sch", kSchematic);
  for (const char* file : {"s.sch", "b.pcb"}) {
    std::vector<std::string> args = {"renumber", file, "--plot", "p.svg"};
    if (std::string(file) == "b.pcb") args.push_back("--only=C");
    r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 0) << file;
    EXPECT_EQ(r.out, "") << file;
    EXPECT_NE(r.err.find("korvane-cli: " + std::string(file) +
                         ": nothing to renumber\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(testutil::Exists(dir / "p.svg")) << file;
  }
  EXPECT_EQ(r.err,
            "korvane-cli: warning: --only: no designator of the board has the "
            "prefix \"C\"\nkorvane-cli: b.pcb: nothing to renumber\n");
}

// The board with its schematic: the schematic's own designators keep their
// numbers, and the list renames both files without making two components
// of one name in either.
TEST(CliRenumber, TheCorpusBoardWithItsSchematic) {
  TempDir dir;
  // A real board and its schematic are used because the clash needs designators that stand in only
  // one of the two files.
  const std::string pcb = testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb",
                    sch = testutil::CorpusDir() +
                          "/sch/turbofmpro__TurboFMpro.sch";
  // Copied to where the results can be written beside them.
  testutil::WriteAll(dir / "t.pcb", testutil::ReadAll(pcb));
  testutil::WriteAll(dir / "t.sch", testutil::ReadAll(sch));
  // The value for --skip mixes a pattern, a full name and stray blanks: "J*" must cover J1, and
  // "X1" must be found after the blank.
  Result r =
      Cli({"renumber", "t.pcb", "t.sch", "-o", "l.txt", "--skip", " J* , X1"},
          dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  // X6 has no part on the board, so it has no position to be numbered by and keeps its name.
  EXPECT_NE(r.err.find("left alone: X6 (only in t.sch)\n"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("skipped: J1\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("skipped: X1\n"), std::string::npos) << r.err;
  const std::string list = testutil::ReadAll(dir / "l.txt");
  // As X6 stays in the schematic, no other part may be given that name. The CR in the search ends
  // the line, so a pair that leads to X60 would not match.
  EXPECT_EQ(list.find("=X6\r"), std::string::npos) << list;
  EXPECT_EQ(list.find("J1="), std::string::npos) << list;

  r = Cli({"check", "t.pcb", "t.sch", "--repl", "l.txt", "--tsv"}, dir.Path());
  // A duplicate would be two components ending up with one name. The status is not tested, since
  // other findings may stand in a real board.
  EXPECT_EQ(r.out.find("duplicate"), std::string::npos) << r.out;
  r = Cli({"rename", "t.pcb", "t.sch", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  for (const char* result : {"t_1.pcb", "t_1.sch"}) {
    r = Cli({"list", result}, dir.Path());
    std::set<std::string> names;
    // A line of the listing begins with the designator, which ends at the first tab; tabs inside
    // names are printed escaped. The insertion reports false for a name already seen, which is how
    // a duplicate is found.
    for (size_t at = 0, tab; (tab = r.out.find('\t', at)) != std::string::npos;
         at = r.out.find('\n', tab) + 1)
      EXPECT_TRUE(names.insert(r.out.substr(at, tab - at)).second)
          << result << ": " << r.out.substr(at, tab - at);
    // An empty listing would pass the loop without a single check, so the count makes sure that
    // the names were read.
    EXPECT_GT(names.size(), 100u);
  }
}

// A board already in order: said, and neither an empty list nor a hint
// that would then fail.
TEST(CliRenumber, ABoardInOrderWritesNoList) {
  TempDir dir;
  testutil::WriteAll(
      dir / "b.pcb",
      testutil::ReadAll(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb"));
  Result r = Cli({"renumber", "b.pcb", "-o", "l.txt"}, dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  r = Cli({"rename", "b.pcb", "--repl", "l.txt", "--with-lettering", "-o",
           "ord.pcb"},
          dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  r = Cli({"renumber", "ord.pcb", "-o", "again.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 0);
  EXPECT_NE(r.err.find("korvane-cli: ord.pcb: every designator is in order "
                       "already: nothing to renumber, no list written\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("next:"), std::string::npos) << r.err;
  EXPECT_FALSE(testutil::Exists(dir / "again.txt"));
}
