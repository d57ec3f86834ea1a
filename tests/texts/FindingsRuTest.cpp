// The window's sentences of the findings, in Russian.
#include <gtest/gtest.h>

#include "TinyBoards.h"
#include "run/Check.h"
#include "texts/FindingsRu.h"

using namespace korvane;
using namespace korvane::texts;

TEST(Check, TheWindowsSentences) {
  const TFileCheck file = CheckText(
      kBoard, {{"D1", "D11"}, {"R1", "R2"}, {"R9", "R 9"}, {"R1", "R3"}});
  EXPECT_EQ(PairAdviceRu(file.Pairs[0]),
            std::vector<std::string>{
                "\"D1\" стоит ещё в 1 месте (цепи: 1). Замена изменит и их."});
  EXPECT_EQ(PairAdviceRu(file.Pairs[1]),
            std::vector<std::string>{
                "После замены обозначение \"R2\" получат 2 компонента."});
  EXPECT_EQ(PairAdviceRu(file.Pairs[2]).size(), 2u);  // missing, badchar
  EXPECT_EQ(PairAdviceRu(file.Pairs[2])[0],
            "Компонента \"R9\" нет в файле; пара ничего не изменит.");

  // The question names five pairs and counts the rest.
  TPairCheck c;
  c.Old = "D1";
  c.New = "D11";
  c.ByPlace[size_t(TPlace::Pin)] = 1;
  c.ByPlace[size_t(TPlace::Net)] = 18;
  const std::vector<const TPairCheck*> seven(7, &c);
  const std::string q = CollidesQuestionRu(seven);
  EXPECT_NE(q.find("D1 → D11: ещё 19 (выводы: 1, цепи: 18)"),
            std::string::npos);
  EXPECT_NE(q.find("и ещё 2"), std::string::npos);
  size_t named = 0;
  for (size_t at = q.find("D1 → "); at != std::string::npos;
       at = q.find("D1 → ", at + 1))
    ++named;
  EXPECT_EQ(named, 5u);
  for (const char* answer :
       {"«Только обозначения»", "«Все вхождения»", "«Отмена»"})
    EXPECT_NE(q.find(answer), std::string::npos) << answer;
}

// One sentence per finding, never two that disagree: a pair refused for a
// quote is not also told what the quote, a marker, would make of the
// result.
TEST(Check, ARefusedPairIsNotToldWhatTheRunWouldMakeOfIt) {
  const TFileCheck file = CheckText(kBoard, {{"C12", "C1\"2"}});
  ASSERT_TRUE(file.Pairs[0].Flags & cfUnsafe);
  ASSERT_TRUE(file.Pairs[0].Flags & cfMarker);
  const std::vector<std::string> said = PairAdviceRu(file.Pairs[0]);
  for (const std::string& s : said)
    EXPECT_EQ(s.find("маркер замены"), std::string::npos) << s;
  ASSERT_FALSE(said.empty());
  EXPECT_NE(said.back().find("замена не будет выполнена"), std::string::npos);
  // Without a refusal the marker is told.
  const TFileCheck marked = CheckText(kBoard, {{"R1", "R1::"}});
  bool told = false;
  for (const std::string& s : PairAdviceRu(marked.Pairs[0]))
    told = told || s.find("маркер замены") != std::string::npos;
  EXPECT_TRUE(told);
}
