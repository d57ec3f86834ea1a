#include "renumber/Renumber.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "text/Cp1251.h"

namespace korvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Why a designator has no prefix and number to renumber by.
TLeftAlone NoNumber(const std::string& refdes) {
  size_t cut = refdes.size();
  while (cut > 0 && IsDigit(refdes[cut - 1])) --cut;
  const bool shaped = cut > 0 && cut < refdes.size() &&
                      std::none_of(refdes.begin(), refdes.begin() + cut,
                                   [](char c) { return IsDigit(c); });
  if (shaped) return {refdes, TAloneWhy::TooLarge, 0, {}};
  return {refdes, TAloneWhy::NoNumber, 0, {}};
}

}  // namespace

std::optional<TRefdesParts> SplitRefdes(std::string_view refdes) {
  size_t cut = refdes.size();
  while (cut > 0 && IsDigit(refdes[cut - 1])) --cut;
  if (cut == refdes.size() || cut == 0) return std::nullopt;
  const std::string_view prefix = refdes.substr(0, cut);
  if (std::any_of(prefix.begin(), prefix.end(), IsDigit)) return std::nullopt;
  unsigned long long n = 0;
  for (char c : refdes.substr(cut)) {
    if (n > (~0ull - 9) / 10) return std::nullopt;  // too long to number
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return TRefdesParts{std::string(prefix), n};
}

std::vector<std::string> PrefixesNotAmong(
    const std::vector<std::string>& comps,
    const std::vector<std::string>& prefixes) {
  std::set<std::string> have;
  for (const auto& c : comps)
    if (auto split = SplitRefdes(c)) have.insert(split->Prefix);
  std::vector<std::string> out;
  for (const auto& p : prefixes)
    if (!have.count(p)) out.push_back(p);
  return out;
}

bool MatchesPattern(std::string_view refdes, std::string_view pattern) {
  // Greedy matching with one point to return to: the last "*" seen.
  size_t r = 0, p = 0, starP = npos, starR = 0;
  while (r < refdes.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starR = r;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || pattern[p] == refdes[r])) {
      ++p;
      ++r;
    } else if (starP != npos) {
      p = starP + 1;
      r = ++starR;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<TReplPair> TRenumberResult::Pairs() const {
  std::vector<TReplPair> pairs;
  for (const auto& [prefix, items] : ByPrefix)
    for (const TRenumbered& r : items)
      if (r.Old != r.New) pairs.push_back({r.Old, r.New});
  return pairs;
}

TRenumberResult Renumber(const std::vector<std::string>& comps,
                         const TBoardPlacements& placements,
                         const TRenumberOptions& options) {
  std::unordered_map<std::string, size_t> compCount, placeCount;
  for (const auto& c : comps) ++compCount[c];
  std::unordered_map<std::string, const TPlacement*> placed;
  for (const auto& p : placements.Items) {
    ++placeCount[p.Refdes];
    placed[p.Refdes] = &p;
  }
  auto selected = [&](const std::string& prefix) {
    return options.Only.empty() ||
           std::find(options.Only.begin(), options.Only.end(), prefix) !=
               options.Only.end();
  };

  struct Part {
    std::string refdes;
    unsigned long long number;
    const TPlacement* at;
  };
  std::vector<std::string> prefixOrder;
  std::map<std::string, std::vector<Part>> parts;
  std::map<std::string, std::set<unsigned long long>> used;
  TRenumberResult result;
  std::set<std::string> seen;
  auto skipped = [&](const std::string& refdes) {
    return std::any_of(
        options.Skip.begin(), options.Skip.end(),
        [&](const std::string& p) { return MatchesPattern(refdes, p); });
  };
  for (const std::string& c : comps) {
    if (!seen.insert(c).second) continue;
    const auto split = SplitRefdes(c);
    if (!split) {
      result.LeftAlone.push_back(NoNumber(c));
      continue;
    }
    if (!selected(split->Prefix)) continue;
    if (skipped(c)) {
      result.Skipped.push_back(c);
      used[split->Prefix].insert(split->Number);
      continue;
    }
    const size_t n = compCount[c], p = placeCount[c];
    std::optional<TLeftAlone> alone;
    if (n > 1)
      alone = {c, TAloneWhy::Shared, n, {}};
    else if (p == 0)
      alone = {c, TAloneWhy::NotPlaced, 0, {}};
    else if (p > 1)
      alone = {c, TAloneWhy::PlacedMany, p, {}};
    if (alone) {
      result.LeftAlone.push_back(*alone);
      used[split->Prefix].insert(split->Number);
      continue;
    }
    if (!parts.count(split->Prefix)) prefixOrder.push_back(split->Prefix);
    parts[split->Prefix].push_back({c, split->Number, placed[c]});
  }
  for (const auto& [refdes, where] : options.Elsewhere) {
    if (!seen.insert(refdes).second) continue;
    const auto split = SplitRefdes(refdes);
    if (!split || !selected(split->Prefix)) continue;
    result.LeftAlone.push_back({refdes, TAloneWhy::OnlyElsewhere, 0, where});
    used[split->Prefix].insert(split->Number);
  }

  const TPicometres g = options.GridPm;
  // floor(a / b) for b > 0, also for negative a.
  auto floorDiv = [](TPicometres a, TPicometres b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
  };
  const bool fromTop =
      options.From == TCorner::TopLeft || options.From == TCorner::TopRight;
  const bool fromLeft =
      options.From == TCorner::TopLeft || options.From == TCorner::BottomLeft;
  const bool byNumber = options.By == TOrderBy::Number;
  // Sides count only where positions do.
  const bool bottomAsked = !byNumber && options.BottomStart.has_value();
  const unsigned long long bottomStart = options.BottomStart.value_or(0);
  for (const std::string& prefix : prefixOrder) {
    auto& list = parts[prefix];
    auto key = [&](const Part& p) {
      if (byNumber)
        return std::make_tuple(false, TPicometres(0), TPicometres(0), p.number);
      const TPicometres x =
          p.at->Bottom && options.MirrorBottom ? -p.at->At.Xpm : p.at->At.Xpm;
      const TPicometres y = p.at->At.Ypm;
      // Primary: the row (or column) on the grid, from the chosen side;
      // secondary: along it, from the chosen side. The row is
      // floor(across / g + 1/2), that is floor((2 across + g) / 2g),
      // in whole picometres.
      const TPicometres along = options.By == TOrderBy::Rows ? x : y;
      const TPicometres across = options.By == TOrderBy::Rows ? y : x;
      TPicometres band = floorDiv(2 * across + g, 2 * g);
      TPicometres pos = along;
      if (options.By == TOrderBy::Rows) {
        if (fromTop) band = -band;
        if (!fromLeft) pos = -pos;
      } else {
        if (!fromLeft) band = -band;
        if (fromTop) pos = -pos;
      }
      return std::make_tuple(p.at->Bottom, band, pos, p.number);
    };
    std::stable_sort(
        list.begin(), list.end(),
        [&](const Part& a, const Part& b) { return key(a) < key(b); });
    auto& taken = used[prefix];
    const auto start = options.StartOf.find(prefix);
    unsigned long long next =
        start != options.StartOf.end() ? start->second : options.Start;
    bool bottomStarted = false;
    std::vector<TRenumbered> out;
    for (const Part& p : list) {
      const bool bottomStarts = p.at->Bottom && !bottomStarted;
      if (bottomStarts) {
        bottomStarted = true;
        if (bottomAsked) next = bottomStart;
      }
      while (taken.count(next)) ++next;
      if (bottomStarts && bottomAsked && next != bottomStart) {
        result.BottomLate.push_back({prefix, next, bottomStart});
      }
      taken.insert(next);
      out.push_back(
          {p.refdes, prefix + std::to_string(next), p.at->At, p.at->Bottom});
      ++next;
    }
    result.ByPrefix.emplace_back(prefix, std::move(out));
  }
  return result;
}

}  // namespace korvane
