/*
 * Words the result of a renumbering in Russian, with most sentences written here and not taken
 * from the catalogue. Counted nouns and the patterns of option faults still come through Say.h,
 * with Russian named explicitly so that the program's current language has no effect. Windows-1251
 * names are converted to UTF-8 before they join the UTF-8 literals.
 */
#include "texts/RenumberWordsRu.h"

#include <algorithm>

#include "text/Cp1251.h"
#include "text/Text.h"
#include "texts/Say.h"

namespace korvane::texts {

namespace {

// Why a designator keeps its number, in the dialog's words.
std::string WhyAloneRu(const TLeftAlone& l) {
  constexpr TLanguage ru = TLanguage::Russian;
  switch (l.Kind) {
    case TAloneWhy::NoNumber:
      return "нет префикса и номера";
    case TAloneWhy::TooLarge:
      return "слишком большой номер";
    case TAloneWhy::Shared:
      // Count gives the number together with the noun in the form that Russian grammar asks for:
      // 21 takes the form of one, 3 that of a few, 11 that of many.
      return "его носят " + Count(l.Count, T::NounComponent, ru);
    case TAloneWhy::NotPlaced:
      return "не размещён на плате";
    case TAloneWhy::PlacedMany:
      return "размещён " + Count(l.Count, T::NounTime, ru);
    case TAloneWhy::OnlyElsewhere:
      return "есть только в " + Cp1251ToUtf8(l.Where);
  }
  return {};
}

}  // namespace

TRenumberSummaryRu RenumberSummaryRu(const TRenumberResult& result) {
  TRenumberSummaryRu out;
  // The index goes into the line as its Style, so the position in ByPrefix must be taken before
  // anything is sorted or left out, or colours and prefixes would part.
  for (size_t k = 0; k < result.ByPrefix.size(); ++k) {
    const auto& [prefix, items] = result.ByPrefix[k];
    size_t changed = 0;
    for (const auto& r : items) changed += r.Old != r.New;
    out.Prefixes.push_back({k, Cp1251ToUtf8(prefix) + ": " +
                                   std::to_string(changed) + " из " +
                                   std::to_string(items.size())});
  }
  // Designators as people read them: 1, 2, ..., 10, 11.
  std::vector<std::pair<std::string, std::string>> alone;
  // The first member is the sort key in its original encoding; the second is the line to show,
  // which alone is moved to the result after sorting.
  for (const TLeftAlone& l : result.LeftAlone)
    alone.push_back({l.Refdes, Cp1251ToUtf8(l.Refdes) + " — " + WhyAloneRu(l)});
  for (const std::string& s : result.Skipped)
    alone.push_back({s, Cp1251ToUtf8(s) + " — не трогать"});
  std::stable_sort(alone.begin(), alone.end(),
                   [](const auto& a, const auto& b) {
                     return NaturalLess(a.first, b.first);
                   });
  for (auto& a : alone) out.LeftAlone.push_back(std::move(a.second));
  // With prefix R, At 120 and Wanted 101 the warning says that the bottom side begins with R120
  // and not with R101.
  for (const TBottomLate& b : result.BottomLate) {
    const std::string p = Cp1251ToUtf8(b.Prefix);
    out.Warnings.push_back(p + ": нижняя сторона начинается с " + p +
                           std::to_string(b.At) + ", а не с " + p +
                           std::to_string(b.Wanted) +
                           ": номера между ними заняты на верхней стороне "
                           "или сохранены");
  }
  return out;
}

// The label is joined as given, so it must be UTF-8 already. For the label "Номер" and a second
// argument of "0" and third of "99", OptionNotNumber gives "«Номер»: нужно целое число от 1 до 99,
// а не «0»".
std::string OptionFaultRu(const TMessage& fault, const std::string& label) {
  return "«" + label +
         "»: " + Format(Pattern(fault.Id, TLanguage::Russian), fault.Args);
}

}  // namespace korvane::texts
