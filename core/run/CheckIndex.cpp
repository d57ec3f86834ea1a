#include "run/CheckIndex.h"

#include "run/PairRules.h"
#include "text/Parts.h"

namespace korvane {

using namespace rules;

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
    // Each part of the text counted on a core of its own.
    TCounter counter(fresh);
    const std::vector<std::string_view> parts =
        SplitLines(text, PartCount(), LeastPart());
    TLibraryStarts inLibrary(parts.size(), false);
    InParts(parts.size(), [&](size_t k) {
      TLibraryTracker library(inLibrary.At(k, parts[k]));
      ForEachLineQuotes(parts[k], [&](std::string_view line,
                                      const std::vector<size_t>& quotes) {
        counter.Line(line, quotes, library.Line(line));
      });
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
  // A pair that kept its designator before or after the edit was masked,
  // or is to be: its findings are made anew.
  if (!FCounts->PlainComps || !IsPlainList(pairs) || !IsPlainName(was) ||
      checks.size() != pairs.size() || was == pairs[k].Old ||
      pairs[k].New == pairs[k].Old) {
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
  for (size_t j = 0; j < pairs.size(); ++j) MaskIdentity(pairs[j], checks[j]);
}

}  // namespace korvane
