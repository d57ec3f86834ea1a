/*
 * Converts between the Cyrillic code page and UTF-8 both ways: defined bytes survive the round
 * trip, and text that doesn't fit yields nullopt, not a substitute.
 */
#include <gtest/gtest.h>

#include "text/Cp1251.h"

using namespace korvane;

TEST(Cp1251, EveryDefinedByteRoundTrips) {
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Cp1251ToUtf8(byte);
    // The code page's one undefined byte decodes to U+FFFD, so there is no way back to test.
    if (b == 0x98) {
      EXPECT_EQ(utf8, "\xEF\xBF\xBD");
      continue;
    }
    EXPECT_EQ(Utf8ToCp1251(utf8), byte) << b;
  }
}

TEST(Cp1251, KnownCharacters) {
  EXPECT_EQ(Cp1251ToUtf8("\xCF\xCA\xCD_1"), "ПКН_1");
  EXPECT_EQ(Cp1251ToUtf8("\xA9"), "©");
  EXPECT_EQ(Utf8ToCp1251("Ёё№"), std::string("\xA8\xB8\xB9"));
  EXPECT_EQ(Utf8ToCp1251("R1"), std::string("R1"));
}

TEST(Cp1251, CharactersTheCodePageCantHoldAreRefused) {
  EXPECT_EQ(Utf8ToCp1251("日本"), std::nullopt);
  // One character that doesn't fit refuses the whole text, R included.
  EXPECT_EQ(Utf8ToCp1251("R\xC3\xA9"), std::nullopt);  // é
  EXPECT_EQ(Utf8ToCp1251("\xFF"), std::nullopt);       // not UTF-8
  EXPECT_EQ(Utf8ToCp1251("\xC1\x81"), std::nullopt);   // overlong
  // U+20AD, right after the euro's U+20AC.
  EXPECT_FALSE(IsCp1251Char(U'€' + 1));
  EXPECT_TRUE(IsCp1251Char(U'€'));
  EXPECT_TRUE(IsCp1251Char(U'Ж'));
}
