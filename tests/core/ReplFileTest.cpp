/*
 * Checks how replacement lists are read from and written to text files, and what loading does to a
 * list and components already in memory. Each test writes a small file in its own folder, loads
 * it, and compares the pairs and the components' marks. A successful load replaces both the old
 * pairs and the old marks, while a failed one must leave both alone. Saving is checked by its
 * exact bytes and by loading the file again.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "Error.h"
#include "TestUtil.h"
#include "files/ReplFile.h"

using namespace korvane;
using testutil::TempDir;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the list into plain pairs, in order and with duplicates, so that gtest can compare and
// print it.
Pairs PairsOf(const TReplList& l) {
  Pairs out;
  for (int i = 0; i < l.Count(); ++i)
    out.emplace_back(l.Items(i).OldRefdes, l.Items(i).NewRefdes);
  return out;
}

}  // namespace

// A line is split at its first "=", so A=B=C gives A and B=C. An empty new side is kept as a pair,
// but a line with no "=" or nothing before it is skipped. Blanks and a byte order mark stay part
// of the designator. A NUL ends the whole text: R3 gets an empty new side and R5=R6 is never seen.
TEST(ReplFile, LineFormat) {
  TempDir dir;
  struct Case {
    std::string bytes;
    Pairs pairs;
  };
  const Case cases[] = {
      {"R1=R101\r\nR2=\r\n=R5\r\n", {{"R1", "R101"}, {"R2", ""}}},
      {"A=B=C", {{"A", "B=C"}}},
      {"X=", {{"X", ""}}},
      {" R1 = R2 \t\n", {{" R1 ", " R2 \t"}}},
      {"no pair\r\n\r\n=\r\nR3=R4",
       {{"R3", "R4"}}},  // last line without a break
      {"R1=R2\rR1=R3\nR1=R4", {{"R1", "R2"}, {"R1", "R3"}, {"R1", "R4"}}},
      {"", {}},
      {std::string("R1=R2\r\nR3=\0R4\r\nR5=R6", 20),
       {{"R1", "R2"}, {"R3", ""}}},
      {"\xEF\xBB\xBFR1=R2", {{"\xEF\xBB\xBFR1", "R2"}}},
  };
  int i = 0;
  for (const auto& c : cases) {
    std::string f = dir / ("l" + std::to_string(i++) + ".txt");
    testutil::WriteAll(f, c.bytes);
    TReplList repls;
    // This pair must be gone after each load, even that of the empty file, which shows that
    // loading replaces the list rather than adding to it.
    repls.Add(std::make_unique<TRepl>("OLD", "GONE"));
    TCompList comps;
    LoadReplList(f, repls, comps);
    EXPECT_EQ(PairsOf(repls), c.pairs) << testing::PrintToString(c.bytes);
  }
}

// All four components start out marked. R9 names none of them, and the second R1 line finds the
// first R1 component again, so a single mark is left.
TEST(ReplFile, LoadingMarksTheNamedComponentsOnly) {
  TempDir dir;
  testutil::WriteAll(dir / "l.txt", "R1=X\r\nR9=Y\r\nR1=Z\r\n");
  TCompList comps;
  for (const char* r : {"R1", "R1", "R2", "R3"})
    comps.Add(std::make_unique<TComp>(r, "", true));
  TReplList repls;
  LoadReplList(dir / "l.txt", repls, comps);
  EXPECT_TRUE(comps.Items(0).InRepl);
  EXPECT_FALSE(comps.Items(1).InRepl);  // only the first R1
  EXPECT_FALSE(comps.Items(2).InRepl);  // marks of the old list are gone
  EXPECT_FALSE(comps.Items(3).InRepl);
  EXPECT_EQ(PairsOf(repls), (Pairs{{"R1", "X"}, {"R9", "Y"}, {"R1", "Z"}}));
}

// Loading has to open and read the file before it clears anything, or a bad path would cost the
// user the current list.
TEST(ReplFile, AFailedLoadKeepsTheListAndTheMarks) {
  TempDir dir;
  testutil::MakeDir(dir / "folder.txt");
  testutil::WriteAll(dir / "locked.txt", "R1=Q\r\n");
  testutil::SetMode(dir / "locked.txt", 0);
  struct Case {
    std::string file, reason;  // the reason as POSIX gives it
  } cases[] = {{"missing.txt", "No such file or directory"},
               {"folder.txt", "Is a directory"},
               {"locked.txt", "Permission denied"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Windows has no such permission for its owner to lack.
    if (!testutil::kPosix && c.file == "locked.txt") continue;
    // Permissions bind only without root's privileges.
    const int rc = testutil::AsOrdinaryUser([&] {
      TCompList comps;
      comps.Add(std::make_unique<TComp>("R1", "", true));
      comps.Add(std::make_unique<TComp>("R2", "", false));
      TReplList repls;
      repls.Add(std::make_unique<TRepl>("R1", "R2"));
      const std::string error =
          coretest::ErrorOf([&] { LoadReplList(dir / c.file, repls, comps); });
      const std::string want = "Cannot open file \"" + (dir / c.file) + "\". ";
      const bool message = error.rfind(want, 0) == 0 &&
                           (!testutil::kPosix || error == want + c.reason);
      // The old pair and both marks, one set and one clear, must survive, so clearing or setting
      // them all would be noticed.
      const bool kept = repls.Count() == 1 &&
                        repls.Items(0).NewRefdes == "R2" &&
                        comps.Items(0).InRepl && !comps.Items(1).InRepl;
      // One bit for each question, so 3 means that both failed.
      return (message ? 0 : 1) | (kept ? 0 : 2);
    });
    EXPECT_EQ(rc, 0) << "1: wrong message, 2: list or marks changed";
  }
}

// Saving joins the two sides with "=" and escapes nothing. The pair A=B to C is therefore written
// as A=B=C and comes back as A to B=C, and =E is dropped on loading: six pairs saved, five read.
// An "=" in the new side does no harm, since only the first one splits.
TEST(ReplFile, SavedListsReadBackButForEqualsInOldAndEmptyOld) {
  TempDir dir;
  TReplList repls;
  for (auto [o, n] : Pairs{{"R1", "R2"},
                           {"R2", "R1"},
                           {" a b ", ""},
                           {"A=B", "C"},
                           {"", "E"},
                           {"X", "Y=Z"}})
    repls.Add(std::make_unique<TRepl>(o, n));
  SaveReplList(dir / "s.txt", repls);
  EXPECT_EQ(testutil::ReadAll(dir / "s.txt"),
            "R1=R2\r\nR2=R1\r\n a b =\r\nA=B=C\r\n=E\r\nX=Y=Z\r\n");
  TReplList back;
  TCompList comps;
  LoadReplList(dir / "s.txt", back, comps);
  EXPECT_EQ(PairsOf(back), (Pairs{{"R1", "R2"},
                                  {"R2", "R1"},
                                  {" a b ", ""},
                                  {"A", "B=C"},
                                  {"X", "Y=Z"}}));
}
