// Where a quoted text stands: designator places, the kinds of the others,
// the library's lines.
#include <gtest/gtest.h>

#include <random>

#include "BoardGen.h"
#include "CoreTestUtil.h"
#include "Reference.h"
#include "TestUtil.h"
#include "TinyBoards.h"
#include "board/BoardReader.h"
#include "board/Places.h"
#include "run/Check.h"
#include "run/CheckIndex.h"
#include "run/Rename.h"

using namespace korvane;

TEST(Places, RulesOfDesignatorPlacesAndKinds) {
  // The place of the quoted text that starts at the marked quote "^".
  const struct {
    std::string line;
    TPlace want;
  } cases[] = {
      {"(compInst ^\"R1\"", TPlace::Designator},
      {"(node ^\"R1\" \"2\")", TPlace::Designator},
      {"(node \"R1\" ^\"2\")", TPlace::Pin},
      {"(pattern (patternRef \"P\") (refDesRef ^\"R1\") (pt 1 2)",
       TPlace::Designator},
      {"(node\t^\"R1\"", TPlace::Designator},
      {"(node \t ^\"R1\"", TPlace::Designator},
      {"(node^\"R1\"", TPlace::Other},   // no blank
      {"(Node ^\"R1\"", TPlace::Other},  // words are case-sensitive
      {"(xnode ^\"R1\"", TPlace::Other},
      {"(compInstX ^\"R1\"", TPlace::Other},
      {"(attr \"RefDes\" ^\"R1\" (pt 0 0)", TPlace::Designator},
      {"(attr\t\"RefDes\"  ^\"R1\"", TPlace::Designator},
      {"(attr ^\"RefDes\" \"R1\"", TPlace::Attribute},
      {"(attr \"refdes\" ^\"R1\"", TPlace::Attribute},
      {"(attr \"Value\" ^\"R1\"", TPlace::Attribute},
      {"(attr \"RefDes\"^\"R1\"", TPlace::Attribute},
      {"(net ^\"R1\"", TPlace::Net},
      {"(wire (line (pt 1 2) (width 10.0) (netNameRef ^\"C1\") )", TPlace::Net},
      {"(pad (padNum 1) (padStyleRef ^\"R10\") (pt 0.0 0.0) )", TPlace::Style},
      {"(padStyleDef ^\"R10\"", TPlace::Style},
      {"(originalName ^\"R1\")", TPlace::Library},
      {"(symbol (symbolRef ^\"X1\") (refDesRef \"X1\")", TPlace::Library},
      {"(compPin \"11\" (pinName ^\"D1\") (partNum 1)", TPlace::Pin},
      {"(compPin ^\"11\" (pinName \"D1\")", TPlace::Pin},
      {"(pinName (text (pt 1080.0 -700.0) ^\"D1\" (textStyleRef \"S\")",
       TPlace::Pin},
      {"^\"R1\"", TPlace::Other},
      {"(attr\"RefDes\" ^\"R1\")", TPlace::Attribute},  // no blank after attr
      {"(refDesRef^\"R1\")", TPlace::Other},            // not a library name
      {"(compInst^\"R1\"", TPlace::Other},
      {"(text (pt 10 20) ^\"C20\" (textStyleRef \"S\") (justify Center) )",
       TPlace::Text},
      {"  (text\t(pt 1 2) ^\"R1\")", TPlace::Text},
      {"(text (pt 1 2) \"x\" (textStyleRef ^\"R1\"))", TPlace::Style},
      {"(attr \"Value\" \"1k\" (text ^\"R1\"))", TPlace::Attribute},
  };
  for (const auto& c : cases) {
    const size_t mark = c.line.find('^');
    const std::string line = c.line.substr(0, mark) + c.line.substr(mark + 1);
    EXPECT_EQ(PlaceOf(line, mark), c.want) << c.line;
    EXPECT_EQ(IsDesignatorPlace(line, mark), c.want == TPlace::Designator)
        << c.line;
  }
}

// Whether a block's second half starts in the library, read from the end of
// its first half, equals the state of a tracker given every line in turn:
// random texts of blocks opening and closing at line starts and elsewhere,
// with every kind of line break.
TEST(Places, TheLibraryStateAfterAnyText) {
  const std::string pieces[] = {"(library \"L\"",
                                "(pcbDesign \"x\"",
                                ")",
                                "  (pad 1)",
                                "(library",
                                "(libraryX",
                                "\"t\"",
                                " ",
                                "(",
                                "x",
                                "\r\n",
                                "\n",
                                "\r",
                                ""};
  std::mt19937 random(20261218);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const size_t n = random() % 40;
    for (size_t i = 0; i < n; ++i) text += pieces[random() % std::size(pieces)];
    for (const bool before : {false, true}) {
      TLibraryTracker plain(before);
      for (const auto& line : reference::LinesWithBreaks(text))
        plain.Line(line.text);
      EXPECT_EQ(TLibraryTracker::After(text, before), plain.In())
          << testing::PrintToString(text) << " " << before;
    }
  }
}

// The words a run of chosen places is named by, as a person types them.
TEST(Places, TheWordsOfKinds) {
  const struct {
    std::vector<std::string> words;
    std::optional<TPlaceSet> set;
    std::string unknown;
  } cases[] = {
      {{"nets"}, PlaceBit(TPlace::Net), ""},
      {{"pins", "texts"}, PlaceBit(TPlace::Pin) | PlaceBit(TPlace::Text), ""},
      {{"designators", "names", "attributes", "styles", "other"},
       PlaceBit(TPlace::Designator) | PlaceBit(TPlace::Library) |
           PlaceBit(TPlace::Attribute) | PlaceBit(TPlace::Style) |
           PlaceBit(TPlace::Other),
       ""},
      {{"all"}, kAllPlaces, ""},
      {{"nets", "bogus"}, std::nullopt, "bogus"},
      {{"Nets"}, std::nullopt, "Nets"},
      {{"net"}, std::nullopt, "net"},
  };
  for (const auto& c : cases) {
    std::string unknown;
    EXPECT_EQ(PlacesNamed(c.words, unknown), c.set)
        << testing::PrintToString(c.words);
    EXPECT_EQ(unknown, c.unknown);
  }
}
