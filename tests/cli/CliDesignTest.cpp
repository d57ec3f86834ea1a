// compare and sync as a user runs them: a drifted board and schematic
// brought back in line, another design's schematic told, the result file's
// rules, and every corpus file agreeing with its own renamed result.
#include <gtest/gtest.h>

#include <sstream>

#include "CliRunner.h"
#include "TestUtil.h"
#include "board/BoardReader.h"

using namespace clitest;

namespace {

std::string Corpus(const std::string& name) {
  return testutil::CorpusDir() + "/" + name;
}

// The words of the "next: ..." line of `err` (none in them is quoted).
std::vector<std::string> NextCommand(const std::string& err) {
  const size_t at = err.find("next: korvane-cli ");
  if (at == std::string::npos) return {};
  std::istringstream line(err.substr(at + 18, err.find('\n', at) - at - 18));
  std::vector<std::string> words;
  for (std::string w; line >> w;) words.push_back(w);
  return words;
}

size_t Lines(const std::string& text) {
  return size_t(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// The A600 pair drifted: compare says where, sync finds the list, its
// next command renames the schematic, and compare then finds them agree.
TEST(CliDesign, TheDriftedPairComesBackInLine) {
  TempDir dir;
  testutil::WriteAll(
      dir / "a.pcb",
      testutil::ReadAll(Corpus("A600_8mb_2008__a600_8mb_2008.pcb")));
  testutil::WriteAll(
      dir / "a.sch",
      testutil::ReadAll(Corpus("sch/A600_8mb_2008__a600_8mb_2008.sch")));
  Result r = Cli({"compare", "a.pcb", "a.sch"}, dir.Path());
  EXPECT_EQ(r.rc, 3) << r.err;
  EXPECT_NE(r.out.find("a.pcb: 51 of 86 nets agree with a.sch\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("only in a.pcb: C10, C11"), std::string::npos);
  EXPECT_NE(r.out.find("    only in a.sch: U8.2, U7.2, U10.2, U9.2\n"),
            std::string::npos)
      << r.out;

  // Without -o the list goes to standard output.
  r = Cli({"sync", "a.pcb", "a.sch"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(Lines(r.out), 23u) << r.out;
  EXPECT_NE(r.out.find("U7=U3\n"), std::string::npos) << r.out;

  r = Cli({"sync", "a.pcb", "a.sch", "-o", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("a.sch: 67 of 67 parts paired with a.pcb by their "
                       "connections: 44 keep their designators, 23 renamed"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("with the list, a.sch agrees with a.pcb\n"),
            std::string::npos);
  const std::vector<std::string> next = NextCommand(r.err);
  EXPECT_EQ(next, (std::vector<std::string>{"rename", "a.sch", "--repl",
                                            "l.txt", "--designators-only"}));
  EXPECT_EQ(
      testutil::ReadAll(dir / "l.txt").find("U7=U3\r\n") != std::string::npos,
      true);
  r = Cli(next, dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  r = Cli({"compare", "a.pcb", "a_1.sch"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.out;
  EXPECT_NE(r.out.find("a.pcb and a_1.sch agree"), std::string::npos);
  r = Cli({"compare", "a.pcb", "a_1.sch", "--tsv"}, dir.Path());
  EXPECT_EQ(r.out, "kind\tname\tpin\ta\tb\nnets\t\t\t86/86\t86/86\n");

  // The list exists: replaced only with --yes, and never over a source.
  const std::string list = testutil::ReadAll(dir / "l.txt");
  testutil::WriteAll(dir / "l.txt", "old\r\n");
  r = Cli({"sync", "a.pcb", "a.sch", "-o", "l.txt"}, dir.Path());
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"), "old\r\n");
  r = Cli({"sync", "a.pcb", "a.sch", "-o", "l.txt", "--yes"}, dir.Path());
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(testutil::ReadAll(dir / "l.txt"), list);
  const std::string board = testutil::ReadAll(dir / "a.pcb");
  r = Cli({"sync", "a.pcb", "a.sch", "-o", "a.pcb", "--yes"}, dir.Path());
  EXPECT_NE(r.rc, 0);
  EXPECT_EQ(testutil::ReadAll(dir / "a.pcb"), board);

  // The other way round: the board takes the schematic's designators.
  r = Cli({"sync", "a.pcb", "a.sch", "--to-schematic"}, dir.Path());
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(r.out.find("U3=U7\n"), std::string::npos) << r.out;
}

// Another design's schematic: most designators are the board's too, but
// its parts don't pair by their connections. No list.
TEST(CliDesign, AnotherDesignsSchematicGetsNoList) {
  TempDir dir;
  const Result r = Cli({"sync", Corpus("turbofmpro__TurboFMpro.pcb"),
                        Corpus("sch/A600_8mb_2008__a600_8mb_2008.sch"), "-o",
                        dir / "l.txt"});
  EXPECT_EQ(r.rc, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("look like two designs: only 0 of the 67 parts"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(testutil::Exists(dir / "l.txt"));
  // Nor does renumber keep numbers free for its parts.
  const Result n = Cli({"renumber", Corpus("turbofmpro__TurboFMpro.pcb"),
                        Corpus("sch/A600_8mb_2008__a600_8mb_2008.sch")});
  EXPECT_EQ(n.rc, 1);
  EXPECT_EQ(n.out, "");
  EXPECT_NE(n.err.find("describes another design: only 0 of the 67 parts"),
            std::string::npos)
      << n.err;
}

// A pair that really differs (i8048's board and schematic): every part
// pairs under its own name, nothing to rename, and the status says they
// still differ.
TEST(CliDesign, APairThatDiffersSaysSo) {
  const Result r = Cli({"sync", Corpus("i8048_board__8048_board.PCB"),
                        Corpus("sch/i8048_board__8048_board.SCH")});
  EXPECT_EQ(r.rc, 3);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("still differs"), std::string::npos) << r.err;
}

// A run changes names only: every corpus board and schematic agrees with
// its own result under the list, designators only and with lettering.
TEST(CliDesign, EveryResultAgreesWithItsSourceUnderTheList) {
  TempDir dir;
  for (const std::string& f : testutil::CorpusFiles(true)) {
    SCOPED_TRACE(f);
    const std::vector<std::string> comps =
        korvane::NetlistDesignators(testutil::ReadAll(f));
    if (comps.size() < 3) continue;
    // A swap and a rename to a name of no part.
    testutil::WriteAll(dir / "l.txt", comps[0] + "=" + comps[1] + "\r\n" +
                                          comps[1] + "=" + comps[0] + "\r\n" +
                                          comps[2] + "=ZZ9\r\n");
    for (const char* how : {"--designators-only", "--with-lettering"}) {
      const std::string out = dir / "r.out";
      Result r = Cli({"rename", f, "--repl", dir / "l.txt", "-o", out, how,
                      "--allow", "duplicates,badchar,script", "--yes"});
      ASSERT_EQ(r.rc, 0) << how << r.err;
      r = Cli({"compare", f, out, "--repl", dir / "l.txt"});
      EXPECT_EQ(r.rc, 0) << how << r.out;
      r = Cli({"compare", f, out});
      EXPECT_EQ(r.rc, 3) << how;
    }
  }
}

// Two nets made one by a run of every place: compare says which.
TEST(CliDesign, NetsMadeOneDisagree) {
  TempDir dir;
  testutil::WriteAll(
      dir / "b.pcb",
      "ACCEL_ASCII \"b.pcb\"\r\n\r\n(netlist \"n\"\r\n"
      "  (compInst \"R1\"\r\n    (originalName \"RES\")\r\n  )\r\n"
      "  (compInst \"D1\"\r\n    (originalName \"LED\")\r\n  )\r\n"
      "  (net \"D1\"\r\n    (node \"R1\" \"1\")\r\n  )\r\n"
      "  (net \"D2\"\r\n    (node \"D1\" \"2\")\r\n  )\r\n)\r\n");
  testutil::WriteAll(dir / "l.txt", "D1=D2\r\n");
  Result r = Cli({"rename", "b.pcb", "--repl", "l.txt", "--places", "all",
                  "--allow", "merges"},
                 dir.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  r = Cli({"compare", "b.pcb", "b_1.pcb", "--repl", "l.txt", "--tsv"},
          dir.Path());
  EXPECT_EQ(r.rc, 3);
  EXPECT_EQ(r.out,
            "kind\tname\tpin\ta\tb\n"
            "nets\t\t\t0/2\t0/1\n"
            "net\tD1\t\tD1\tD2\n"
            "node-b\tD2\t2\t\tD2\n"
            "net\tD2\t\tD2\t\n"
            "node-a\tD2\t2\tD2\t\n"
            "pin\tD2\t2\tD2\tD2\n");
}
