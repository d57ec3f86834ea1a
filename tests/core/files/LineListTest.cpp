/*
 * Checks how text is cut into lines, how lines are written and read back, and what a bad index
 * raises. The splitting table serves two functions at once: SetText must give the listed lines,
 * and JoinedText must give those same lines each ended by CR LF.
 */
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "Error.h"
#include "TestUtil.h"
#include "files/LineList.h"

using namespace korvane;

namespace {

std::vector<std::string> Split(const std::string& text) {
  TLineList l;
  l.SetText(text);
  return l.Lines;
}

}  // namespace

TEST(LineList, SplittingRules) {
  using V = std::vector<std::string>;
  struct Case {
    std::string text;
    V lines;
  };
  // Texts holding a NUL are built with an explicit length, as a plain literal would be cut at the
  // NUL.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
      {"a\r\n\r\n", {"a", ""}},
      {"\r\n", {""}},
      {"\n\n", {"", ""}},
      {"\r\r\n", {"", ""}},
      {std::string("ab\0cd\r\nef", 9), {"ab"}},  // the first NUL ends the text
      {std::string("\0x", 2), {}},
      {"\xEF\xBB\xBFx", {"\xEF\xBB\xBFx"}},  // no byte-order mark
      {" a \t", {" a \t"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Split(c.text), c.lines) << testing::PrintToString(c.text);
    // The joined text is what writing the lines would give.
    std::string joined;
    // The last line gets a break too, so "a\nb" becomes "a\r\nb\r\n".
    for (const auto& line : c.lines) joined += line + "\r\n";
    EXPECT_EQ(JoinedText(c.text), joined) << testing::PrintToString(c.text);
  }
}

TEST(LineList, WritesEveryLineWithCrLfAndReadsBack) {
  testutil::TempDir dir;
  TLineList l;
  l.SetText("one\ntwo\rthree");
  l.SaveToFile(dir / "f.txt");
  EXPECT_EQ(testutil::ReadAll(dir / "f.txt"), "one\r\ntwo\r\nthree\r\n");
  TLineList back;
  back.LoadFromFile(dir / "f.txt");
  EXPECT_EQ(back.Lines, l.Lines);

  TLineList empty;
  empty.SaveToFile(dir / "e.txt");
  EXPECT_EQ(testutil::ReadAll(dir / "e.txt"), "");
}

TEST(LineList, IndexOutOfBoundsUsesTheListMessage) {
  TLineList l;
  try {
    (void)l[0];
    // Reached only if the index on an empty list raised nothing.
    FAIL();
  } catch (const Error& e) {
    EXPECT_EQ(coretest::Msg(e.Message()),
              coretest::Msg(MsgId::ListIndexError, {"0"}));
  }
}
