// Lists and boards as a shell user gives them: a pipe, a FIFO, /dev/stdin,
// /dev/null, and bash's <(...), each read to its end as the writer gives
// it; and what can't be read at all, said in words that help.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <unistd.h>
#include <csignal>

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

// A board from a stream is read once and then as often as a file: list
// and check read it twice (the gate, then the components), rename reads
// it and writes the copy it was asked for, the same bytes as from the file.
TEST(CliStreams, ABoardFromAStream) {
  TempDir dir;
  const std::string board = testutil::ReadAll(Board(dir));
  testutil::WriteAll(dir / "l.txt", kList);
  const Result fromFile = Cli({"list", "b.pcb"}, dir.Path());
  ASSERT_EQ(fromFile.rc, 0) << fromFile.err;
  ASSERT_EQ(Cli({"rename", "b.pcb", "--repl", "l.txt", "--designators-only",
                 "-o", "want.pcb"},
                dir.Path())
                .rc,
            0);
  Limits in;
  in.input = board;
  Result r = Cli({"list", "/dev/stdin"}, dir.Path(), in);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, fromFile.out);

  const std::string fifo = dir / "board.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::ofstream(fifo, std::ios::binary) << board;
  });
  r = Cli({"rename", "board.fifo", "--repl", "l.txt", "--designators-only",
           "-o", "got.pcb"},
          dir.Path());
  writer.join();
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_TRUE(testutil::ReadAll(dir / "got.pcb") ==
              testutil::ReadAll(dir / "want.pcb"));

  const std::string command =
      "cd '" + dir.Path() + "' && LANG=C '" + KORVANE_CLI +
      "' check <(cat b.pcb) --repl l.txt --designators-only --tsv";
  FILE* pipe = ::popen(("bash -c \"" + command + "\"").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;)
    out.append(buf, n);
  EXPECT_EQ(::pclose(pipe), 0);
  EXPECT_NE(out.find("\tR1\tR100\t5\t0\t-\n"), std::string::npos) << out;

  // A stream has no name to make a result's from: -o is asked for, before
  // the stream is read.
  r = Cli({"rename", "board.fifo", "--repl", "l.txt", "--designators-only"},
          dir.Path());
  EXPECT_EQ(r.rc, 2);
  EXPECT_NE(r.err.find("\"board.fifo\" is read as a stream (a pipe, a "
                       "FIFO): name its result with -o"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(testutil::Exists(dir / "board.fifo_1"));
}

// What is no file says what it is: a folder, a socket, a path through a
// file; in Russian, where this system has no Russian words of its own,
// in the program's.
TEST(CliStreams, WhatCantBeReadSaysWhy) {
  TempDir dir;
  Board(dir);
  const std::string socketPath = dir / "s.sock";
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), addr.sun_path);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const struct {
    std::vector<std::string> args;
    std::string en, ru;
  } cases[] = {
      {{"list", "s.sock"},
       "korvane-cli: s.sock: can't be opened: it is a socket, not a file\n",
       "korvane-cli: s.sock: не удаётся открыть: это сокет, а не файл\n"},
      {{"check", "b.pcb", "--repl", "s.sock"},
       "korvane-cli: s.sock: can't be opened: it is a socket, not a file\n",
       "korvane-cli: s.sock: не удаётся открыть: это сокет, а не файл\n"},
      {{"list", "b.pcb/x.pcb"},
       "korvane-cli: b.pcb/x.pcb: can't be opened: Not a directory\n",
       "korvane-cli: b.pcb/x.pcb: не удаётся открыть: часть пути — файл, а не "
       "папка\n"},
      // A list that isn't there is said as a board that isn't there is.
      {{"rename", "b.pcb", "--repl", "none.txt"},
       "korvane-cli: none.txt: no such file\n",
       "korvane-cli: none.txt: такого файла нет\n"},
      {{"check", "b.pcb", "--repl", "."},
       "korvane-cli: .: can't be opened: Is a directory\n",
       "korvane-cli: .: не удаётся открыть: это папка\n"},
      {{"list", std::string(300, 'n') + ".pcb"},
       "korvane-cli: " + std::string(300, 'n') +
           ".pcb: can't be opened: File name too long\n",
       "korvane-cli: " + std::string(300, 'n') +
           ".pcb: не удаётся открыть: слишком длинное имя\n"},
  };
  for (const auto& c : cases) {
    Result r = Cli(c.args, dir.Path());
    EXPECT_EQ(r.rc, 1) << c.args[1];
    EXPECT_EQ(r.err, c.en);
    Limits ru;
    // A locale this machine doesn't have: the C library stays English.
    ru.locale = {{"LANG", "ru_XX.UTF-8"}};
    r = Cli(c.args, dir.Path(), ru);
    EXPECT_EQ(r.rc, 1) << c.args[1];
    EXPECT_EQ(r.err, c.ru);
  }
  ::close(fd);
}
// "-" as a board is standard input, as it is for a list, and is said so;
// never both at once, and a renamed copy of it needs a name.
TEST(CliStreams, ADashIsStandardInputForABoardToo) {
  TempDir dir;
  const std::string board = testutil::ReadAll(Board(dir));
  testutil::WriteAll(dir / "l.txt", kList);
  Limits in;
  in.input = board;
  Result r = Cli({"list", "-"}, dir.Path(), in);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out, Cli({"list", "b.pcb"}, dir.Path()).out);
  r = Cli({"check", "-", "--repl", "l.txt", "--designators-only"}, dir.Path(),
          in);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_EQ(r.out.rfind("standard input: ", 0), 0u) << r.out;
  r = Cli(
      {"rename", "-", "--repl", "l.txt", "--designators-only", "-o", "s.pcb"},
      dir.Path(), in);
  EXPECT_EQ(r.rc, 0) << r.err;
  EXPECT_NE(testutil::ReadAll(dir / "s.pcb").find("(compInst \"R100\""),
            std::string::npos);
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{
           {"list", "-", "--repl", "-"},
           {"rename", "-", "--repl", "l.txt", "--designators-only"}}) {
    r = Cli(args, dir.Path(), in);
    EXPECT_EQ(r.rc, 2) << testing::PrintToString(args);
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(testutil::Exists(dir / "-"));
}

// An endless stream is read only as far as it can be what it is named as:
// a board no further than its first bytes, a list no further than its first
// NUL, anything no further than a gigabyte. The file-size limit binds the
// spool too, so a reading that went on would fail as "File too large"
// instead of saying what the stream is.
TEST(CliStreams, AnEndlessStreamEndsWhereItCantBeWhatItIsNamedAs) {
  TempDir dir;
  Board(dir);
  testutil::WriteAll(dir / "l.txt", kList);
  const char* const notBoard = ": not a P-CAD ASCII file";
  const struct {
    std::vector<std::string> Args;
    const char* Says;
  } cases[] = {
      {{"list", "/dev/zero"}, notBoard},
      {{"list", "/dev/urandom"}, notBoard},
      {{"check", "/dev/zero", "--repl", "l.txt"}, notBoard},
      {{"rename", "/dev/zero", "--repl", "l.txt", "-o", "r.pcb"}, notBoard},
      {{"renumber", "/dev/zero"}, notBoard},
      {{"check", "b.pcb", "--repl", "/dev/zero"},
       "/dev/zero: holds a byte of code 0 at offset 0"},
      {{"rename", "b.pcb", "--repl", "/dev/urandom", "-o", "r.pcb"},
       "/dev/urandom: holds a byte of code 0 at offset"},
  };
  Limits small;
  small.fileSizeLimit = 16 << 20;
  for (const auto& c : cases) {
    const Result r = Cli(c.Args, dir.Path(), small);
    SCOPED_TRACE(testing::PrintToString(c.Args));
    EXPECT_EQ(r.rc, 1) << r.err;
    EXPECT_NE(r.err.find(c.Says), std::string::npos) << r.err;
    EXPECT_FALSE(testutil::Exists(dir / "r.pcb"));
  }
  // A list larger than the limit is refused before it is read.
  const std::string big = dir / "big.txt";
  testutil::WriteAll(big, kList);
  ASSERT_EQ(::truncate(big.c_str(), (1100LL << 20)), 0);
  Result r = Cli({"check", "b.pcb", "--repl", "big.txt"}, dir.Path(), small);
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.err,
            "korvane-cli: big.txt: is larger than 1 GiB, far more than any "
            "board, schematic or list: not read\n");
  // A stream that goes on looking like a board ends at the limit.
  const std::string fifo = dir / "endless.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::thread writer([&] {
    // The reader's end fails the write (EPIPE) without ending this process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    const int out = ::open(fifo.c_str(), O_WRONLY);
    const std::string lines = [] {
      std::string l;
      while (l.size() < 65536) l += "ACCEL_ASCII \"x.pcb\"\r\n";
      return l;
    }();
    // Until the reader goes: its end makes the write fail (EPIPE).
    while (::write(out, lines.data(), lines.size()) > 0) {
    }
    ::close(out);
  });
  r = Cli({"list", "endless.fifo"}, dir.Path());
  writer.join();
  EXPECT_EQ(r.rc, 1);
  EXPECT_NE(r.err.find("endless.fifo: is larger than 1 GiB"), std::string::npos)
      << r.err;
}

// A result named as a device or a pipe: said in plain words, and the
// device left as it was (a result takes its target's name, which would
// replace the device node).
TEST(CliStreams, AResultThatIsNoFile) {
  TempDir dir;
  const std::string board = Board(dir);
  testutil::WriteAll(dir / "l.txt", kList);
  ASSERT_EQ(::mkfifo((dir / "out.fifo").c_str(), 0600), 0);
  struct stat before {};
  ASSERT_EQ(::stat("/dev/null", &before), 0);
  for (const std::string& out : {std::string("/dev/null"), dir / "out.fifo"}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"rename", board, "--repl", dir / "l.txt",
                                   "--designators-only", "-o", out},
          std::vector<std::string>{"renumber", board, "-o", out, "--yes"}}) {
      const Result r = Cli(args);
      EXPECT_EQ(r.rc, 1) << out;
      EXPECT_NE(r.err.find(out + ": is no file but a device, a pipe or a "
                                 "socket"),
                std::string::npos)
          << r.err;
    }
  }
  struct stat after {};
  ASSERT_EQ(::stat("/dev/null", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(after.st_ino, before.st_ino);
}

#endif
