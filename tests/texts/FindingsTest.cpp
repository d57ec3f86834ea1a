// The findings' sentences both programs say: one renderer, each program
// naming its own ways of choosing a run.
#include <gtest/gtest.h>

#include "TinyBoards.h"
#include "run/Check.h"
#include "texts/Findings.h"

using namespace korvane;
using namespace korvane::texts;

namespace {

const TRunNames kOptions{"-d", "-l", "-a"};
const TRunNames kButtons{"«Только обозначения»", "«Обозначения и надписи»",
                         "«Все вхождения»"};

TPairCheck Colliding(size_t pins, size_t nets, size_t styles, size_t texts) {
  TPairCheck c;
  c.Old = "D1";
  c.New = "D11";
  c.Flags = cfCollides;
  c.ByPlace[size_t(TPlace::Designator)] = 1;
  c.ByPlace[size_t(TPlace::Pin)] = pins;
  c.ByPlace[size_t(TPlace::Net)] = nets;
  c.ByPlace[size_t(TPlace::Style)] = styles;
  c.ByPlace[size_t(TPlace::Text)] = texts;
  return c;
}

}  // namespace

// A net, a style or a library name is one object, whatever the number of
// places that name it; pins and texts are counted one by one.
TEST(Findings, ObjectsAreNamedApartFromTheirUses) {
  const struct {
    size_t pins, nets, styles, texts;
    TLanguage language;
    const char* said;
  } cases[] = {
      {1, 18, 0, 0, TLanguage::Russian, "1 вывод, цепь \"D1\" (18 соединений)"},
      {0, 0, 42, 0, TLanguage::Russian,
       "стиль площадок, переходов или текста \"D1\" (42 применения)"},
      {0, 1, 0, 2, TLanguage::Russian,
       "цепь \"D1\" (1 соединение), 2 свободных текста"},
      {2, 21, 0, 0, TLanguage::English, "2 pins, net \"D1\" (21 connections)"},
      {0, 0, 1, 0, TLanguage::English, "pad/via/text style \"D1\" (1 use)"},
  };
  for (const auto& t : cases) {
    const TPairCheck c = Colliding(t.pins, t.nets, t.styles, t.texts);
    EXPECT_EQ(Breakdown(c.ByPlace, c.Old, t.language), t.said);
  }
  // Places of several designators name no one object.
  TPlaceCounts many{};
  many[size_t(TPlace::Net)] = 18;
  many[size_t(TPlace::Pin)] = 2;
  EXPECT_EQ(BreakdownOfMany(many, TLanguage::Russian),
            "2 вывода, 18 соединений в цепях");
  EXPECT_EQ(BreakdownOfMany(many, TLanguage::English),
            "2 pins, 18 net connections");
}

// The same finding in the two programs differs only in the way a run is
// chosen.
TEST(Findings, EachProgramNamesItsOwnWayOfChoosingARun) {
  const TPairCheck c = Colliding(1, 18, 0, 0);
  EXPECT_EQ(Sentence(c, cfCollides, kOptions, TLanguage::English),
            "\"D1\" also stands in 19 other places: 1 pin, net \"D1\" (18 "
            "connections); the run of every place would rename them too. -d "
            "leaves them alone.");
  EXPECT_EQ(Sentence(c, cfCollides, kButtons, TLanguage::Russian),
            "\"D1\" стоит и в других местах (19 мест): 1 вывод, цепь \"D1\" "
            "(18 соединений); переименование всех мест изменило бы и их. "
            "«Только обозначения» оставит их как есть.");
  const TPairCheck lettered = Colliding(0, 0, 0, 1);
  const std::string s =
      Sentence(lettered, cfCollides, kButtons, TLanguage::Russian);
  EXPECT_NE(s.find("«Обозначения и надписи» переименует её"), std::string::npos)
      << s;
}

TEST(Findings, TheFlagsSentences) {
  const TFileCheck file = CheckText(
      kBoard, {{"R1", "R2"}, {"R9", "R 9"}, {"R1", "R3"}, {"C12", "C1\"2"}});
  const auto ru = [&](size_t pair) {
    return PairSentences(file.Pairs[pair], kButtons, TLanguage::Russian);
  };
  EXPECT_EQ(ru(0), std::vector<std::string>{
                       "После переименования обозначение \"R2\" носили бы 2 "
                       "компонента."});
  ASSERT_EQ(ru(1).size(), 2u);  // missing, badchar
  EXPECT_EQ(ru(1)[0], "Компонента \"R9\" нет; пара ничего не меняет.");
  EXPECT_EQ(ru(2), std::vector<std::string>{
                       "\"R1\" уже переименовывает пара выше, поэтому эта "
                       "пара ничего не меняет."});
  // A pair refused for a quote is not also told what the quote, a marker,
  // would make of the result: one sentence per finding.
  ASSERT_TRUE(file.Pairs[3].Flags & cfMarker);
  const auto refused = ru(3);  // missing, unsafe
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_NE(refused[1].find("отвергает список"), std::string::npos);
  for (const std::string& s : refused)
    EXPECT_EQ(s.find("метк"), std::string::npos) << s;
  const TFileCheck marked = CheckText(kBoard, {{"R1", "R1::"}});
  const auto told =
      PairSentences(marked.Pairs[0], kOptions, TLanguage::English);
  ASSERT_EQ(told.size(), 2u);  // marker, badchar
  EXPECT_NE(told[0].find("the run's marker"), std::string::npos);
}

// A designator spelt as a component's value is told as a value, not as
// "another text"; the rest of the other places still are.
TEST(Findings, ComponentValuesAreNamedAsValues) {
  const std::string board =
      "ACCEL_ASCII \"b.pcb\"\r\n(netlist \"n\"\r\n"
      "  (compInst \"R1\"\r\n    (compValue \"R1\")\r\n  )\r\n"
      "  (compInst \"R2\"\r\n    (compValue \"R1\")\r\n  )\r\n"
      "  (compInst \"Q1\"\r\n    (compHeight \"R1\")\r\n  )\r\n)\r\n";
  const TFileCheck file = CheckText(board, {{"R1", "R5"}});
  ASSERT_EQ(file.Pairs.size(), 1u);
  const TPairCheck& c = file.Pairs[0];
  EXPECT_EQ(c.ByPlace[size_t(TPlace::Other)], 3u);
  EXPECT_EQ(c.ByPlace[kComponentValues], 2u);
  const std::string en = Sentence(c, cfCollides, kButtons, TLanguage::English);
  const std::string ru = Sentence(c, cfCollides, kButtons, TLanguage::Russian);
  EXPECT_NE(en.find("2 component values, 1 other text"), std::string::npos)
      << en;
  EXPECT_NE(ru.find("2 номинала, 1 другой текст"), std::string::npos) << ru;
}

// The characters no designator may hold are named, each side by itself.
TEST(Findings, TheBadCharactersAreNamed) {
  const struct {
    const char *old, *now, *en, *ru;
  } cases[] = {
      {"R9", "R 9", "\"R 9\" holds a blank, which a designator may not hold.",
       "\"R 9\" содержит пробел, чего в обозначении быть не может."},
      {"R9", "R-9:1, 2",
       "\"R-9:1, 2\" holds a blank, a comma, a hyphen and a colon, which a "
       "designator may not hold.",
       "\"R-9:1, 2\" содержит пробел, запятую, дефис и двоеточие, чего в "
       "обозначении быть не может."},
      {"R\t9", "R9,",
       "\"R\\t9\" holds a TAB, which a designator may not hold. \"R9,\" "
       "holds a comma, which a designator may not hold.",
       "\"R\\t9\" содержит табуляцию, чего в обозначении быть не может. "
       "\"R9,\" содержит запятую, чего в обозначении быть не может."},
  };
  for (const auto& c : cases) {
    TPairCheck p;
    p.Old = c.old;
    p.New = c.now;
    p.Flags = cfBadChar;
    EXPECT_EQ(Sentence(p, cfBadChar, kButtons, TLanguage::English), c.en);
    EXPECT_EQ(Sentence(p, cfBadChar, kButtons, TLanguage::Russian), c.ru);
  }
}

TEST(Findings, TheReportOfARun) {
  const TFileCheck file = CheckText(kBoard, {{"D1", "D11"}, {"R1", "R5"}});
  EXPECT_EQ(RenamedReport(file, kAllPlaces, TLanguage::English),
            "2 designators renamed (4 places); other places changed: 1 net "
            "connection");
  EXPECT_EQ(RenamedReport(file, 0, TLanguage::Russian),
            "переименовано: 2 обозначения (4 места); другие места не "
            "изменены");
}
