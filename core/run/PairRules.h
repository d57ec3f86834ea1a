// How a pair of a list is judged against a file, shared by the check of a
// file and the window's index of the board it shows: where names stand
// (TCounter), the flags a pair's own sides give, what the run makes of each
// quoted text (TFinals), the merge rule and the findings of every pair.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Messages.h"
#include "board/Comps.h"
#include "board/Designator.h"
#include "board/QuotedTexts.h"
#include "run/Check.h"
#include "run/FindingRules.h"
#include "run/RenameText.h"
#include "text/Cp1251.h"
#include "text/NameIndex.h"
#include "text/Text.h"

namespace korvane::rules {

inline const TPlaceCounts kNowhere{};

// Counts, in one pass, where each of the given names stands as a quoted
// text, as the run's marking step finds it. Names holding a quote are
// searched for as the run does.
class TCounter {
 public:
  explicit TCounter(const std::vector<std::string_view>& names) {
    auto made = std::make_shared<Names>();
    Names& n = *made;
    n.Plain.Reserve(names.size());
    for (std::string_view name : names) {
      if (name.find('"') != npos) {
        if (n.QuotedNumber.emplace(name, n.QuotedForms.size()).second)
          n.QuotedForms.push_back(Quoted(name));
      } else if (n.Plain.Find(name) == TNameIndex::kNone) {
        n.Plain.Add(name);
        n.Filter.Add(name);
      }
    }
    FNames = std::move(made);
    Reset();
  }

  // The next line of the file; `inLibrary` as TLibraryTracker tells.
  void Line(std::string_view line, const std::vector<size_t>& quotes,
            bool inLibrary) {
    const Names& n = *FNames;
    if (n.Plain.Count()) {
      TAtomicCounts* counts = nullptr;
      size_t gap = 0;
      ForEachMatchedGap(
          line, quotes,
          [&](std::string_view content) {
            const size_t g = gap++;
            if (n.Filter.MayBe(content)) {
              const uint32_t k = n.Plain.Find(content);
              counts = k == TNameIndex::kNone ? nullptr : &FPlainCounts[k];
              if (counts) return true;
            }
            if (!inLibrary && !content.empty() && content.back() == 'n')
              CountLettering(line, quotes, g, content);
            return false;
          },
          [&](std::string_view, size_t g) {
            const TPlace place = PlaceOf(line, quotes, g, inLibrary);
            Up((*counts)[size_t(place)]);
            if (place == TPlace::Other && IsComponentValue(line, quotes[g]))
              Up((*counts)[kComponentValues]);
          });
    }
    for (size_t q = 0; q < n.QuotedForms.size(); ++q) {
      const std::string& quoted = n.QuotedForms[q];
      for (size_t at = Pos(quoted, line); at != npos;
           at = Pos(quoted, line, at + quoted.size()))
        Up(FQuotedCounts[q][size_t(
            PlaceOf(line, quotes,
                    static_cast<size_t>(
                        std::lower_bound(quotes.begin(), quotes.end(), at) -
                        quotes.begin()),
                    inLibrary))]);
    }
  }

  // What was counted of `name` (nothing of a name not counted).
  TPlaceCounts Of(std::string_view name) const {
    const Names& n = *FNames;
    const TAtomicCounts* counts = nullptr;
    if (const uint32_t k = n.Plain.Find(name); k != TNameIndex::kNone)
      counts = &FPlainCounts[k];
    else if (auto it = n.QuotedNumber.find(name); it != n.QuotedNumber.end())
      counts = &FQuotedCounts[it->second];
    TPlaceCounts out{};
    if (counts)
      for (size_t p = 0; p < out.size(); ++p)
        out[p] = (*counts)[p].load(std::memory_order_relaxed);
    return out;
  }

 private:
  // Counts that the parts of a block, counted on cores of their own, add
  // to at once: a count is a sum, the same in any order.
  using TAtomicCounts = std::array<std::atomic<size_t>, kPlaceCount + 2>;
  static void Up(std::atomic<size_t>& count) {
    count.fetch_add(1, std::memory_order_relaxed);
  }
  void Reset() {
    FPlainCounts = std::make_unique<TAtomicCounts[]>(FNames->Plain.Count());
    FQuotedCounts =
        std::make_unique<TAtomicCounts[]>(FNames->QuotedForms.size());
  }

  // A free text of the design that letters a name with escaped line breaks
  // after it; ForEachGap's gaps are counted in order, so `g` is its gap.
  void CountLettering(std::string_view line, const std::vector<size_t>& quotes,
                      size_t g, std::string_view content) {
    const Names& n = *FNames;
    const auto name = LetteredName(content);
    if (!name || !n.Filter.MayBe(*name)) return;
    const uint32_t k = n.Plain.Find(*name);
    if (k == TNameIndex::kNone || PlaceOf(line, quotes, g) != TPlace::Text)
      return;
    Up(FPlainCounts[k][kLetteringWithBreaks]);
  }

  // The names counted. Keys are views of names the caller keeps.
  struct Names {
    TNameIndex Plain;
    TNameFilter Filter;                    // of Plain's names
    std::vector<std::string> QuotedForms;  // "name", of names with a quote
    std::unordered_map<std::string_view, size_t> QuotedNumber;
  };
  std::shared_ptr<const Names> FNames;
  std::unique_ptr<TAtomicCounts[]> FPlainCounts;   // by Plain's numbers
  std::unique_ptr<TAtomicCounts[]> FQuotedCounts;  // by QuotedNumber
};

// The names whose places a check of `pairs` needs: each old designator, its
// marked form (the run renames a quoted "OLD::" too) and, with `news`, each
// new designator. Views of the pairs and of `store`.
inline std::vector<std::string_view> NamesOf(
    const std::vector<TReplPair>& pairs, bool news,
    std::deque<std::string>& store) {
  std::vector<std::string_view> names;
  names.reserve(pairs.size() * 3);
  for (const TReplPair& p : pairs) {
    names.push_back(p.Old);
    names.push_back(store.emplace_back(p.Old + msg::ReplaceMarker));
    if (news) names.push_back(p.New);
  }
  return names;
}

inline bool HasMarker(const std::string& d) {
  return d.find('"') != npos || Pos(msg::ReplaceMarker, d) != npos;
}

// Whether a pair's sides are letters of two scripts: mixed within a side,
// or each side of its own (the old in Latin, the new in Cyrillic).
inline bool MixesScripts(const TReplPair& p) {
  const unsigned o = ScriptsOf(p.Old), n = ScriptsOf(p.New);
  return o == (kLatin | kCyrillic) || n == (kLatin | kCyrillic) ||
         (o && n && o != n);
}

using TNameSet = std::unordered_set<std::string_view>;

// A designator that no marked form can meet: without a colon or a quote.
inline bool IsPlainName(std::string_view d) {
  return d.find_first_of(":\"") == npos;
}

inline bool IsPlainList(const std::vector<TReplPair>& pairs) {
  return std::all_of(pairs.begin(), pairs.end(), [](const TReplPair& p) {
    return IsPlainName(p.Old) && IsPlainName(p.New);
  });
}

// The flags that a pair's own sides give.
inline unsigned SideFlags(const TReplPair& p) {
  const unsigned faults = DesignatorFaults(p.Old) | DesignatorFaults(p.New);
  unsigned flags = 0;
  if (faults & dfEmpty) flags |= cfEmpty;
  if (HasMarker(p.Old) || HasMarker(p.New)) flags |= cfMarker;
  if (faults & dfBadChar) flags |= cfBadChar;
  if (faults & (dfBreaksFile | dfEquals)) flags |= cfUnsafe;
  if (MixesScripts(p)) flags |= cfScript;
  return flags;
}
inline constexpr unsigned kSideFlags =
    cfEmpty | cfMarker | cfBadChar | cfUnsafe | cfScript;

// A pair that keeps its designator changes nothing: it is flagged only for
// what makes the run refuse the list (FindingRules), and as a repeat (which
// the counts of the other pairs go by).
inline unsigned IdentityFlags() { return RefusingFlags() | cfRepeated; }
inline void MaskIdentity(const TReplPair& p, TPairCheck& c) {
  if (p.Old == p.New) c.Flags &= IdentityFlags();
}

// The flags a pair's own sides give it that refuse the whole list, known
// before any file is read.
inline unsigned RefusedSideFlags(const TReplPair& p) {
  const unsigned flags = SideFlags(p) & RefusingFlags();
  return p.Old == p.New ? flags & IdentityFlags() : flags;
}

inline TNameSet NameSet(const std::vector<std::string>& comps) {
  TNameSet set(comps.begin(), comps.end());
  return set;
}

// Where the old designator stands in places of kinds other than
// designators that the run of `taken` changes.
inline size_t InOthersTaken(const TPairCheck& c, TPlaceSet taken) {
  size_t n = 0;
  for (size_t p = 0; p < kPlaceCount; ++p)
    if (p != size_t(TPlace::Designator) && (taken & PlaceBit(TPlace(p))))
      n += c.ByPlace[p];
  return n;
}

// Lettering written with line breaks that the run of every place (made, or
// still to be chosen) would leave naming the old designator.
inline bool LetteringLeftStale(const TPairCheck& c, TPlaceSet taken) {
  return taken == kAllPlaces && c.ByPlace[kLetteringWithBreaks] > 0;
}

// What the run makes of each quoted text standing alone. Where neither the
// text nor any pair holds a colon or a quote, no marked form can meet
// another text, and that is the new designator of the first pair with the
// text as its old one: the renamer, costly to build for a long list, is
// needed only for the others.
class TFinals {
 public:
  explicit TFinals(const std::vector<TReplPair>& pairs)
      : FPairs(pairs), FPlainPairs(IsPlainList(pairs)) {
    FFirst.reserve(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k) FFirst.emplace(pairs[k].Old, k);
  }

  size_t FirstOf(std::string_view old) const { return FFirst.at(old); }

  // The text that comes back, without its quotes; a result that isn't one
  // quoted text comes back behind a NUL, so that it equals no designator.
  std::string Of(std::string_view d) const {
    if (FPlainPairs && IsPlainName(d)) {
      auto it = FFirst.find(d);
      return std::string(it == FFirst.end() ? d : FPairs[it->second].New);
    }
    if (!FAlone) FAlone = std::make_unique<TAloneRenamer>(FPairs);
    std::string line = FAlone->Line(d);
    return line.size() >= 2 && line.front() == '"' && line.back() == '"'
               ? line.substr(1, line.size() - 2)
               : std::string(1, '\0') + line;
  }

  // Of(d) as a view: of `d` or a pair where the shortcut answers, else of
  // a string added to `store`.
  std::string_view View(std::string_view d,
                        std::deque<std::string>& store) const {
    if (FPlainPairs && IsPlainName(d)) {
      auto it = FFirst.find(d);
      return it == FFirst.end() ? d : std::string_view(FPairs[it->second].New);
    }
    return store.emplace_back(Of(d));
  }

 private:
  const std::vector<TReplPair>& FPairs;
  bool FPlainPairs;
  std::unordered_map<std::string_view, size_t> FFirst;
  mutable std::unique_ptr<TAloneRenamer> FAlone;
};

// Pair `k` merges when, in a kind of place the run changes, its old
// designator and another text that was different both become `final`: the
// candidates are `final` itself and the old designators of `same` (the
// first pairs that lead to it), each also in its marked form. Every such
// kind is found, each with its first candidate.
template <class CountsOf, class FinalOf>
void FindMerge(TPairCheck& c, size_t k, const std::vector<TReplPair>& pairs,
               const std::string& final, const std::vector<size_t>& same,
               TPlaceSet taken, CountsOf&& countsOf, FinalOf&& finalOf) {
  c.Flags &= ~cfMerges;
  c.MergesIn = TPlace::Other;
  c.MergesWith.clear();
  c.Merges.clear();
  if (final == pairs[k].Old) return;
  std::vector<std::string> candidates{final};
  for (size_t j : same) {
    if (j != k) candidates.push_back(pairs[j].Old);
    candidates.push_back(pairs[j].Old + msg::ReplaceMarker);
  }
  // Nets first: two nets made one is a short in the netlist.
  for (const TPlace place :
       {TPlace::Net, TPlace::Pin, TPlace::Style, TPlace::Attribute,
        TPlace::Text, TPlace::Library, TPlace::Other}) {
    const size_t p = size_t(place);
    if (!(taken & PlaceBit(place)) || !c.ByPlace[p]) continue;
    for (const std::string& x : candidates) {
      if (x == pairs[k].Old || !countsOf(x)[p] || finalOf(x) != final) continue;
      c.Merges.push_back({TPlace(p), x});
      break;
    }
  }
  if (c.Merges.empty()) return;
  c.Flags |= cfMerges;
  c.MergesIn = c.Merges[0].In;
  c.MergesWith = c.Merges[0].With;
}

// The pairs' findings, given the file's designators (`present` holding
// them too) and where each name of NamesOf stands (countsOf; the new
// designators needed only for pairs that collide).
template <class CountsOf>
std::vector<TPairCheck> JudgePairs(const std::vector<std::string>& comps,
                                   const TNameSet& present,
                                   const std::vector<TReplPair>& pairs,
                                   TPlaceSet taken, CountsOf&& countsOf) {
  const TFinals finals(pairs);
  // How many components bear each final name.
  std::deque<std::string> made;  // final names no pair or component holds
  std::unordered_map<std::string_view, size_t> named;
  named.reserve(comps.size());
  for (const std::string& d : comps) ++named[finals.View(d, made)];

  std::vector<TPairCheck> out(pairs.size());
  std::unordered_map<std::string, std::vector<size_t>> byFinal;
  bool byFinalMade = false;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const TReplPair& p = pairs[k];
    TPairCheck& c = out[k];
    c.Old = p.Old;
    c.New = p.New;
    c.ByPlace = countsOf(p.Old);
    if (TakesLetteringWithBreaks(taken)) {
      c.ByPlace[size_t(TPlace::Text)] += c.ByPlace[kLetteringWithBreaks];
      c.ByPlace[kLetteringWithBreaks] = 0;
    }
    c.Flags = SideFlags(p);
    if (!present.count(p.Old)) c.Flags |= cfMissing;
    if (finals.FirstOf(p.Old) != k) c.Flags |= cfRepeated;
    auto f = named.find(p.New);
    c.NamedNewAfter = f == named.end() ? 0 : f->second;
    if (c.NamedNewAfter >= 2) c.Flags |= cfDuplicate;
    for (const size_t n : countsOf(p.Old + msg::ReplaceMarker))
      c.MarkedInFile += n;
    if (c.MarkedInFile) c.Flags |= cfMarker;
    if (!InOthersTaken(c, taken) && !LetteringLeftStale(c, taken)) continue;
    c.Flags |= cfCollides;
    if (c.Flags & cfRepeated) continue;
    if (!byFinalMade) {
      for (size_t j = 0; j < pairs.size(); ++j)
        if (finals.FirstOf(pairs[j].Old) == j)
          byFinal[finals.Of(pairs[j].Old)].push_back(j);
      byFinalMade = true;
    }
    const std::string final = finals.Of(p.Old);
    FindMerge(c, k, pairs, final, byFinal[final], taken, countsOf,
              [&](const std::string& x) { return finals.Of(x); });
  }
  for (size_t k = 0; k < pairs.size(); ++k) MaskIdentity(pairs[k], out[k]);
  return out;
}

// Tracks the last line that isn't blank, over lines handed on in order.
struct TEndTracker {
  size_t number = 0, last = 0;
  bool closed = true;
  void Line(std::string_view line) {
    ++number;
    const std::string_view t = Trim(line);
    if (t.empty()) return;
    last = number;
    closed = t == ")";
  }
  size_t CutShortAt() const { return closed ? 0 : last; }
  // What a tracker of the lines that follow these saw.
  void Append(const TEndTracker& next) {
    if (next.last) {
      last = number + next.last;
      closed = next.closed;
    }
    number += next.number;
  }
};

}  // namespace korvane::rules
