// The window's questions and report, in Russian.
#include <gtest/gtest.h>

#include "TinyBoards.h"
#include "run/Check.h"
#include "texts/WindowFindings.h"

using namespace korvane;
using namespace korvane::texts;

// The question names every pair, a line each, and speaks of nets, pins and
// lettering, not of quoted texts or escaped breaks.
TEST(WindowFindings, TheRunsQuestionNamesEveryPair) {
  // Sized once and never grown, because asked keeps pointers to the elements.
  std::vector<TPairCheck> pairs(7);
  std::vector<const TPairCheck*> asked;
  for (size_t i = 0; i < pairs.size(); ++i) {
    pairs[i].Old = "D" + std::to_string(i + 1);
    pairs[i].New = "D" + std::to_string(i + 11);
    pairs[i].ByPlace[size_t(TPlace::Pin)] = 1;
    pairs[i].ByPlace[size_t(TPlace::Net)] = 18;
    asked.push_back(&pairs[i]);
  }
  // Set after the pointers were taken, which still reach it. The plain text count stays 0, so the
  // "2 свободных текста" expected for D7 comes from this entry alone.
  pairs[6].ByPlace[kLetteringWithBreaks] = 2;
  const TWindowQuestion q = CollidesQuestion(asked);
  std::string expected;
  for (size_t i = 0; i < 6; ++i)
    expected += "D" + std::to_string(i + 1) + " → D" + std::to_string(i + 11) +
                ": 1 вывод, цепь \"D" + std::to_string(i + 1) +
                "\" (18 соединений)\n";
  expected +=
      "D7 → D17: 1 вывод, цепь \"D7\" (18 соединений), 2 свободных "
      "текста\n";
  EXPECT_EQ(q.List, expected);
  const std::string all = q.Text + q.List + q.After;
  // "ещё 1" and "и ещё" would show that the list was cut short and the rest only counted: with
  // seven pairs, all seven must be named.
  for (const char* never : {"кавычк", "\\r\\n", "ещё 1", "и ещё"})
    EXPECT_EQ(all.find(never), std::string::npos) << never;
  for (const char* answer : {"«Только обозначения»", "«Обозначения и надписи»",
                             "«Все вхождения»", "«Отмена»", "перенос строки"})
    EXPECT_NE(q.After.find(answer), std::string::npos) << answer;
}

TEST(WindowFindings, TheReportStartsItsLinesWithCapitals) {
  const TFileCheck file = CheckText(kNets, {{"D1", "D6"}});
  // Checks first that the pair does merge two nets, so that a mismatch below points to the wording
  // and not to the board. D1 becomes D6, a net name the board already has, and the report adds a
  // second line for it, parted by "\r\n".
  ASSERT_TRUE(file.Pairs[0].Flags & cfMerges);
  EXPECT_EQ(RunReport(file, kAllPlaces),
            "Переименовано: 1 обозначение (2 места); изменены и другие "
            "места: 1 соединение в цепях.\r\nЦепи \"D1\" и \"D6\" слились в "
            "одно: цепь \"D6\".");
}
