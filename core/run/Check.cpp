#include "run/Check.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <exception>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "Messages.h"
#include "board/BoardReader.h"
#include "board/QuotedTexts.h"
#include "files/FileIO.h"
#include "text/Cp1251.h"
#include "text/Text.h"

namespace korvane {

namespace {

const struct {
  TCheckFlag flag;
  const char* name;
} kFlagNames[] = {
    {cfEmpty, "empty"},       {cfMissing, "missing"}, {cfRepeated, "repeated"},
    {cfDuplicate, "duplicate"}, {cfCollides, "collides"}, {cfMarker, "marker"},
    {cfBadChar, "badchar"},   {cfUnsafe, "unsafe"},   {cfMerges, "merges"},
    {cfScript, "script"},
};

}  // namespace

const char* FlagName(TCheckFlag flag) {
  for (const auto& f : kFlagNames)
    if (f.flag == flag) return f.name;
  return "";
}

bool IsUnsafeDesignator(std::string_view d) {
  if (!d.empty() && (d.front() == ' ' || d.back() == ' ')) return true;
  return std::any_of(d.begin(), d.end(), [](char c) {
    return c == '"' || static_cast<unsigned char>(c) < 32;
  });
}

size_t TPairCheck::InOthers() const {
  size_t n = 0;
  for (size_t p = 0; p < kPlaceCount; ++p)
    if (p != size_t(TPlace::Designator)) n += ByPlace[p];
  return n;
}

namespace {

const TPlaceCounts kNowhere{};

// Counts, in one pass, where each of the given names stands as a quoted
// text, as the run's marking step finds it. Names holding a quote are
// searched for as the run does.
class TCounter {
 public:
  explicit TCounter(const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
      if (name.find('"') != npos) {
        FQuoted.emplace(name, Searched{Quoted(name), {}});
      } else if (!FPlain.count(name)) {
        FPlain.emplace(name, TPlaceCounts{});
        FFilter.Add(name);
      }
    }
  }

  void Line(std::string_view line, const std::vector<size_t>& quotes) {
    if (!FPlain.empty()) {
      TPlaceCounts* counts = nullptr;
      ForEachMatchedGap(
          line, quotes,
          [&](std::string_view content) {
            if (!FFilter.MayBe(content)) return false;
            auto it = FPlain.find(content);
            counts = it == FPlain.end() ? nullptr : &it->second;
            return counts != nullptr;
          },
          [&](std::string_view, size_t quote) {
            ++(*counts)[size_t(PlaceOf(line, quote))];
          });
    }
    for (auto& [name, searched] : FQuoted) {
      const std::string& quoted = searched.quoted;
      for (size_t at = Pos(quoted, line); at != npos;
           at = Pos(quoted, line, at + quoted.size()))
        ++searched.counts[size_t(PlaceOf(line, at))];
    }
  }

  // Adds what a counter of the same names counted elsewhere.
  void Add(const TCounter& other) {
    for (auto& [name, counts] : FPlain)
      for (size_t p = 0; p < kPlaceCount; ++p)
        counts[p] += other.FPlain.at(name)[p];
    for (auto& [name, searched] : FQuoted)
      for (size_t p = 0; p < kPlaceCount; ++p)
        searched.counts[p] += other.FQuoted.at(name).counts[p];
  }

  const TPlaceCounts& Of(std::string_view name) const {
    if (auto it = FPlain.find(name); it != FPlain.end()) return it->second;
    if (auto it = FQuoted.find(name); it != FQuoted.end())
      return it->second.counts;
    return kNowhere;
  }

 private:
  // Keys are views of names the caller keeps.
  struct Searched {
    std::string quoted;
    TPlaceCounts counts;
  };
  std::unordered_map<std::string_view, TPlaceCounts> FPlain;
  std::unordered_map<std::string_view, Searched> FQuoted;
  TNameFilter FFilter;
};

// The names whose places a check of `pairs` needs: each old designator, its
// marked form (the run renames a quoted "OLD::" too) and, with `news`, each
// new designator. Views of the pairs and of `store`.
std::vector<std::string_view> NamesOf(const std::vector<TReplPair>& pairs,
                                      bool news,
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

bool HasMarker(const std::string& d) {
  return d.find('"') != npos || Pos(msg::ReplaceMarker, d) != npos;
}

bool HasBadChar(const std::string& d) {
  return std::any_of(d.begin(), d.end(),
                     [](char c) { return IsRefdesBadChar(c) || c == '='; });
}

// The scripts of a designator's letters: Latin (1), Cyrillic (2), or both.
unsigned ScriptsOf(const std::string& d) {
  unsigned scripts = 0;
  for (char ch : d) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      scripts |= 1;
    } else if (b >= 0x80) {
      const char32_t c = Cp1251CodePoint(b);
      if (c >= 0x400 && c <= 0x4FF) scripts |= 2;
    }
  }
  return scripts;
}

bool MixesScripts(const TReplPair& p) {
  const unsigned o = ScriptsOf(p.Old), n = ScriptsOf(p.New);
  return o == 3 || n == 3 || (o && n && o != n);
}

using TNameSet = std::unordered_set<std::string_view>;

// A designator that no marked form can meet: without a colon or a quote.
bool IsPlainName(std::string_view d) { return d.find_first_of(":\"") == npos; }

bool IsPlainList(const std::vector<TReplPair>& pairs) {
  return std::all_of(pairs.begin(), pairs.end(), [](const TReplPair& p) {
    return IsPlainName(p.Old) && IsPlainName(p.New);
  });
}

// The flags that a pair's own sides give.
unsigned SideFlags(const TReplPair& p) {
  unsigned flags = 0;
  if (p.Old.empty() || p.New.empty()) flags |= cfEmpty;
  if (HasMarker(p.Old) || HasMarker(p.New)) flags |= cfMarker;
  if (HasBadChar(p.Old) || HasBadChar(p.New)) flags |= cfBadChar;
  if (IsUnsafeDesignator(p.Old) || IsUnsafeDesignator(p.New))
    flags |= cfUnsafe;
  if (MixesScripts(p)) flags |= cfScript;
  return flags;
}
inline constexpr unsigned kSideFlags =
    cfEmpty | cfMarker | cfBadChar | cfUnsafe | cfScript;

TNameSet NameSet(const std::vector<std::string>& comps) {
  TNameSet set(comps.begin(), comps.end());
  return set;
}

// Where the old designator stands in places of kinds other than
// designators that the run of `taken` changes.
size_t InOthersTaken(const TPairCheck& c, TPlaceSet taken) {
  size_t n = 0;
  for (size_t p = 0; p < kPlaceCount; ++p)
    if (p != size_t(TPlace::Designator) && (taken & PlaceBit(TPlace(p))))
      n += c.ByPlace[p];
  return n;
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
// first pairs that lead to it), each also in its marked form.
template <class CountsOf, class FinalOf>
void FindMerge(TPairCheck& c, size_t k, const std::vector<TReplPair>& pairs,
               const std::string& final, const std::vector<size_t>& same,
               TPlaceSet taken, CountsOf&& countsOf, FinalOf&& finalOf) {
  c.Flags &= ~cfMerges;
  c.MergesWith.clear();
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
      if (x == pairs[k].Old || !countsOf(x)[p] || finalOf(x) != final)
        continue;
      c.Flags |= cfMerges;
      c.MergesIn = TPlace(p);
      c.MergesWith = x;
      return;
    }
  }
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
  std::deque<std::string> odd;  // final names not held elsewhere
  std::unordered_map<std::string_view, size_t> named;
  named.reserve(comps.size());
  for (const std::string& d : comps) ++named[finals.View(d, odd)];

  std::vector<TPairCheck> out(pairs.size());
  std::unordered_map<std::string, std::vector<size_t>> byFinal;
  bool byFinalMade = false;
  for (size_t k = 0; k < pairs.size(); ++k) {
    const TReplPair& p = pairs[k];
    TPairCheck& c = out[k];
    c.Old = p.Old;
    c.New = p.New;
    c.ByPlace = countsOf(p.Old);
    c.Flags = SideFlags(p);
    if (!present.count(p.Old)) c.Flags |= cfMissing;
    if (finals.FirstOf(p.Old) != k) c.Flags |= cfRepeated;
    auto f = named.find(p.New);
    c.NamedNewAfter = f == named.end() ? 0 : f->second;
    if (c.NamedNewAfter >= 2) c.Flags |= cfDuplicate;
    for (const size_t n : countsOf(p.Old + msg::ReplaceMarker))
      c.MarkedInFile += n;
    if (c.MarkedInFile) c.Flags |= cfMarker;
    if (!InOthersTaken(c, taken)) continue;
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

}  // namespace

size_t CutShortLine(std::string_view text) {
  TEndTracker end;
  ForEachLine(text, [&](std::string_view line) { end.Line(line); });
  return end.CutShortAt();
}

TFileCheck CheckText(std::string_view text, const std::vector<TReplPair>& pairs,
                     TPlaceSet taken) {
  TFileCheck file;
  file.Comps = NetlistDesignators(text);
  std::deque<std::string> store;
  TCounter counter(NamesOf(pairs, true, store));
  TEndTracker end;
  ForEachLineQuotes(
      text, [&](std::string_view line, const std::vector<size_t>& quotes) {
        counter.Line(line, quotes);
        end.Line(line);
      });
  file.CutShortAt = end.CutShortAt();
  file.Pairs =
      JudgePairs(file.Comps, NameSet(file.Comps), pairs, taken,
                 [&](std::string_view name) { return counter.Of(name); });
  return file;
}

TFileCheck CheckFile(const std::string& path,
                     const std::vector<TReplPair>& pairs, TPlaceSet taken) {
  // As CheckText, reading the file in blocks: only the netlist block,
  // which the components come from, is kept. On a second core the second
  // half of each block is counted at the same time as the first, as the
  // run renames them.
  std::deque<std::string> store;
  const std::vector<std::string_view> names = NamesOf(pairs, true, store);
  const bool twoCores = std::thread::hardware_concurrency() > 1;
  TCounter counter(names);
  std::unique_ptr<TCounter> second;
  if (twoCores) second = std::make_unique<TCounter>(names);
  TEndTracker end;
  TNetlistKeeper netlist;
  auto count = [](std::string_view lines, TCounter& c, TEndTracker& e) {
    ForEachLineQuotes(
        lines, [&](std::string_view line, const std::vector<size_t>& quotes) {
          c.Line(line, quotes);
          e.Line(line);
        });
  };
  ReadSourceBlocks(path, [&](std::string_view lines) {
    netlist.Add(lines);
    const size_t nl = second && lines.size() >= kSourceBlock / 2
                          ? lines.find('\n', lines.size() / 2)
                          : npos;
    if (nl == npos || nl + 1 == lines.size()) {
      count(lines, counter, end);
      return;
    }
    TEndTracker first, rest;
    std::exception_ptr restError;
    std::thread tail([&] {
      try {
        count(lines.substr(nl + 1), *second, rest);
      } catch (...) {
        restError = std::current_exception();
      }
    });
    try {
      count(lines.substr(0, nl + 1), counter, first);
    } catch (...) {
      tail.join();
      throw;
    }
    tail.join();
    if (restError) std::rethrow_exception(restError);
    end.Append(first);
    end.Append(rest);
  });
  if (second) counter.Add(*second);
  TFileCheck file;
  file.Comps = NetlistDesignators(netlist.Text());
  file.CutShortAt = end.CutShortAt();
  file.Pairs =
      JudgePairs(file.Comps, NameSet(file.Comps), pairs, taken,
                 [&](std::string_view name) { return counter.Of(name); });
  return file;
}

// ------------------------------------------------------------- the index

struct TCheckIndex::Counts {
  // By name; keys are views of `Names`.
  std::unordered_map<std::string_view, TPlaceCounts> ByName;
  std::deque<std::string> Names;
  TNameSet Present;  // the components' designators
  // How many components bear each designator; keys are views of FComps.
  std::unordered_map<std::string_view, size_t> Multiplicity;
  bool PlainComps = true;  // no designator holds a colon or a quote

  // Counts, in one pass over `text`, those of `names` not counted yet.
  void Add(std::string_view text, const std::vector<std::string_view>& names) {
    std::vector<std::string_view> fresh;
    TNameSet seen;
    for (std::string_view name : names)
      if (!ByName.count(name) && seen.insert(name).second)
        fresh.push_back(name);
    if (fresh.empty()) return;
    TCounter counter(fresh);
    ForEachLineQuotes(
        text, [&](std::string_view line, const std::vector<size_t>& quotes) {
          counter.Line(line, quotes);
        });
    for (std::string_view name : fresh)
      ByName.emplace(Names.emplace_back(name), counter.Of(name));
  }
  const TPlaceCounts& Of(std::string_view name) const {
    auto it = ByName.find(name);
    return it == ByName.end() ? kNowhere : it->second;
  }
};

TCheckIndex::TCheckIndex() : FCounts(std::make_unique<Counts>()) {}
TCheckIndex::~TCheckIndex() = default;
TCheckIndex::TCheckIndex(TCheckIndex&&) noexcept = default;
TCheckIndex& TCheckIndex::operator=(TCheckIndex&&) noexcept = default;

TCheckIndex::TCheckIndex(TBytes text, std::vector<std::string> comps)
    : FText(std::move(text)),
      FComps(std::move(comps)),
      FCounts(std::make_unique<Counts>()),
      FHasBoard(true) {
  FCounts->Present = NameSet(FComps);
  for (const std::string& d : FComps) {
    ++FCounts->Multiplicity[d];
    FCounts->PlainComps = FCounts->PlainComps && IsPlainName(d);
  }
  // The pairs that the window makes from components have these old
  // designators; counting them (and their marked forms) now leaves nothing
  // to count later but the new designators of pairs that collide.
  std::vector<TReplPair> own;
  own.reserve(FComps.size());
  for (const std::string& d : FComps) own.push_back({d, {}});
  std::deque<std::string> store;
  FCounts->Add(std::string_view(FText.data(), FText.size()),
               NamesOf(own, false, store));
}

TFileCheck TCheckIndex::Check(const std::vector<TReplPair>& pairs,
                              TPlaceSet taken) const {
  // A name that is no component's (from a list file, or a new designator
  // of a pair that collides) costs one pass the first time, and is
  // remembered.
  const std::string_view text(FText.data(), FText.size());
  std::deque<std::string> store;
  FCounts->Add(text, NamesOf(pairs, false, store));
  std::vector<std::string_view> news;
  for (const TReplPair& p : pairs) {
    const TPlaceCounts& at = FCounts->Of(p.Old);
    for (size_t k = 0; k < kPlaceCount; ++k)
      if (k != size_t(TPlace::Designator) && at[k]) {
        news.push_back(p.New);
        break;
      }
  }
  FCounts->Add(text, news);
  TFileCheck file;
  file.Pairs =
      JudgePairs(FComps, FCounts->Present, pairs, taken,
                 [&](std::string_view name) { return FCounts->Of(name); });
  return file;
}

void TCheckIndex::UpdateNew(std::vector<TPairCheck>& checks,
                            const std::vector<TReplPair>& pairs, size_t k,
                            const std::string& was) const {
  if (!FCounts->PlainComps || !IsPlainList(pairs) || !IsPlainName(was) ||
      checks.size() != pairs.size()) {
    checks = Check(pairs).Pairs;
    return;
  }
  TPairCheck& changed = checks[k];
  changed.New = pairs[k].New;
  changed.Flags = (changed.Flags & ~kSideFlags) | SideFlags(pairs[k]) |
                  (changed.MarkedInFile ? unsigned(cfMarker) : 0u);
  // With plain names a component ends up with the new designator of the
  // first pair of its old one, or keeps its own: so N names the components
  // of the first pairs that give N, and those named N that no pair renames.
  auto multiplicity = [&](std::string_view d) {
    auto it = FCounts->Multiplicity.find(d);
    return it == FCounts->Multiplicity.end() ? size_t(0) : it->second;
  };
  const std::string_view text(FText.data(), FText.size());
  for (const std::string* name : {&was, &pairs[k].New}) {
    size_t named = 0;
    const TReplPair* renamedBy = nullptr;
    std::vector<size_t> same;  // the first pairs that give `name`
    bool collides = false;
    for (size_t j = 0; j < pairs.size(); ++j) {
      if (!(checks[j].Flags & cfRepeated) && pairs[j].New == *name) {
        named += multiplicity(pairs[j].Old);
        same.push_back(j);
        collides = collides || (checks[j].Flags & cfCollides);
      }
      if (!renamedBy && pairs[j].Old == *name) renamedBy = &pairs[j];
    }
    if (!renamedBy) named += multiplicity(*name);
    if (collides) FCounts->Add(text, {*name});
    for (size_t j = 0; j < pairs.size(); ++j) {
      if (pairs[j].New != *name) continue;
      checks[j].NamedNewAfter = named;
      checks[j].Flags = named >= 2 ? checks[j].Flags | cfDuplicate
                                   : checks[j].Flags & ~cfDuplicate;
      if (!(checks[j].Flags & cfCollides) || (checks[j].Flags & cfRepeated))
        continue;
      FindMerge(
          checks[j], j, pairs, *name, same, kAllPlaces,
          [&](std::string_view x) { return FCounts->Of(x); },
          [&](const std::string& x) -> std::string {
            // Plain names: an old designator, also in its marked form,
            // becomes the new one of its first pair; any other text stays.
            std::string_view d = x;
            const std::string_view m = msg::ReplaceMarker;
            if (d.size() > m.size() && d.substr(d.size() - m.size()) == m)
              d.remove_suffix(m.size());
            for (const TReplPair& p : pairs)
              if (p.Old == d) return p.New;
            return x;
          });
    }
  }
}

// ------------------------------------------------ the window's sentences

namespace {

std::string Q(const std::string& cp1251) {
  return "\"" + Cp1251ToUtf8(cp1251) + "\"";
}

// Russian plural forms: one (1, 21, ...), few (2-4, 22-24, ...), many.
const char* PluralRu(size_t n, const char* one, const char* few,
                     const char* many) {
  const size_t d = n % 10, h = n % 100;
  if (d == 1 && h != 11) return one;
  if (d >= 2 && d <= 4 && (h < 12 || h > 14)) return few;
  return many;
}

// "выводы: 1, цепи: 18"
std::string BreakdownRu(const TPairCheck& c) {
  static const std::pair<TPlace, const char*> kinds[] = {
      {TPlace::Pin, "выводы"},         {TPlace::Net, "цепи"},
      {TPlace::Style, "стили"},        {TPlace::Library, "имена в библиотеке"},
      {TPlace::Attribute, "атрибуты"}, {TPlace::Text, "надписи"},
      {TPlace::Other, "прочие тексты"}};
  std::string out;
  for (const auto& [place, name] : kinds)
    if (const size_t n = c.ByPlace[size_t(place)])
      out += (out.empty() ? "" : ", ") + std::string(name) + ": " +
             std::to_string(n);
  return out;
}

// A kind of place in the words a sentence needs: "of the kinds", and "two
// different ones become one".
struct TKindRu {
  const char *ofThem, *twoBecomeOne;
};
TKindRu KindRu(TPlace place) {
  switch (place) {
    case TPlace::Pin:
      return {"выводов", "два разных вывода станут одним"};
    case TPlace::Net:
      return {"цепей", "две разные цепи станут одной"};
    case TPlace::Style:
      return {"стилей", "два разных стиля станут одним"};
    case TPlace::Library:
      return {"имён в библиотеке", "два разных имени станут одним"};
    case TPlace::Attribute:
      return {"атрибутов", "два разных атрибута станут одним"};
    case TPlace::Text:
      return {"надписей", "две разные надписи станут одной"};
    default:
      return {"прочих текстов", "два разных текста станут одним"};
  }
}

std::string MergesRu(const TPairCheck& c) {
  const TKindRu kind = KindRu(c.MergesIn);
  if (c.MergesWith == c.New)
    return "Среди " + std::string(kind.ofThem) + " " + Q(c.Old) + " станет " +
           Q(c.New) + ", а " + Q(c.New) + " там уже есть: " +
           kind.twoBecomeOne + ".";
  return "Среди " + std::string(kind.ofThem) + " и " + Q(c.Old) + ", и " +
         Q(c.MergesWith) + " станут " + Q(c.New) + ": " + kind.twoBecomeOne +
         ".";
}

std::string AdviceRu(const TPairCheck& c, TCheckFlag flag) {
  switch (flag) {
    case cfEmpty:
      return "Одна из сторон пуста: с таким списком замена не будет "
             "выполнена.";
    case cfMissing:
      return "Компонента " + Q(c.Old) + " нет в файле; " +
             (c.InOthers() ? "замена изменит только другие тексты с тем же "
                             "написанием."
                           : "пара ничего не изменит.");
    case cfRepeated:
      return Q(c.Old) +
             " уже заменяется одной из предыдущих пар; эта пара ничего не "
             "изменит.";
    case cfDuplicate:
      return "После замены обозначение " + Q(c.New) + " получат " +
             std::to_string(c.NamedNewAfter) + " " +
             PluralRu(c.NamedNewAfter, "компонент", "компонента",
                      "компонентов") +
             ".";
    case cfCollides:
      return Q(c.Old) + " стоит ещё в " + std::to_string(c.InOthers()) + " " +
             PluralRu(c.InOthers(), "месте", "местах", "местах") + " (" +
             BreakdownRu(c) + "). Замена изменит и их.";
    case cfMarker:
      if (c.MarkedInFile)
        return "В файле есть текст " + Q(c.Old + msg::ReplaceMarker) +
               " (с маркером замены): замена изменит и его.";
      return "Одна из сторон содержит кавычку или \"::\" (маркер замены): "
             "результат может отличаться от заданного.";
    case cfBadChar:
      return "Одна из сторон содержит символ, недопустимый в обозначении "
             "(табуляцию, пробел, запятую, дефис, двоеточие или «=»).";
    case cfUnsafe:
      return "Одна из сторон содержит кавычку или управляющий символ либо "
             "начинается или кончается пробелом: файл был бы испорчен, и "
             "замена не будет выполнена.";
    case cfMerges:
      return MergesRu(c);
    case cfScript:
      return "В обозначениях смешаны латинские и русские буквы (латинская C "
             "и русская С выглядят одинаково): проверьте, та ли это буква.";
  }
  return {};
}

}  // namespace

std::vector<std::string> PairAdviceRu(const TPairCheck& pair) {
  std::vector<std::string> out;
  for (unsigned f : kCheckFlags)
    if (pair.Flags & f) out.push_back(AdviceRu(pair, TCheckFlag(f)));
  return out;
}

std::string CollidesQuestionRu(const std::vector<const TPairCheck*>& pairs) {
  constexpr size_t kNamed = 5;
  std::string out;
  // What would change the board's meaning comes first: it is the reason
  // to keep to the designators.
  size_t merging = 0;
  for (const TPairCheck* c : pairs)
    if ((c->Flags & cfMerges) && merging++ < kNamed)
      out += MergesRu(*c) + "\r\n";
  if (merging > kNamed)
    out += "И ещё " + std::to_string(merging - kNamed) + ".\r\n";
  if (merging)
    out +=
        "Все вхождения изменят соединения платы; «Только обозначения» их "
        "не тронет.\r\n\r\n";
  out += "Старые обозначения этих пар стоят и в других местах файла:\r\n";
  for (size_t i = 0; i < pairs.size() && i < kNamed; ++i) {
    const TPairCheck& c = *pairs[i];
    out += "    " + Cp1251ToUtf8(c.Old) + " → " + Cp1251ToUtf8(c.New) +
           ": ещё " + std::to_string(c.InOthers()) + " (" + BreakdownRu(c) +
           ")\r\n";
  }
  if (pairs.size() > kNamed)
    out += "    и ещё " + std::to_string(pairs.size() - kNamed) + "\r\n";
  return out +
         "\r\n«Только обозначения» заменит их только там, где они обозначают "
         "компоненты, а цепи, выводы, стили и прочие тексты оставит как "
         "есть.\r\n«Все вхождения» заменит каждый текст в кавычках с тем же "
         "написанием.\r\n«Отмена» ничего не запишет.";
}

std::string DuplicatesQuestionRu(const std::vector<const TPairCheck*>& pairs) {
  constexpr size_t kNamed = 5;
  std::string out =
      "После замены одно обозначение получат несколько компонентов:\r\n";
  std::unordered_set<std::string_view> named;
  size_t shown = 0, more = 0;
  for (const TPairCheck* c : pairs) {
    if (!named.insert(c->New).second) continue;
    if (shown == kNamed) {
      ++more;
      continue;
    }
    ++shown;
    out += "    " + Cp1251ToUtf8(c->New) + ": " +
           std::to_string(c->NamedNewAfter) + " " +
           PluralRu(c->NamedNewAfter, "компонент", "компонента",
                    "компонентов") +
           "\r\n";
  }
  if (more) out += "    и ещё " + std::to_string(more) + "\r\n";
  return out +
         "\r\nВ такой плате эти компоненты не различить.\r\n«Продолжить» "
         "запишет её так, «Отмена» ничего не запишет.";
}

std::string CutShortWarningRu(const std::string& shownPath, size_t line) {
  return "Файл \"" + shownPath + "\" заканчивается на строке " +
         std::to_string(line) +
         " внутри незакрытого блока: возможно, он обрезан (файл P-CAD "
         "кончается строкой \")\"). Проверьте его, прежде чем заменять.";
}

std::vector<std::vector<std::string>> Unmatched(
    const std::vector<TFileCheck>& files) {
  std::vector<std::vector<std::string>> out(files.size());
  for (size_t f = 0; f < files.size(); ++f) {
    const std::unordered_set<std::string_view> own(files[f].Comps.begin(),
                                                   files[f].Comps.end());
    std::unordered_set<std::string_view> listed;
    for (size_t g = 0; g < files.size(); ++g) {
      if (g == f) continue;
      for (const std::string& d : files[g].Comps)
        if (!own.count(d) && listed.insert(d).second) out[f].push_back(d);
    }
  }
  return out;
}

}  // namespace korvane
