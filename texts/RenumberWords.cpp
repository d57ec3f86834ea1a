/*
 * Turns the result of a renumbering into finished lines of text in the language the caller names,
 * without reading the language set for the program. Designators and prefixes arrive in
 * Windows-1251 and are converted to UTF-8 as they enter a line. RenumberSummary keeps the order of
 * the prefixes but sorts the designators left alone.
 */
#include "texts/RenumberWords.h"

#include <algorithm>

#include "text/Cp1251.h"
#include "text/Text.h"
#include "texts/Say.h"

namespace korvane::texts {

namespace {

// Why a designator keeps its number, in the dialog's words.
std::string WhyAlone(const TLeftAlone& l, TLanguage language) {
  switch (l.Kind) {
    case TAloneWhy::NoNumber:
      return Say(T::WhyNoNumber, language);
    case TAloneWhy::TooLarge:
      return Say(T::WhyTooLarge, language);
    case TAloneWhy::Shared:
      // The number and its noun are made by Count, so the noun takes the form that fits: in
      // Russian 2 and 5 need different ones.
      return Say(T::WhyShared, language,
                 {Count(l.Count, T::NounComponent, language)});
    case TAloneWhy::NotPlaced:
      return Say(T::WhyNotPlaced, language);
    case TAloneWhy::PlacedMany:
      return Say(T::WinWhyPlacedMany, language,
                 {Count(l.Count, T::NounTime, language)});
    case TAloneWhy::OnlyElsewhere:
      return Say(T::WhyOnlyElsewhere, language, {Cp1251ToUtf8(l.Where)});
  }
  return {};
}

}  // namespace

TRenumberSummary RenumberSummary(const TRenumberResult& result,
                                 TLanguage language) {
  TRenumberSummary out;
  for (size_t k = 0; k < result.ByPrefix.size(); ++k) {
    const auto& [prefix, items] = result.ByPrefix[k];
    size_t changed = 0;
    // A comparison adds 1 or 0, so a designator that took part but got its old number back isn't
    // counted: R5 to R1, R2 to R2 and R9 to R3 give 2 of 3.
    for (const auto& r : items) changed += r.Old != r.New;
    out.Prefixes.push_back(
        {k, Say(T::WinRenumberedOf, language,
                {Cp1251ToUtf8(prefix), std::to_string(changed),
                 std::to_string(items.size())})});
  }
  // Designators as people read them: 1, 2, ..., 10, 11.
  std::vector<std::pair<std::string, std::string>> alone;
  // Keeps the raw designator beside its finished line, because the sort below must compare
  // designators and not translated sentences.
  const auto line = [&](const std::string& refdes, const std::string& why) {
    alone.push_back(
        {refdes, Say(T::WinAloneLine, language, {Cp1251ToUtf8(refdes), why})});
  };
  for (const TLeftAlone& l : result.LeftAlone)
    line(l.Refdes, WhyAlone(l, language));
  for (const std::string& s : result.Skipped)
    line(s, Say(T::WinSkipped, language));
  // Both sources are merged here into one order; the stable sort leaves lines of equal designators
  // as they were added, those of LeftAlone before those of Skipped.
  std::stable_sort(alone.begin(), alone.end(),
                   [](const auto& a, const auto& b) {
                     return NaturalLess(a.first, b.first);
                   });
  for (auto& a : alone) out.LeftAlone.push_back(std::move(a.second));
  for (const TBottomLate& b : result.BottomLate) {
    const std::string p = Cp1251ToUtf8(b.Prefix);
    out.Warnings.push_back(
        Say(T::BottomLate, language,
            {p, p + std::to_string(b.At), p + std::to_string(b.Wanted)}));
  }
  return out;
}

std::string OptionFault(const TMessage& fault, const std::string& label,
                        TLanguage language) {
  // The pattern is filled first and then becomes the second argument of the outer one. Fill
  // doesn't scan inserted text again, so braces typed by the user stay as they are.
  return Say(T::WinOptionFault, language,
             {label, Format(Pattern(fault.Id, language), fault.Args)});
}

}  // namespace korvane::texts
