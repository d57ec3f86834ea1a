// What the renumbering dialog says of a result and of an option it can't
// read, in Russian.
#include <gtest/gtest.h>

#include "board/Placements.h"
#include "renumber/Renumber.h"
#include "renumber/RenumberSettings.h"
#include "texts/RenumberWords.h"

using namespace korvane;
using namespace korvane::texts;

namespace {

// Builds one placement line. pt is the text of both coordinates, such as "0 5"; the unit line is
// left to the caller, who puts it once before the first placement.
std::string Pattern(const std::string& refdes, const std::string& pt) {
  return "    (pattern (patternRef \"P\") (refDesRef \"" + refdes + "\") (pt " +
         pt + ") (patternGraphicsNameRef \"Primary\")\r\n";
}

// Renumbers with default options. Components and placements are given apart, so a test can let
// them disagree: a name may stand several times in comps and once, or not at all, in body.
TRenumberResult Order(const std::vector<std::string>& comps,
                      const std::string& body) {
  return Renumber(comps, ReadPlacements(body), {});
}

}  // namespace

TEST(RenumberSettings, SummaryInRussian) {
  // R3 is placed twice, R9 once but listed five times below, and "1" has no prefix. Only R2 is
  // left to be numbered, hence "1 из 1".
  const std::string board = "(fileUnits mm)\r\n" + Pattern("R3", "0 0") +
                            Pattern("R3", "1 1") + Pattern("R2", "0 5") +
                            Pattern("R9", "0 9");
  const TRenumberResult r =
      Order({"R3", "R2", "R9", "R9", "R9", "R9", "R9", "1"}, board);
  const TRenumberSummary sum = RenumberSummary(r, TLanguage::Russian);
  ASSERT_EQ(sum.Prefixes.size(), 1u);
  EXPECT_EQ(sum.Prefixes[0].Text, "R: 1 из 1");
  // The lines are expected in order of designator: "1" comes first though it is last in the
  // component list.
  EXPECT_EQ(sum.LeftAlone,
            (std::vector<std::string>{"1 — нет префикса и номера",
                                      "R3 — размещён 2 раза",
                                      "R9 — его носят 5 компонентов"}));
}

// Russian counts take the form their last digits ask for: 4 and 22 the
// "few" form, 21 the "one" form, 11 and 111 the "many" form.
TEST(RenumberSettings, SummaryCountsInRussianForms) {
  const struct {
    size_t n;
    // "раз" is the same in the "one" and "many" forms (21 and 5), so only the component noun tells
    // those two apart.
    const char *placed, *shared;
  } cases[] = {
      {2, "размещён 2 раза", "его носят 2 компонента"},
      {4, "размещён 4 раза", "его носят 4 компонента"},
      {5, "размещён 5 раз", "его носят 5 компонентов"},
      {11, "размещён 11 раз", "его носят 11 компонентов"},
      {21, "размещён 21 раз", "его носят 21 компонент"},
      {22, "размещён 22 раза", "его носят 22 компонента"},
      {111, "размещён 111 раз", "его носят 111 компонентов"},
  };
  for (const auto& c : cases) {
    std::string board = "(fileUnits mm)\r\n" + Pattern("R2", "0 5");
    for (size_t i = 0; i < c.n; ++i)
      board += Pattern("R3", "0 " + std::to_string(i));
    std::vector<std::string> comps = {"R3", "R2"};
    // R9 has no placement here and is still reported for its n bearers, while R3 has n placements
    // and one bearer, so each sentence gets its count from its own source.
    comps.insert(comps.end(), c.n, "R9");
    const TRenumberSummary sum =
        RenumberSummary(Order(comps, board), TLanguage::Russian);
    EXPECT_EQ(sum.LeftAlone,
              (std::vector<std::string>{std::string("R3 — ") + c.placed,
                                        std::string("R9 — ") + c.shared}))
        << c.n;
  }
}

// An option the dialog can't read is named by the label it is given, and
// what is wrong in the dialog's words.
TEST(RenumberSettings, AFaultNamedByTheDialogsLabel) {
  const struct {
    const char *grid, *start, *bottom, *says;
  } cases[] = {
      {"abc", "1", "1",
       "«Шаг»: нужна длина в миллиметрах больше 0 (например, 2.54), а не "
       "«abc»"},
      {"2.54", "x", "1",
       "«Шаг»: нужно целое число от 1 до 999999999999999999, а не «x»"},
      {"2.54", "1, 2", "1", "«Шаг»: общий первый номер дан дважды"},
      {"2.54", "5=1", "1", "«Шаг»: перед «=» нужен префикс без цифр: «5=1»"},
      {"2.54", "R=1, R=2", "1", "«Шаг»: префикс «R» назван дважды"},
  };
  for (const auto& c : cases) {
    TRenumberSettings t;
    t.Grid = c.grid;
    t.Start = c.start;
    try {
      RenumberOptionsOf(t);
      // Reached only when the options were read without an error, so a case that stops failing
      // can't pass unnoticed.
      ADD_FAILURE() << c.says;
    } catch (const Error& e) {
      // The label comes from the caller: "Шаг" is expected even where Start holds the fault.
      EXPECT_EQ(OptionFault(e.Message(), "Шаг", TLanguage::Russian), c.says);
    }
  }
}
