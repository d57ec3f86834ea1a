// korvane-cli check, run as other programs run it.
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

TEST(CliCheck, TsvRowsFlagsAndStatus) {
  TempDir dir;
  testutil::WriteAll(dir / "p.pcb", kPair);
  testutil::WriteAll(dir / "p.sch", kSchematic);
  testutil::WriteAll(dir / "l.txt", "D1=D2\r\nR1=R5\r\nR1=R6\r\nQ1=Q2\r\n");
  Result r =
      Cli({"check", "p.pcb", "p.sch", "--repl", "l.txt", "--tsv"}, dir.Path());
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_EQ(r.out,
            "p.pcb\tD1\tD2\t2\t1\tcollides\n"
            "p.pcb\tR1\tR5\t2\t0\t-\n"
            "p.pcb\tR1\tR6\t2\t0\trepeated\n"
            "p.pcb\tQ1\tQ2\t0\t0\tmissing\n"
            "p.sch\tD1\tD2\t1\t0\t-\n"
            "p.sch\tR1\tR5\t1\t0\t-\n"
            "p.sch\tR1\tR6\t1\t0\trepeated\n"
            "p.sch\tQ1\tQ2\t0\t0\tmissing\n"
            "p.pcb\tC\\t9\t\t\t\tunmatched\n");
  // The table stays a table; what rename would do goes to stderr.
  EXPECT_EQ(r.err,
            "rename needs the places to rename: --places, --designators-only "
            "or --with-lettering.\n");

  testutil::WriteAll(dir / "clean.txt", "R1=R2\r\n");
  r = Cli({"check", "p.pcb", "--repl", "clean.txt", "--tsv"}, dir.Path());
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "p.pcb\tR1\tR2\t2\t0\t-\n");

  // Blanks a list file leaves after a name would go into the board: rename
  // refuses such a list, and so the check's status is 1.
  testutil::WriteAll(dir / "blank.txt", "R1=R2   \r\n");
  r = Cli({"check", "p.pcb", "--repl", "blank.txt", "--tsv"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "p.pcb\tR1\tR2   \t2\t0\tbadchar,unsafe\n");

  // For people: what the run would do, in words.
  r = Cli({"check", "p.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 3);
  // The report's sentences, unfolded.
  auto said = [](const std::string& out) {
    std::string s = out;
    for (size_t at; (at = s.find("\n      ")) != std::string::npos;)
      s.replace(at, 7, " ");
    return s;
  };
  EXPECT_NE(
      said(r.out).find("\"D1\" also stands in 1 other place: net \"D1\" (1 "
                       "connection); the "
                       "run of every place would rename it too. "
                       "--designators-only leaves it alone."),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Clean: R1->R5"), std::string::npos) << r.out;
  for (size_t at = 0, next; at < r.out.size(); at = next + 1) {
    next = r.out.find('\n', at);
    EXPECT_LE(next - at, 80u) << r.out.substr(at, next - at);
  }
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 5u);  // writes nothing

  for (auto args : std::vector<std::vector<std::string>>{
           {"check", "p.pcb"}, {"check", "--repl", "l.txt"}}) {
    r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
  }
  r = Cli({"check", "none.pcb", "--repl", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
}

// A list read from a pipe, and a check whose only finding is a component
// that one file lacks: shown, and no reason for rename not to write.
TEST(CliCheck, AListFromAPipeAndUnmatchedComponents) {
  TempDir dir;
  testutil::WriteAll(dir / "p.pcb", kPair);
  testutil::WriteAll(dir / "p.sch", kSchematic);
  Limits piped;
  piped.input = "R1=R5\nD1=D\xC6\r";  // any line breaks, Windows-1251
  Result r = Cli({"check", "p.pcb", "p.sch", "--repl", "-", "--tsv"},
                 dir.Path(), piped);
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_EQ(r.out,
            "p.pcb\tR1\tR5\t2\t0\t-\n"
            "p.pcb\tD1\tDЖ\t2\t1\tcollides,script\n"
            "p.sch\tR1\tR5\t1\t0\t-\n"
            "p.sch\tD1\tDЖ\t1\t0\tscript\n"
            "p.pcb\tC\\t9\t\t\t\tunmatched\n");
  piped.input = "R1=R5\r\n";
  r = Cli({"check", "p.pcb", "p.sch", "--repl", "-"}, dir.Path(), piped);
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "p.pcb: 2 components, 1 pair, 0 flagged; 1 unmatched component");
  piped.input = "R1=R5\r\n";
  r = Cli({"rename", "p.pcb", "--repl", "-", "-o", "r.pcb"}, dir.Path(), piped);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(testutil::ReadAll(dir / "r.pcb").find("(compInst \"R5\""),
            std::string::npos);

  // The report's columns: D1 stands in two pins and one net here.
  testutil::WriteAll(dir / "k.pcb",
                     kPair +
                         "(compPin \"D1\")\r\n(pinName \"D1\")\r\n"
                         "(padStyleRef \"D1\")\r\n");
  piped.input = "D1=D2\r\n";
  r = Cli({"check", "k.pcb", "--repl", "-"}, dir.Path(), piped);
  EXPECT_NE(
      r.out.find("  OLD  NEW  desig  pins  nets  styles  names  attrs  "
                 "texts  other\n  D1   D2       2     2     1       1      "
                 "0      0      0      0\n"),
      std::string::npos)
      << r.out;
}
