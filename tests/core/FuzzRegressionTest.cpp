// Replays the fuzz targets' saved findings (tests/fuzz/regressions/) and the
// corpus boards through the same checks the fuzzers make.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "fuzz/FuzzChecks.h"

namespace {

using Check = std::string (*)(const uint8_t*, size_t);

// The checks take raw bytes with a length, so NULs in a saved input reach them intact. An empty
// string back means the check found nothing wrong; other text is the failure that gtest then
// prints.
std::string Replay(Check check, const std::string& bytes) {
  return check(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Plays each file of one target's folder through that target's check.
void ReplayFolder(const char* target, Check check) {
  const std::string dir = std::string(KORVANE_FUZZ_REGRESSIONS) + "/" + target;
  auto files = testutil::ListFolder(dir);
  // An empty folder counts as a failure: without this the loop would run zero times and a wrong
  // path would pass unnoticed.
  EXPECT_FALSE(files.empty()) << dir;
  for (const auto& f : files)
    EXPECT_EQ(Replay(check, testutil::ReadAll(dir + "/" + f)), "")
        << dir << "/" << f;
}

}  // namespace

TEST(FuzzRegressions, SavedFindingsStayFixed) {
  ReplayFolder("rename", fuzzchecks::CheckRename);
  ReplayFolder("reader", fuzzchecks::CheckReader);
  ReplayFolder("replfile", fuzzchecks::CheckReplFile);
  ReplayFolder("settings", fuzzchecks::CheckSettings);
  ReplayFolder("design", fuzzchecks::CheckDesign);
  ReplayFolder("syncpair", fuzzchecks::CheckSyncPair);
}

TEST(FuzzRegressions, CorpusFilesPassEveryCheck) {
  for (const auto& f : testutil::CorpusFiles(true)) {
    const std::string bytes = testutil::ReadAll(f);
    // This check gets a short text closed by 0xFF ahead of the board, while the next three take
    // the board's bytes alone.
    EXPECT_EQ(Replay(fuzzchecks::CheckReader, "R1\xFF" + bytes), "") << f;
    EXPECT_EQ(Replay(fuzzchecks::CheckReplFile, bytes), "") << f;
    EXPECT_EQ(Replay(fuzzchecks::CheckSettings, bytes), "") << f;
    EXPECT_EQ(Replay(fuzzchecks::CheckDesign, bytes), "") << f;
  }
  // The renaming check runs the plain passes: one board is enough here.
  const std::string board =
      testutil::ReadAll(testutil::CorpusDir() + "/xmde0__sock_1811.pcb");
  // Six texts, each closed by 0xFF, follow two leading bytes, 26 bytes before the board. The
  // literal is split because a hex escape takes every hex digit after it: "\x03C16" would be read
  // as one escape.
  EXPECT_EQ(Replay(fuzzchecks::CheckRename, std::string("\x01\x03"
                                                        "C16\xFF"
                                                        "C14\xFF"
                                                        "C14\xFF"
                                                        "C16\xFF"
                                                        "X4\xFF"
                                                        "X4::\xFF",
                                                        26) +
                                                board),
            "");
}
