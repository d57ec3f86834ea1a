#include "renumber/RenumberSettings.h"

#include <algorithm>

#include "Error.h"
#include "board/Placements.h"
#include "text/Cp1251.h"
#include "text/Text.h"

namespace korvane {

namespace {

constexpr unsigned long long kMaxNumber = 999999999999999999ull;

std::string Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

[[noreturn]] void Refuse(const char* field, const std::string& why) {
  throw Error(MsgId::FieldRefused, {field, why});
}

std::string NumberWantedRu(std::string_view text) {
  return "нужно целое число от 1 до " + std::to_string(kMaxNumber) +
         ", а не «" + Cp1251ToUtf8(Trimmed(text)) + "»";
}

// A count with the Russian word's form for it: 1 компонент, 2 компонента,
// 5 компонентов.
std::string Count(size_t n, const char* one, const char* few,
                  const char* many) {
  const size_t tens = n % 100, ones = n % 10;
  const char* word = tens >= 11 && tens <= 14 ? many
                     : ones == 1              ? one
                     : ones >= 2 && ones <= 4 ? few
                                              : many;
  return std::to_string(n) + " " + word;
}

// Why a designator keeps its number, in the dialog's words.
std::string WhyAloneRu(const TLeftAlone& l) {
  switch (l.Kind) {
    case TAloneWhy::NoNumber:
      return "нет префикса и номера";
    case TAloneWhy::TooLarge:
      return "слишком большой номер";
    case TAloneWhy::Shared:
      return "его носят " +
             Count(l.Count, "компонент", "компонента", "компонентов");
    case TAloneWhy::NotPlaced:
      return "не размещён на плате";
    case TAloneWhy::PlacedMany:
      return "размещён " + Count(l.Count, "раз", "раза", "раз");
    case TAloneWhy::OnlyElsewhere:
      return "есть только в " + Cp1251ToUtf8(l.Where);
  }
  return {};
}

}  // namespace

std::vector<std::string> OptionItems(std::string_view text) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= text.size()) {
    size_t to = text.find_first_of(",;", from);
    if (to == std::string_view::npos) to = text.size();
    std::string item = Trimmed(text.substr(from, to - from));
    if (!item.empty()) out.push_back(std::move(item));
    from = to + 1;
  }
  return out;
}

std::optional<unsigned long long> NumberOf(std::string_view text) {
  const std::string t = Trimmed(text);
  const bool digits = !t.empty() && t.size() <= 18 &&
                      t.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long long n = digits ? std::stoull(t) : 0;
  if (n == 0 || n > kMaxNumber) return std::nullopt;
  return n;
}

TStartReading ReadStart(std::string_view text, TRenumberOptions& o) {
  bool plain = false;
  for (const std::string& item : OptionItems(text)) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos) {
      if (plain) return {TStartFault::NumberTwice, item};
      plain = true;
      const auto n = NumberOf(item);
      if (!n) return {TStartFault::NotNumber, item};
      o.Start = *n;
      continue;
    }
    const std::string prefix = Trimmed(item.substr(0, eq));
    if (prefix.empty() || prefix.find_first_of("0123456789") != npos)
      return {TStartFault::PrefixNeeded, item};
    const auto n = NumberOf(item.substr(eq + 1));
    if (!n) return {TStartFault::NotNumber, item};
    if (!o.StartOf.emplace(prefix, *n).second)
      return {TStartFault::PrefixTwice, prefix};
  }
  return {};
}

std::optional<TPicometres> GridOf(std::string_view text) {
  std::string grid = Trimmed(text);
  for (char& c : grid)
    if (c == ',') c = '.';
  return ParseMillimetres(grid);
}

TRenumberOptions RenumberOptionsOf(const TRenumberSettings& s) {
  TRenumberOptions o;
  o.By = s.By == "columns"  ? TOrderBy::Columns
         : s.By == "number" ? TOrderBy::Number
                            : TOrderBy::Rows;
  const bool byPlace = o.By != TOrderBy::Number;
  if (byPlace) {
    const auto pm = GridOf(s.Grid);
    if (!pm)
      Refuse("Шаг сетки",
             "нужна длина в миллиметрах больше 0 (например, 2.54), а не «" +
                 Cp1251ToUtf8(s.Grid) + "»");
    o.GridPm = *pm;
  }
  o.From = s.From == "top-right"      ? TCorner::TopRight
           : s.From == "bottom-left"  ? TCorner::BottomLeft
           : s.From == "bottom-right" ? TCorner::BottomRight
                                      : TCorner::TopLeft;
  if (byPlace && s.BottomOwn) {
    const auto n = NumberOf(s.BottomStart);
    if (!n) Refuse("Нижняя сторона с номера", NumberWantedRu(s.BottomStart));
    o.BottomStart = *n;
  }
  o.MirrorBottom = s.MirrorBottom;
  const TStartReading start = ReadStart(s.Start, o);
  const std::string item = Cp1251ToUtf8(start.Item);
  switch (start.Fault) {
    case TStartFault::None:
      break;
    case TStartFault::NotNumber: {
      // The number of "R=x" is after its "=", of a plain item the item.
      const size_t eq = start.Item.find('=');
      Refuse("Первый номер", NumberWantedRu(eq == std::string::npos
                                                ? start.Item
                                                : start.Item.substr(eq + 1)));
    }
    case TStartFault::NumberTwice:
      Refuse("Первый номер", "общий первый номер дан дважды");
    case TStartFault::PrefixNeeded:
      Refuse("Первый номер",
             "перед «=» нужен префикс без цифр: «" + item + "»");
    case TStartFault::PrefixTwice:
      Refuse("Первый номер", "префикс «" + item + "» назван дважды");
  }
  o.Only = OptionItems(s.Only);
  o.Skip = OptionItems(s.Skip);
  return o;
}

TRenumberSummaryRu RenumberSummaryRu(const TRenumberResult& result) {
  TRenumberSummaryRu out;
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
  for (const TLeftAlone& l : result.LeftAlone)
    alone.push_back({l.Refdes, Cp1251ToUtf8(l.Refdes) + " — " + WhyAloneRu(l)});
  for (const std::string& s : result.Skipped)
    alone.push_back({s, Cp1251ToUtf8(s) + " — не трогать"});
  std::stable_sort(alone.begin(), alone.end(),
                   [](const auto& a, const auto& b) {
                     return NaturalLess(a.first, b.first);
                   });
  for (auto& a : alone) out.LeftAlone.push_back(std::move(a.second));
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

}  // namespace korvane
