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
  // The trailing digits are already cut off, so a digit found here sits further in, as in A1B2.
  if (std::any_of(prefix.begin(), prefix.end(), IsDigit)) return std::nullopt;
  unsigned long long n = 0;
  for (char c : refdes.substr(cut)) {
    // The bound leaves room for ten times n plus 9: the largest n let through is
    // 1844674407370955160, which gives at most 18446744073709551609, still within 64 bits.
    if (n > (~0ull - 9) / 10) return std::nullopt;  // too long to number
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  // Leading zeros are lost here: R01 gives R and 1, the same number as R1.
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
      // Let the last star take one more byte and try again after it. For R12 against R*2 the star
      // first takes nothing, 1 fails against 2, so the star takes the 1 and the 2 then matches.
      // Earlier stars need no retry, since the last one can take whatever they would.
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
  // One pair's new name may be another's old one, as when R1 and R2 swap, so the pairs hold only
  // when applied together.
  for (const auto& [prefix, items] : ByPrefix)
    for (const TRenumbered& r : items)
      if (r.Old != r.New) pairs.push_back({r.Old, r.New});
  return pairs;
}

namespace {

struct TPart {
  std::string Refdes;
  unsigned long long Number;
  const TPlacement* At;
};

// What renumbering works on: the parts of each prefix it renumbers, in the
// order the prefixes first come, and the numbers each prefix keeps taken
// (parts left alone or skipped, and the schematics' own).
struct TGathered {
  std::vector<std::string> PrefixOrder;
  std::map<std::string, std::vector<TPart>> Parts;
  std::map<std::string, std::set<unsigned long long>> Used;
};

bool Selected(const TRenumberOptions& options, const std::string& prefix) {
  return options.Only.empty() ||
         std::find(options.Only.begin(), options.Only.end(), prefix) !=
             options.Only.end();
}

bool Skipped(const TRenumberOptions& options, const std::string& refdes) {
  return std::any_of(
      options.Skip.begin(), options.Skip.end(),
      [&](const std::string& p) { return MatchesPattern(refdes, p); });
}

TGathered Gather(const std::vector<std::string>& comps,
                 const TBoardPlacements& placements,
                 const TRenumberOptions& options, TRenumberResult& result) {
  std::unordered_map<std::string, size_t> compCount, placeCount;
  for (const auto& c : comps) ++compCount[c];
  std::unordered_map<std::string, const TPlacement*> placed;
  for (const auto& p : placements.Items) {
    ++placeCount[p.Refdes];
    placed[p.Refdes] = &p;
  }
  TGathered g;
  std::set<std::string> seen;
  for (const std::string& c : comps) {
    if (!seen.insert(c).second) continue;
    const auto split = SplitRefdes(c);
    if (!split) {
      result.LeftAlone.push_back(NoNumber(c));
      continue;
    }
    if (!Selected(options, split->Prefix)) continue;
    if (Skipped(options, c)) {
      result.Skipped.push_back(c);
      g.Used[split->Prefix].insert(split->Number);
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
      g.Used[split->Prefix].insert(split->Number);
      continue;
    }
    if (!g.Parts.count(split->Prefix)) g.PrefixOrder.push_back(split->Prefix);
    g.Parts[split->Prefix].push_back({c, split->Number, placed[c]});
  }
  for (const auto& [refdes, where] : options.Elsewhere) {
    if (!seen.insert(refdes).second) continue;
    const auto split = SplitRefdes(refdes);
    if (!split || !Selected(options, split->Prefix)) continue;
    result.LeftAlone.push_back({refdes, TAloneWhy::OnlyElsewhere, 0, where});
    g.Used[split->Prefix].insert(split->Number);
  }
  return g;
}

// The parts of a prefix in the order they are numbered: by the present
// numbers, or side by side, row by row (or column by column) on the grid
// from the chosen corner, along each from its chosen side.
void Order(std::vector<TPart>& list, const TRenumberOptions& options) {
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
  auto key = [&](const TPart& p) {
    if (byNumber)
      return std::make_tuple(false, TPicometres(0), TPicometres(0), p.Number);
    const TPicometres x =
        p.At->Bottom && options.MirrorBottom ? -p.At->At.Xpm : p.At->At.Xpm;
    const TPicometres y = p.At->At.Ypm;
    // Primary: the row (or column) on the grid, from the chosen side;
    // secondary: along it, from the chosen side. The row is
    // floor(across / g + 1/2), that is floor((2 across + g) / 2g), in whole
    // picometres.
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
    return std::make_tuple(p.At->Bottom, band, pos, p.Number);
  };
  std::stable_sort(
      list.begin(), list.end(),
      [&](const TPart& a, const TPart& b) { return key(a) < key(b); });
}

// Numbers of a prefix in order from its start, past the taken ones; the
// bottom side from its own start where one is asked for, and said where a
// taken number pushes it later.
std::vector<TRenumbered> Numbered(const std::string& prefix,
                                  const std::vector<TPart>& list,
                                  std::set<unsigned long long>& taken,
                                  const TRenumberOptions& options,
                                  TRenumberResult& result) {
  // Sides count only where positions do.
  const bool bottomAsked =
      options.By != TOrderBy::Number && options.BottomStart.has_value();
  const unsigned long long bottomStart = options.BottomStart.value_or(0);
  const auto start = options.StartOf.find(prefix);
  unsigned long long next =
      start != options.StartOf.end() ? start->second : options.Start;
  bool bottomStarted = false;
  std::vector<TRenumbered> out;
  for (const TPart& p : list) {
    const bool bottomStarts = p.At->Bottom && !bottomStarted;
    if (bottomStarts) {
      bottomStarted = true;
      if (bottomAsked) next = bottomStart;
    }
    while (taken.count(next)) ++next;
    if (bottomStarts && bottomAsked && next != bottomStart)
      result.BottomLate.push_back({prefix, next, bottomStart});
    taken.insert(next);
    out.push_back(
        {p.Refdes, prefix + std::to_string(next), p.At->At, p.At->Bottom});
    ++next;
  }
  return out;
}

}  // namespace

TRenumberResult Renumber(const std::vector<std::string>& comps,
                         const TBoardPlacements& placements,
                         const TRenumberOptions& options) {
  TRenumberResult result;
  TGathered g = Gather(comps, placements, options, result);
  for (const std::string& prefix : g.PrefixOrder) {
    std::vector<TPart>& list = g.Parts[prefix];
    Order(list, options);
    result.ByPrefix.emplace_back(
        prefix, Numbered(prefix, list, g.Used[prefix], options, result));
  }
  return result;
}

}  // namespace korvane
