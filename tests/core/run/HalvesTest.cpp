// A block worked on in two halves gives what one pass over it gives: where
// it is split, how a failure of either half comes back, and the run of both
// halves here when no thread can be had.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "Error.h"
#include "TestUtil.h"
#include "run/Halves.h"

using namespace korvane;

namespace {

// The halves as they were worked on, each on its own.
struct TSeen {
  std::string Head, Tail, TailsFirst;
};

bool Split(std::string_view lines, size_t from, TSeen& seen) {
  return InTwoHalves(
      lines, from, [&](std::string_view head) { seen.Head = head; },
      [&](std::string_view head, std::string_view tail) {
        seen.TailsFirst = head;
        seen.Tail = tail;
      });
}

}  // namespace

TEST(Halves, SplitAfterTheLineBreakPastTheMiddle) {
  const struct {
    const char* Lines;
    size_t From;
    bool Split;
    const char* Head;
  } cases[] = {
      {"ab\ncd\nef\ngh\n", 0, true, "ab\ncd\nef\n"},  // middle at 6: "e"
      {"ab\r\ncd\r\nef\r\n", 0, true, "ab\r\ncd\r\n"},
      {"abcdef\ngh", 0, true, "abcdef\n"},
      {"ab\ncdefgh", 0, false, ""},         // no break past the middle
      {"abcdefgh\n", 0, false, ""},         // the only one is the last byte
      {"ab\ncd\nef\ngh\n", 13, false, ""},  // shorter than asked
      {"", 0, false, ""},
  };
  for (const auto& c : cases) {
    TSeen seen;
    SCOPED_TRACE(c.Lines);
    EXPECT_EQ(Split(c.Lines, c.From, seen), c.Split);
    EXPECT_EQ(seen.Head, c.Head);
    EXPECT_EQ(seen.TailsFirst, c.Head);
    if (c.Split) {
      EXPECT_EQ(seen.Head + seen.Tail, c.Lines);
    } else {
      EXPECT_EQ(seen.Tail, "");
    }
  }
}

TEST(Halves, AFailureOfEitherHalfComesBackOnceBothAreDone) {
  const std::string lines = "ab\ncd\nef\ngh\n";
  bool tailDone = false;
  EXPECT_THROW(
      InTwoHalves(
          lines, 0,
          [&](std::string_view) { throw Error(MsgId::StreamReadError); },
          [&](std::string_view, std::string_view) { tailDone = true; }),
      Error);
  EXPECT_TRUE(tailDone);  // joined, not left running
  EXPECT_THROW(InTwoHalves(
                   lines, 0, [&](std::string_view) {},
                   [&](std::string_view, std::string_view) {
                     throw Error(MsgId::StreamReadError);
                   }),
               Error);
  // Memory that runs out is the core's error, with its own words.
  try {
    InTwoHalves(
        lines, 0, [&](std::string_view) {},
        [&](std::string_view, std::string_view) { throw std::bad_alloc(); });
    ADD_FAILURE() << "nothing raised";
  } catch (const Error& e) {
    EXPECT_EQ(e.Id(), MsgId::OutOfMemory);
  }
}

#ifndef _WIN32
// A process of a user allowed one process at most can start no thread: the
// halves are worked on here, one after the other, with the same result.
TEST(Halves, NoThreadToBeHadRunsBothHalvesHere) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become nobody";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit one{1, 1};
    if (::setrlimit(RLIMIT_NPROC, &one) != 0 ||
        ::setgid(testutil::kNobody) != 0 || ::setuid(testutil::kNobody) != 0)
      ::_exit(10);
    try {
      std::thread([] {}).join();
      ::_exit(11);  // the limit doesn't hold: nothing would be shown
    } catch (const std::system_error&) {
    }
    std::string order;
    bool split = false;
    try {
      split = InTwoHalves(
          "ab\ncd\nef\ngh\n", 0,
          [&](std::string_view head) { order += "head:" + std::string(head); },
          [&](std::string_view, std::string_view tail) {
            order += "tail:" + std::string(tail);
          });
    } catch (...) {
      ::_exit(12);  // a thread that can't start escaped
    }
    ::_exit(split && order == "head:ab\ncd\nef\ntail:gh\n" ? 0 : 13);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "10: no limit set, 11: the thread started, 12: the failure escaped, "
         "13: the halves weren't both worked on in order";
}
#endif
