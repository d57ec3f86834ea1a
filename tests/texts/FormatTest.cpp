// The one formatter, and the window's error display.
#include <gtest/gtest.h>

#include "texts/Say.h"
#include "texts/Window.h"

using namespace korvane::texts;

TEST(Format, ArgumentsWhereThePatternPlacesThem) {
  EXPECT_EQ(Format("List index out of bounds ({1})", {"0"}),
            "List index out of bounds (0)");
  EXPECT_EQ(Format("a {1} b {2}", {"1"}), "a 1 b ");
  EXPECT_EQ(Format("{2} before {1}, {1} again", {"x", "y"}),
            "y before x, x again");
  // Arguments are inserted as they are: a brace in one is no placeholder.
  EXPECT_EQ(Format("\"{1}\"", {"{2}%s"}), "\"{2}%s\"");
  EXPECT_EQ(Format("{0} {x} {", {"a"}), "{0} {x} {");
}

TEST(Format, TheDisplayEndsASentence) {
  // The display adds a full stop after any last byte above '.'.
  EXPECT_EQ(DisplayText("Unable to write to /x/y.ini"),
            "Unable to write to /x/y.ini.");
  EXPECT_EQ(DisplayText("Stream write error"), "Stream write error.");
  EXPECT_EQ(DisplayText("[R3]\t[]"), "[R3]\t[].");
  EXPECT_EQ(DisplayText("Файл \"x\" не ASCII PCB."),
            "Файл \"x\" не ASCII PCB.");
  EXPECT_EQ(DisplayText("ends in a quote \""), "ends in a quote \"");
  EXPECT_EQ(DisplayText("(0)"), "(0)");
  EXPECT_EQ(DisplayText("да"), "да.");
  EXPECT_EQ(DisplayText(""), "");
}
