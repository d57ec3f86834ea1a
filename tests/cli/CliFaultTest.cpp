// korvane-cli when files, disks and output fail it, or it is killed.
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

// Each fault: the exact message, the source byte for byte as it was, an
// existing result untouched, and no temporary file left behind.
#ifndef _WIN32
TEST(CliFaults, TableOfFaults) {
  struct Fault {
    const char* what;
    std::function<void(TempDir&)> make;  // prepares the fault
    std::string result;                  // -o, relative to the folder
    Limits limits;
    std::function<std::string(TempDir&)> message;
    std::vector<std::string> extra = {};
  };
  const std::string board =
      kBoard + std::string(300000, ' ') + "\r\n";  // larger than the size limit
  const Fault faults[] = {
      {"source without read permission",
       [](TempDir& d) { ::chmod((d / "src/amp.pcb").c_str(), 0600); },
       "out/amp_1.pcb",
       {true, 0},
       [](TempDir&) {
         return "korvane-cli: src/amp.pcb"
                ": can't be opened: Permission denied\n";
       }},
      {"read-only result folder",
       [](TempDir&) {},
       "ro/amp_1.pcb",
       {true, 0},
       [](TempDir&) {
         return "korvane-cli: ro/amp_1.pcb"
                ": can't be written: Permission denied\n";
       }},
      {"missing result folder",
       [](TempDir&) {},
       "none/amp_1.pcb",
       {false, 0},
       [](TempDir&) {
         return "korvane-cli: none/amp_1.pcb"
                ": can't be written: No such file or directory\n";
       }},
      {"read-only existing result",
       [](TempDir& d) {
         testutil::WriteAll(d / "out/amp_1.pcb", "existing");
         ::chmod((d / "out/amp_1.pcb").c_str(), 0444);
       },
       "out/amp_1.pcb",
       {true, 0},
       [](TempDir&) {
         return "korvane-cli: out/amp_1.pcb"
                ": can't be written: Permission denied\n";
       }},
      {"full disk over an existing result",
       [](TempDir& d) { testutil::WriteAll(d / "out/amp_1.pcb", "existing"); },
       "out/amp_1.pcb",
       {false, 100000},
       [](TempDir&) {
         return "korvane-cli: out/amp_1.pcb"
                ": can't be written: File too large\n";
       }},
      {"unreadable list file",
       [](TempDir& d) {
         testutil::WriteAll(d / "src/l.txt", "R1=R2");
         ::chmod((d / "src/l.txt").c_str(), 0600);
       },
       "out/amp_1.pcb",
       {true, 0},
       [](TempDir&) {
         return "korvane-cli: src/l.txt"
                ": can't be opened: Permission denied\n";
       },
       {"--repl", "src/l.txt"}},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    TempDir d;
    testutil::MakeDir(d / "src", 0755);
    testutil::MakeDir(d / "out", 0777);
    testutil::MakeDir(d / "ro", 0555);
    ::chmod(d.Path().c_str(), 0755);
    testutil::WriteAll(d / "src/amp.pcb", board);
    testutil::WriteAll(d / "src/pairs.txt", "R2=R7\r\n");
    f.make(d);
    const auto before = testutil::ListFolder(d / "out");
    const std::string existing = testutil::Exists(d / "out/amp_1.pcb")
                                     ? testutil::ReadAll(d / "out/amp_1.pcb")
                                     : "";
    std::vector<std::string> args = {"rename", "src/amp.pcb", "-o", f.result,
                                     "--yes"};
    args.insert(args.end(), f.extra.begin(), f.extra.end());
    if (f.extra.empty()) args.insert(args.end(), {"--repl", "src/pairs.txt"});
    Result r = Cli(args, d.Path(), f.limits);
    EXPECT_EQ(r.rc, 1);
    EXPECT_EQ(r.err, f.message(d));
    EXPECT_EQ(testutil::ReadAll(d / "src/amp.pcb"), board);
    EXPECT_EQ(testutil::ListFolder(d / "out"), before);
    EXPECT_TRUE(testutil::ListFolder(d / "ro").empty());
    if (!existing.empty()) {
      EXPECT_EQ(testutil::ReadAll(d / "out/amp_1.pcb"), existing);
    }
  }
}
#else
SKIPPED_ON_WINDOWS(CliFaults, TableOfFaults,
                   "drops root's privileges and sets a POSIX file-size limit; "
                   "WindowsTest covers Windows' faults")
#endif

#ifndef _WIN32
// A run killed at any of its writes, as a crash or a power cut ends it,
// leaves the target as it was or complete, byte for byte; where the system
// gives files without a name, nothing else is left beside it.
TEST(CliCrash, KilledAtEveryWrite) {
  TempDir d;
  const std::string corpusBoard =
      testutil::ReadAll(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb");
  ASSERT_FALSE(corpusBoard.empty());
  std::string board;
  while (board.size() < (size_t(5) << 20)) board += corpusBoard;
  testutil::WriteAll(d / "b.pcb", board);
  testutil::WriteAll(d / "l.txt", "R1=R2\r\nR2=R1\r\nD1=D11\r\n");
  const int tmpfile = ::open(d.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  const bool unnamed = tmpfile >= 0;
  if (unnamed) ::close(tmpfile);
  for (const char* only : {"--places=all", "--designators-only"}) {
    std::vector<std::string> args = {"rename",    d / "b.pcb", "--repl",
                                     d / "l.txt", "--yes",     only};
    auto with = [&](const std::string& out) {
      std::vector<std::string> a = args;
      a.insert(a.end(), {"-o", out});
      return a;
    };
    ASSERT_EQ(Cli(with(d / "want.pcb")).rc, 0);
    const std::string want = testutil::ReadAll(d / "want.pcb");
    testutil::WriteAll(d / "out.pcb", "the old result");
    const auto files = testutil::ListFolder(d.Path());
    int killed = 0;
    for (long n = 1; n < 1000; ++n) {
      Limits kill;
      kill.killAfterWrites = n;
      const Result r = Cli(with(d / "out.pcb"), "", kill);
      const std::string now = testutil::ReadAll(d / "out.pcb");
      EXPECT_TRUE(now == "the old result" || now == want) << "write " << n;
      if (unnamed) {
        EXPECT_EQ(testutil::ListFolder(d.Path()), files) << n;
      }
      if (r.rc != -1) {  // it got past its last write
        EXPECT_EQ(r.rc, 0);
        EXPECT_TRUE(now == want);
        break;
      }
      EXPECT_EQ(now, "the old result") << "killed at write " << n;
      ++killed;
    }
    EXPECT_GE(killed, 5) << only;  // several blocks, each killed
    std::remove((d / "out.pcb").c_str());
    std::remove((d / "want.pcb").c_str());
  }
}

// Ctrl+C while three results replace their targets, the first already
// replaced: every target is put back as it was, nothing is left behind
// under a hidden name, and the program says so.
TEST(CliCrash, ACtrlCWhileResultsReplaceTheirTargetsUndoesThemAll) {
  TempDir d;
  testutil::WriteAll(d / "l.txt", "R1=R9\r\n");
  std::vector<std::string> args = {"rename"};
  for (const char* name : {"a", "b", "c"}) {
    testutil::WriteAll(d / (std::string(name) + ".pcb"), kBoard);
    testutil::WriteAll(d / (std::string(name) + "_1.pcb"),
                       std::string("old ") + name);
    args.push_back(std::string(name) + ".pcb");
  }
  args.insert(args.end(), {"--repl", "l.txt", "--yes", "--designators-only"});
  Limits interrupt;
  interrupt.interruptAtRename = 2;  // the second target's replacement
  const Result r = Cli(args, d.Path(), interrupt);
  EXPECT_EQ(r.rc, 1) << r.err;
  EXPECT_EQ(r.err,
            "korvane-cli: stopped (Ctrl+C) while the results replaced their "
            "files: every file was put back as it was; nothing written\n");
  EXPECT_EQ(r.out, "");
  for (const char* name : {"a", "b", "c"})
    EXPECT_EQ(testutil::ReadAll(d / (std::string(name) + "_1.pcb")),
              std::string("old ") + name);
  for (const std::string& name : testutil::ListFolder(d.Path()))
    EXPECT_EQ(name.find(".korvane-"), std::string::npos) << name;
  // Without the stop, the same run replaces all three.
  const Result again = Cli(args, d.Path());
  EXPECT_EQ(again.rc, 0) << again.err;
  for (const char* name : {"a", "b", "c"})
    EXPECT_NE(
        testutil::ReadAll(d / (std::string(name) + "_1.pcb")).find("\"R9\""),
        std::string::npos);
}

// A run killed while it replaces an existing result, after keeping the old
// one aside and before putting the new one in place, leaves both copies
// under hidden names. The next run that writes there removes them, saying
// so; a file kept aside that has no other name is the only copy of what a
// replaced file held, and stays, said too.
TEST(CliCrash, TheNextRunClearsWhatAKilledRunLeft) {
  TempDir d;
  testutil::WriteAll(d / "b.pcb", kBoard);
  testutil::WriteAll(d / "l.txt", "R1=R9\r\n");
  testutil::WriteAll(d / "out.pcb", "the old result");
  const std::vector<std::string> args = {
      "rename", "b.pcb",   "--repl", "l.txt",
      "-o",     "out.pcb", "--yes",  "--designators-only"};
  Limits kill;
  kill.killAtRename = 1;
  ASSERT_EQ(Cli(args, d.Path(), kill).rc, -1);
  EXPECT_EQ(testutil::ReadAll(d / "out.pcb"), "the old result");
  // The run's process, and the tag of this system and its boot; a copy kept
  // aside names the file it was.
  const std::regex hidden(
      R"((\.out\.pcb)?\.korvane-([0-9]+)-([0-9a-z]{12})-[0-9a-z]{8}\.(tmp|old))");
  std::set<std::string> left, kinds;
  std::string pid, tag;
  for (const std::string& name : testutil::ListFolder(d.Path())) {
    std::smatch m;
    if (!std::regex_match(name, m, hidden)) continue;
    left.insert(name);
    kinds.insert(m[4]);
    EXPECT_EQ(m[1].matched, m[4] == "old") << name;
    pid = m[2];
    tag = m[3];
  }
  ASSERT_EQ(kinds, (std::set<std::string>{"old", "tmp"}));
  const std::string self = std::to_string(::getpid());

  // The only copy of a replaced file, by a run that has ended too.
  const std::string only = ".korvane-" + pid + "-" + tag + "-onlycopy.old";
  testutil::WriteAll(d / only, "what a replaced file held");
  // Another process's, still running, and a name of another pattern.
  const std::string running = ".korvane-" + self + "-" + tag + "-stillrun.tmp";
  testutil::WriteAll(d / running, "x");
  testutil::WriteAll(d / ".korvane-notours.tmp", "x");
  // A run of another machine or container, whose process number only
  // looks ended here, and an older build's name, of no known system: left
  // alone, and named.
  const std::string foreign = ".korvane-" + pid + "-zzzzzzzzzzzz-othersys.tmp";
  const std::string older = ".korvane-" + pid + "-olderbld.tmp";
  // A run of an earlier boot of this system is over, whatever its process
  // number names now (a live process here).
  const std::string earlier =
      ".korvane-" + self + "-" + tag.substr(0, 6) + "zzzzzz-lastboot.tmp";
  for (const std::string& name : {foreign, older, earlier})
    testutil::WriteAll(d / name, "x");
  // What kept.pcb held before an ended run replaced it, under a name that
  // says so.
  const std::string backup =
      ".kept.pcb.korvane-" + pid + "-" + tag + "-backup00.old";
  testutil::WriteAll(d / backup, "what kept.pcb held");

  const Result r = Cli({"rename", "b.pcb", "--repl", "l.txt", "-o", "o2.pcb",
                        "--designators-only"},
                       d.Path());
  ASSERT_EQ(r.rc, 0) << r.err;
  for (const std::string& name : left) {
    EXPECT_FALSE(testutil::Exists(d / name)) << name;
    EXPECT_NE(r.err.find("korvane-cli: " + name +
                         ": warning: removed: a copy left behind by a run "
                         "(process " +
                         pid +
                         ") that was stopped before it "
                         "finished\n"),
              std::string::npos)
        << r.err;
  }
  EXPECT_EQ(testutil::ReadAll(d / only), "what a replaced file held");
  EXPECT_NE(r.err.find("korvane-cli: " + only + ": warning: kept: "),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(testutil::Exists(d / running));
  EXPECT_TRUE(testutil::Exists(d / ".korvane-notours.tmp"));
  for (const std::string& name : {foreign, older}) {
    EXPECT_TRUE(testutil::Exists(d / name)) << name;
    EXPECT_NE(r.err.find("korvane-cli: " + name +
                         ": warning: left alone: a copy made by a run "
                         "(process " +
                         pid + ") of another machine"),
              std::string::npos)
        << r.err;
  }
  EXPECT_FALSE(testutil::Exists(d / earlier));
  EXPECT_NE(r.err.find("korvane-cli: " + earlier + ": warning: removed: "),
            std::string::npos)
      << r.err;
  EXPECT_EQ(testutil::ReadAll(d / backup), "what kept.pcb held");
  EXPECT_NE(r.err.find("korvane-cli: " + backup +
                       ": warning: kept: what kept.pcb held before a run "
                       "(process " +
                       pid +
                       ") replaced it with its renamed copy; remove it once "
                       "you no longer need that content\n"),
            std::string::npos)
      << r.err;
  // A run that replaces kept.pcb again removes it, saying so.
  const Result again = Cli({"rename", "b.pcb", "--repl", "l.txt", "-o",
                            "kept.pcb", "--designators-only"},
                           d.Path());
  ASSERT_EQ(again.rc, 0) << again.err;
  EXPECT_FALSE(testutil::Exists(d / backup));
  EXPECT_NE(again.err.find("korvane-cli: " + backup +
                           ": warning: removed: what kept.pcb held before a "
                           "run (process " +
                           pid +
                           ") replaced it; kept.pcb has just been replaced "
                           "again\n"),
            std::string::npos)
      << again.err;
  EXPECT_EQ(r.err.find("stillrun"), std::string::npos);
  EXPECT_EQ(r.err.find("notours"), std::string::npos);
  EXPECT_EQ(testutil::ReadAll(d / "out.pcb"), "the old result");
}

// A process the run may not signal is alive: a run by another user leaves
// a live run's copy alone, however ended its process may look to it.
TEST(CliCrash, ARunLeavesALiveRunOfAnotherUserAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as nobody";
  TempDir d;
  ::chmod(d.Path().c_str(), 0777);
  testutil::WriteAll(d / "b.pcb", kBoard);
  testutil::WriteAll(d / "l.txt", "R1=R9\r\n");
  testutil::WriteAll(d / "out.pcb", "the old result");
  // This system's tag, from a run that left its copies behind.
  Limits kill;
  kill.killAtRename = 1;
  ASSERT_EQ(Cli({"rename", "b.pcb", "--repl", "l.txt", "-o", "out.pcb", "--yes",
                 "--designators-only"},
                d.Path(), kill)
                .rc,
            -1);
  std::string tag;
  const std::regex hidden(R"(\.korvane-[0-9]+-([0-9a-z]{12})-.*)");
  for (const std::string& name : testutil::ListFolder(d.Path())) {
    std::smatch m;
    if (std::regex_match(name, m, hidden)) tag = m[1];
  }
  ASSERT_FALSE(tag.empty());
  // This test's own process, root's, is the live run.
  const std::string live =
      ".korvane-" + std::to_string(::getpid()) + "-" + tag + "-liverun0.tmp";
  testutil::WriteAll(d / live, "a live run's copy");
  Limits nobody;
  nobody.asNobody = true;
  const Result r = Cli({"rename", "b.pcb", "--repl", "l.txt", "-o", "o2.pcb",
                        "--designators-only"},
                       d.Path(), nobody);
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(testutil::ReadAll(d / live), "a live run's copy");
  EXPECT_EQ(r.err.find("liverun0"), std::string::npos) << r.err;
}
#else
SKIPPED_ON_WINDOWS(CliCrash, KilledAtEveryWrite,
                   "kills the program with SIGKILL at a write; Windows keeps "
                   "named temporary files, removed on any failure it survives")
#endif

TEST(CliFaults, BadBoardsAndLists) {
  TempDir d;
  testutil::WriteAll(d / "l.txt", "R1=R2\r\n");
  // The signature alone, or with blanks after its line, holds no design:
  // every command says so, and nothing is written.
  for (const std::string& text :
       {std::string("ACCEL_ASCII"),
        std::string("ACCEL_ASCII \"x\"\r\n \r\n\t")}) {
    testutil::WriteAll(d / "sig.pcb", text);
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{
             {"list", d / "sig.pcb"},
             {"check", d / "sig.pcb", "--repl", d / "l.txt"},
             {"rename", d / "sig.pcb", "--repl", d / "l.txt"},
             {"renumber", d / "sig.pcb"}}) {
      const Result r = Cli(args);
      EXPECT_EQ(r.rc, 1) << args[0];
      EXPECT_EQ(r.err, "korvane-cli: " + (d / "sig.pcb") +
                           ": not a P-CAD ASCII file (a board or schematic "
                           "saved by P-CAD as ASCII)\n")
          << args[0];
      EXPECT_EQ(r.out, "") << args[0];
    }
    EXPECT_FALSE(testutil::Exists(d / "sig_1.pcb"));
  }
  testutil::WriteAll(d / "zero.pcb", std::string("ACCEL_ASCII\r\n\0rest", 18));
  Result r = Cli({"rename", d / "zero.pcb", "--repl", d / "l.txt"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "korvane-cli: " + (d / "zero.pcb") +
                       ": holds a byte of code 0 at offset 13: it is a binary "
                       "file, not P-CAD ASCII text, and nothing was read from "
                       "it\n");
  EXPECT_FALSE(testutil::Exists(d / "zero_1.pcb"));
  testutil::WriteAll(d / "b.pcb", kBoard);
  testutil::WriteAll(d / "bin.txt",
                     std::string("R1=R9\r\n\0\x01\x02=\xFF", 12));
  // A list cut at its NUL would lose what follows in silence.
  r = Cli({"list", d / "b.pcb", "--repl", d / "bin.txt"});
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err, "korvane-cli: " + (d / "bin.txt") +
                       ": holds a byte of code 0 at offset 7: not a list "
                       "file; nothing was read from it\n");
  EXPECT_EQ(r.out, "");
}

#ifndef _WIN32
// Output that can't be written is an error that says where it went.
TEST(CliFaults, AFullStandardOutput) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  Limits full;
  full.fullOutput = true;
  testutil::WriteAll(dir / "l.txt", "R1=R2\r\n");
  // Every command's output, and the help and version too.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"list", "b.pcb"},
           {"check", "b.pcb", "--repl", "l.txt"},
           {"renumber",
            testutil::CorpusDir() + "/A600_8mb_2008__a600_8mb_2008.pcb"},
           {"--help"},
           {"--version"},
           {"rename", "--help"}}) {
    Result r = Cli(args, dir.Path(), full);
    EXPECT_EQ(r.rc, 1) << testing::PrintToString(args);
    EXPECT_EQ(r.err,
              "korvane-cli: standard output: can't be written: No space left "
              "on device\n")
        << testing::PrintToString(args);
  }
  // A run that wrote its result is done: that its report can't be printed
  // is said, and its status is still that of a run that wrote (1 says that
  // nothing was written).
  testutil::WriteAll(dir / "r9.txt", "R1=R9\r\n");
  const Result r = Cli({"rename", "b.pcb", "--repl", "r9.txt", "-o", "r2.pcb",
                        "--designators-only"},
                       dir.Path(), full);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(testutil::Exists(dir / "r2.pcb"));
  EXPECT_NE(r.err.find("korvane-cli: standard output: can't be written: No "
                       "space left on device\n"),
            std::string::npos)
      << r.err;
}
#endif

// A NUL byte would end the text where it stands and lose the rest of the
// board: every command refuses such a file, saying what it is.
TEST(CliFaults, ABoardWithANulIsRefusedByEveryCommand) {
  TempDir dir;
  const std::string board = kBoard + std::string("\0(net \"R1\")\r\n", 13);
  testutil::WriteAll(dir / "n.pcb", board);
  testutil::WriteAll(dir / "l.txt", "R1=R2\r\n");
  const std::string message =
      "korvane-cli: n.pcb: holds a byte of code 0 at offset " +
      std::to_string(kBoard.size()) +
      ": it is a binary file, not P-CAD ASCII text, and nothing was read from "
      "it\n";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"list", "n.pcb"},
           {"check", "n.pcb", "--repl", "l.txt"},
           {"rename", "n.pcb", "--repl", "l.txt"},
           {"renumber", "n.pcb"}}) {
    Result r = Cli(args, dir.Path());
    EXPECT_EQ(r.rc, 1) << args[0];
    EXPECT_EQ(r.err, message) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
  }
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);
}
