// Lists as a shell user gives them: a pipe, a FIFO, /dev/stdin, /dev/null,
// and bash's <(...), each read to its end as the writer gives it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "CliRunner.h"
#include "TestUtil.h"

using namespace clitest;

namespace {

const char kList[] = "R1=R100\r\n";

std::string Board(const TempDir& dir) {
  testutil::WriteAll(
      dir / "b.pcb",
      testutil::ReadAll(testutil::CorpusDir() + "/turbofmpro__TurboFMpro.pcb"));
  return dir / "b.pcb";
}

}  // namespace

TEST(CliStreams, AFifoIsReadAsItsWriterGivesIt) {
  TempDir dir;
  Board(dir);
  const std::string fifo = dir / "list.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The writer comes late: the reader waits for it rather than reading an
  // empty list.
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::ofstream(fifo, std::ios::binary) << kList;
  });
  const Result r = Cli(
      {"rename", "b.pcb", "--repl", fifo, "--designators-only", "-o", "f.pcb"},
      dir.Path());
  writer.join();
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(testutil::ReadAll(dir / "f.pcb").find("(compInst \"R100\""),
            std::string::npos);
}

TEST(CliStreams, StandardInputAndTheNullDevice) {
  TempDir dir;
  Board(dir);
  Limits in;
  in.input = kList;
  Result r = Cli(
      {"check", "b.pcb", "--repl", "/dev/stdin", "--designators-only", "--tsv"},
      dir.Path(), in);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, "b.pcb\tR1\tR100\t5\t0\t-\n");
  r = Cli({"rename", "b.pcb", "--repl", "/dev/null"}, dir.Path());
  EXPECT_EQ(r.rc, 3);
  EXPECT_EQ(
      r.err,
      "korvane-cli: /dev/null: the list holds no pairs: nothing written\n");
}

// bash's process substitution hands the program /dev/fd/N, a pipe.
TEST(CliStreams, BashProcessSubstitution) {
  TempDir dir;
  Board(dir);
  testutil::WriteAll(dir / "l.txt", kList);
  const std::string command = "cd '" + dir.Path() + "' && LANG=C '" +
                              KORVANE_CLI +
                              "' rename b.pcb --repl <(grep . l.txt) "
                              "--designators-only -o p.pcb >/dev/null 2>&1";
  const int status = std::system(("bash -c \"" + command + "\"").c_str());
  EXPECT_EQ(status, 0);
  EXPECT_NE(testutil::ReadAll(dir / "p.pcb").find("(compInst \"R100\""),
            std::string::npos);
}
#endif
