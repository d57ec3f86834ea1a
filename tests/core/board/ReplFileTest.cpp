#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "Error.h"
#include "TestUtil.h"
#include "board/ReplFile.h"
#include "text/Cp1251.h"

using namespace korvane;
using testutil::TempDir;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsIn(const TReplList& l) {
  Pairs out;
  for (int i = 0; i < l.Count(); ++i)
    out.emplace_back(l.Items(i).OldRefdes, l.Items(i).NewRefdes);
  return out;
}

}  // namespace

TEST(ReplFile, LineFormat) {
  TempDir dir;
  struct Case {
    std::string bytes;
    Pairs pairs;
    std::vector<size_t> skipped;  // lines that hold no pair, blanks aside
  };
  const Case cases[] = {
      {"R1=R101\r\nR2=\r\n=R5\r\n", {{"R1", "R101"}, {"R2", ""}}, {3}},
      {"A=B=C", {{"A", "B=C"}}, {}},
      {"X=", {{"X", ""}}, {}},
      {" R1 = R2 \t\n", {{" R1 ", " R2 \t"}}, {}},
      {"no pair\r\n\r\n=\r\nR3=R4",
       {{"R3", "R4"}},
       {1, 3}},  // last line without a break
      {"R1=R2\rR1=R3\nR1=R4", {{"R1", "R2"}, {"R1", "R3"}, {"R1", "R4"}}, {}},
      {"", {}, {}},
  };
  int i = 0;
  for (const auto& c : cases) {
    std::string f = dir / ("l" + std::to_string(i++) + ".txt");
    testutil::WriteAll(f, c.bytes);
    TReplList repls;
    repls.Add(std::make_unique<TRepl>("OLD", "GONE"));
    TCompList comps;
    EXPECT_EQ(LoadReplList(f, repls, comps).Skipped, c.skipped)
        << testing::PrintToString(c.bytes);
    EXPECT_EQ(PairsIn(repls), c.pairs) << testing::PrintToString(c.bytes);
  }
}

// A line whose first character past blanks is "#" or ";" is a comment: no
// pair, and not a line that holds none either; "#" or ";" further on is
// part of a designator as before.
TEST(ReplFile, CommentLines) {
  struct Case {
    std::string bytes;
    Pairs pairs;
    std::vector<size_t> comments, skipped;
  };
  const Case cases[] = {
      {"# R1=R2 old idea\r\nR3=R4\r\n", {{"R3", "R4"}}, {1}, {}},
      {"  ; C1=C9\r\n\t# x\r\n", {}, {1, 2}, {}},
      {"R1=R#2\r\nR;1=R5\r\n", {{"R1", "R#2"}, {"R;1", "R5"}}, {}, {}},
      {"#\r\nno pair\r\n;\r\n", {}, {1, 3}, {2}},
      {"=R5 # not a comment\r\n", {}, {}, {1}},
  };
  for (const auto& c : cases) {
    TReplList repls;
    TCompList comps;
    const TListReading r = LoadReplText(c.bytes, repls, comps);
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(PairsIn(repls), c.pairs);
    EXPECT_EQ(r.Comments, c.comments);
    EXPECT_EQ(r.Skipped, c.skipped);
  }
}

// Lists as editors save them: Windows-1251 as always, UTF-8 with or
// without its mark, UTF-16 with its mark; all read into Windows-1251.
TEST(ReplFile, ListsInUtf8AndUtf16) {
  const std::string cyrEs = "\xD1";  // "С" in Windows-1251
  auto utf16 = [](const std::u16string& s, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t c : s) {
      const char lo = static_cast<char>(c & 0xFF),
                 hi = static_cast<char>(c >> 8);
      out += little ? std::string{lo, hi} : std::string{hi, lo};
    }
    return out;
  };
  const struct {
    const char* what;
    std::string bytes;
    Pairs pairs;
  } cases[] = {
      {"Windows-1251", "C1=" + cyrEs + "101\r\n", {{"C1", cyrEs + "101"}}},
      {"UTF-8",
       "C1=\xD0\xA1"
       "101\r\n",
       {{"C1", cyrEs + "101"}}},
      {"UTF-8 with its mark", "\xEF\xBB\xBFR1=R2", {{"R1", "R2"}}},
      {"UTF-8, ASCII only", "R1=R2\n", {{"R1", "R2"}}},
      {"UTF-16LE",
       utf16(u"C1=\u0421"
             "101\r\nR1=R2",
             true),
       {{"C1", cyrEs + "101"}, {"R1", "R2"}}},
      {"UTF-16BE",
       utf16(u"\u0414\u04141=R2\n", false),
       {{"\xC4\xC4"
         "1",
         "R2"}}},
  };
  for (const auto& c : cases) {
    TReplList repls;
    TCompList comps;
    LoadReplText(c.bytes, repls, comps);
    EXPECT_EQ(PairsIn(repls), c.pairs) << c.what;
  }

  // A character Windows-1251 lacks refuses the list, naming its line; the
  // list stays as it was.
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("OLD", "KEPT"));
  TCompList comps;
  for (const std::string& bytes :
       {std::string("R1=R2\r\nR3=\xCE\xA9"
                    "1\r\n"),  // UTF-8 omega
        utf16(u"R1=R2\rR3=\u03A9"
              "1",
              true),                               // the same
        utf16(u"R1=R2\nR3=\U0001F600", false)}) {  // beyond BMP
    const std::string e =
        coretest::ErrorOf([&] { LoadReplText(bytes, repls, comps); });
    // Line 2, a character U+...: the message's data up to the number.
    const std::string head =
        coretest::Msg(MsgId::ListCharNotCp1251, {"2", "U+"});
    EXPECT_EQ(e.rfind(head.substr(0, head.size() - 1), 0), 0u) << e;
  }
  EXPECT_EQ(PairsIn(repls), (Pairs{{"OLD", "KEPT"}}));

  // A surrogate pair is one character beyond the BMP, named as such (its
  // low bits alone would read as a Cyrillic letter); a list that ends half
  // way through a character says so. Neither changes the list.
  const struct {
    std::string bytes, says;
  } broken[] = {
      {utf16(u"R1=\U00010410", true),
       coretest::Msg(MsgId::ListCharNotCp1251, {"1", "U+10410"})},
      {std::string("\xFF\xFE"
                   "R\0"
                   "1\0"
                   "=\0"
                   "R\0"
                   "2\0"
                   "3",
                   13),
       coretest::Msg(MsgId::ListNotUtf16, {"1"})},
  };
  for (const auto& b : broken) {
    const std::string e =
        coretest::ErrorOf([&] { LoadReplText(b.bytes, repls, comps); });
    EXPECT_EQ(e, b.says);
    EXPECT_EQ(PairsIn(repls), (Pairs{{"OLD", "KEPT"}}));
  }
}

// Windows-1251 texts with Cyrillic letters are practically never valid
// UTF-8, so they keep being read byte for byte: every corpus file (which
// holds "©" and other such bytes), and Russian lists.
TEST(ReplFile, Cp1251TextIsNotTakenForUtf8) {
  std::vector<std::string> samples = {
      "\xC4\xC4"
      "1=\xC4\xC4"
      "10\r\nR1=\xD0"
      "1\r\n",
      "\xD0\xE5\xE7\xE8\xF1\xF2\xEE\xF0 \xEA\xEE\xED\xE4\xE5\xED\xF1"
      "\xE0\xF2\xEE\xF0 \xAB\xEA\xE0\xE2\xFB\xF7\xEA\xE8\xBB",
  };
  // Every Russian letter, upper and lower case, before a digit, a blank,
  // "=" and a line break.
  for (int b = 0xC0; b <= 0xFF; ++b)
    for (const char* next : {"1", " ", "=", "\r\n"})
      samples.push_back(std::string(1, static_cast<char>(b)) + next);
  for (const std::string& s : samples) {
    EXPECT_FALSE(IsUtf8WithMultibyte(s)) << s.substr(0, 60);
    EXPECT_EQ(ListTextAsCp1251(s, "x"), s);
  }
  // Real designs hold every letter in Windows-1251; given as a list, each
  // is refused for what it is.
  for (const std::string& path : testutil::CorpusFiles(true)) {
    const std::string s = testutil::ReadAll(path);
    EXPECT_FALSE(IsUtf8WithMultibyte(s)) << path;
    try {
      ListTextAsCp1251(s, "x");
      ADD_FAILURE() << path;
    } catch (const Error& e) {
      EXPECT_EQ(e.Id(), MsgId::ListIsDesign) << path;
    }
  }
}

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
  EXPECT_EQ(PairsIn(repls), (Pairs{{"R1", "X"}, {"R9", "Y"}, {"R1", "Z"}}));
}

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
      const std::string want =
          coretest::Msg(MsgId::CannotOpenFile, {dir / c.file, c.reason});
      // Windows words its reasons its own way.
      const bool message =
          testutil::kPosix
              ? error == want
              : error.rfind(want.substr(0, want.rfind('|') + 1), 0) == 0;
      const bool kept = repls.Count() == 1 &&
                        repls.Items(0).NewRefdes == "R2" &&
                        comps.Items(0).InRepl && !comps.Items(1).InRepl;
      return (message ? 0 : 1) | (kept ? 0 : 2);
    });
    EXPECT_EQ(rc, 0) << "1: wrong message, 2: list or marks changed";
  }
}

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
  EXPECT_EQ(PairsIn(back), (Pairs{{"R1", "R2"},
                                  {"R2", "R1"},
                                  {" a b ", ""},
                                  {"A", "B=C"},
                                  {"X", "Y=Z"}}));
}
