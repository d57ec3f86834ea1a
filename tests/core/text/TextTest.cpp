#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "Error.h"
#include "TestUtil.h"
#include "files/Paths.h"
#include "text/Language.h"
#include "text/NameIndex.h"
#include "text/Text.h"

using namespace korvane;

TEST(Text, SearchIsExactAndFindsNothingForEmptyTexts) {
  EXPECT_EQ(Pos("R1", "xR1R1"), 1u);
  EXPECT_EQ(Pos("r1", "R1"), npos);
  EXPECT_EQ(Pos("", "abc"), npos);
  EXPECT_EQ(Pos("a", ""), npos);
  EXPECT_EQ(Pos("abc", "ab"), npos);
  EXPECT_EQ(Pos("\"R1\"", "\"R1::\" \"R1\""), 7u);
}

TEST(Text, ReplaceAllScansLeftToRightWithoutOverlapOrRescan) {
  struct Case {
    const char *text, *from, *to, *want;
  };
  const Case cases[] = {
      {"aaaa", "aa", "b", "bb"},
      {"aaa", "aa", "b", "ba"},
      {"\"R1\"R1\"", "\"R1\"", "\"R1::\"", "\"R1::\"R1\""},
      {"xx", "x", "xx", "xxxx"},  // inserted text is not searched again
      {"abc", "", "z", "abc"},
      {"", "a", "b", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.want) << c.text;
}

TEST(Text, TrimRemovesCodesUpTo32AtBothEnds) {
  EXPECT_EQ(Trim(std::string("\x01 \t a b \r\n\x00", 11)), "a b");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trim("\xA0x\xA0"), "\xA0x\xA0");
}

TEST(Text, PathParts) {
  EXPECT_EQ(WinNamePart("C:\\Boards\\main.pcb"), "main.pcb");
  EXPECT_EQ(WinNamePart("D:main.pcb"), "main.pcb");
  EXPECT_EQ(WinNamePart("C:/x/main.pcb"), "/x/main.pcb");
  EXPECT_EQ(WinNamePart("main.pcb"), "main.pcb");
  EXPECT_EQ(FolderPart("/a/b/c.pcb"), "/a/b/");
  EXPECT_EQ(NamePart("/a/b/c.pcb"), "c.pcb");
  // A backslash separates folders on Windows only; a colon never does.
  EXPECT_EQ(NamePart("a\\b:c"), testutil::kPosix ? "a\\b:c" : "b:c");
  EXPECT_EQ(FolderPart("c.pcb"), "");
}

#ifndef _WIN32
TEST(Text, ExpandFileNameFoldsDotsAgainstTheCurrentFolder) {
  EXPECT_EQ(ExpandFileName("/a/./b/../c"), "/a/c");
  EXPECT_EQ(ExpandFileName("/a//b/"), "/a/b/");
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(ExpandFileName("x.pcb"), std::string(cwd) + "/x.pcb");
  EXPECT_EQ(ExpandFileName("/../a/../../b"), "/b");
}
#else
SKIPPED_ON_WINDOWS(Text, ExpandFileNameFoldsDotsAgainstTheCurrentFolder,
                   "POSIX paths; WindowsTest has Windows' own")
#endif

#ifndef _WIN32
TEST(Text, ExpandFileNameKeepsDotDotAfterALink) {
  testutil::TempDir dir;
  ::mkdir((dir / "real").c_str(), 0755);
  ::mkdir((dir / "real/deep").c_str(), 0755);
  ASSERT_EQ(::symlink((dir / "real/deep").c_str(), (dir / "link").c_str()), 0);
  // The link's ".." is the target's parent; a plain folder's is folded.
  EXPECT_EQ(ExpandFileName(dir / "link/../x"), dir / "link/../x");
  EXPECT_EQ(ExpandFileName(dir / "link/../../x"), dir / "link/../../x");
  EXPECT_EQ(ExpandFileName(dir / "real/deep/../x"), dir / "real/x");
  EXPECT_EQ(ExpandFileName(dir / "real/./../link/../x"), dir / "link/../x");
}
#else
SKIPPED_ON_WINDOWS(Text, ExpandFileNameKeepsDotDotAfterALink,
                   "symbolic links need privileges on Windows")
#endif

// Designators in the order people read them.
TEST(Text, NaturalOrder) {
  const std::vector<std::string> sorted = {"",
                                           "1",
                                           "2",
                                           "10",
                                           "011",
                                           "C1",
                                           "R",
                                           "R1",
                                           "R01",
                                           "R2",
                                           "R2a",
                                           "R10",
                                           "R10.1",
                                           "R10.2",
                                           "X",
                                           "\xC0"
                                           "1"};  // a Cyrillic letter last
  for (size_t i = 0; i < sorted.size(); ++i)
    for (size_t j = 0; j < sorted.size(); ++j)
      EXPECT_EQ(NaturalLess(sorted[i], sorted[j]), i < j)
          << sorted[i] << " " << sorted[j];
}

// Russian for the Russian language in either system's spelling; English for
// every other locale, a language whose code begins "ru" among them.
TEST(Text, LanguageOfALocale) {
  const struct {
    const char* locale;
    TLanguage language;
  } cases[] = {
      {"ru", TLanguage::Russian},          {"ru_RU.UTF-8", TLanguage::Russian},
      {"ru_UA", TLanguage::Russian},       {"ru-RU", TLanguage::Russian},
      {"RU_ru", TLanguage::Russian},       {"ru@latin", TLanguage::Russian},
      {"ru.KOI8-R", TLanguage::Russian},   {"", TLanguage::English},
      {"r", TLanguage::English},           {"C", TLanguage::English},
      {"POSIX", TLanguage::English},       {"C.UTF-8", TLanguage::English},
      {"en_US.UTF-8", TLanguage::English}, {"rue_UA", TLanguage::English},
      {"uk_UA", TLanguage::English},       {"be-BY", TLanguage::English},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

// KORVANE_LANG, then the window's setting, then the locale: the first that
// names a language (ru, en, any case, blanks around) chooses; auto is the
// locale's; anything else is passed over.
TEST(Text, TheLanguageChosen) {
  const TLanguage en = TLanguage::English, ru = TLanguage::Russian;
  const struct {
    const char *variable, *setting, *locale;
    TLanguage language;
  } cases[] = {
      {"", "", "ru_RU.UTF-8", ru},   {"", "", "C", en},
      {"", "en", "ru_RU.UTF-8", en}, {"", "ru", "C", ru},
      {"", " Ru\t", "C", ru},        {"", "auto", "ru_RU", ru},
      {"", "russian", "C", en},      {"en", "ru", "ru_RU", en},
      {"RU", "en", "C", ru},         {"auto", "ru", "C", en},
      {"auto", "en", "ru-RU", ru},   {"de", "ru", "C", ru},
      {"ru_RU", "", "C", en},        {"", "", "", en},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChosenLanguage(c.variable, c.setting, c.locale), c.language)
        << c.variable << "|" << c.setting << "|" << c.locale;
}

// Names over a few letters and lengths 0 to 20 share ends, lengths and
// hashes' bits often; every name added is found with the number of its
// first adding, and no other text is, whether the table grew step by step
// or had its room at once.
TEST(NameIndex, FindsExactlyTheNamesAddedByFirstNumber) {
  std::mt19937 rng(35);
  auto name = [&] {
    std::string s(rng() % 21, ' ');
    for (char& c : s) c = "R1:\"\0"[rng() % 5];
    return s;
  };
  for (int round = 0; round < 40; ++round) {
    const size_t count = rng() % 3000;
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back(name());
    std::unordered_map<std::string, uint32_t> want;
    TNameIndex index;
    if (round % 2) index.Reserve(count);
    for (const std::string& n : names) {
      const uint32_t number = index.Add(n);
      want.emplace(n, static_cast<uint32_t>(want.size()));
      ASSERT_EQ(number, want.at(n));
    }
    EXPECT_EQ(index.Count(), want.size());
    for (const auto& [n, number] : want) ASSERT_EQ(index.Find(n), number);
    for (int i = 0; i < 3000; ++i) {
      const std::string s = name();
      const auto it = want.find(s);
      ASSERT_EQ(index.Find(s),
                it == want.end() ? TNameIndex::kNone : it->second)
          << s;
    }
  }
  EXPECT_EQ(TNameIndex().Find(""), TNameIndex::kNone);
}

// The option a person meant: the one that begins with what was typed, else
// the one nearest within two edits; none where two are as near.
TEST(Text, NearestName) {
  const std::vector<std::string> options = {
      "--repl",           "-o",       "--suffix",
      "--keep-path",      "--places", "--designators-only",
      "--with-lettering", "--allow",  "--yes"};
  const struct {
    const char* Typed;
    const char* Meant;
  } cases[] = {
      {"--rep", "--repl"},
      {"--repl=l.txt", "--repl"},
      {"-y", "--yes"},
      {"--yse", "--yes"},
      {"--desigantors-only", "--designators-only"},
      {"--sufix", "--suffix"},
      {"--keep", "--keep-path"},
      {"--tsv", ""},
      {"--p", "--places"},
      {"--", ""},
      {"-b.pcb", ""},
      {"--wiht-lettering", "--with-lettering"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NearestName(c.Typed, options), c.Meant) << c.Typed;
  // Two as near: none.
  EXPECT_EQ(NearestName("--ab", {"--abc", "--abd"}), "");
  EXPECT_EQ(NearestName("--xbc", {"--abc", "--xbd"}), "");
}
