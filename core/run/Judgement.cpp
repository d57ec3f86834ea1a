/*
 * Compares the files of a run with one another and joins the result with the pairs' flags into one
 * verdict. Equal designs and equal designator lists are first reduced to one representative each,
 * so that the costly comparisons run on distinct ones. The file findings then go with the pair
 * flags through the masks of the rule table, which decide between refusing, doing nothing, asking
 * and writing.
 */
#include "run/Judgement.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "design/Sync.h"
#include "files/Paths.h"

namespace korvane {

namespace {

// Counts names, not occurrences, so that the result can be held against Distinct: {R1, R2} and
// {R1, R1, C1} share 1. The views in both sets point into the arguments.
size_t Shared(const std::vector<std::string>& a,
              const std::vector<std::string>& b) {
  const std::unordered_set<std::string_view> in(a.begin(), a.end());
  std::unordered_set<std::string_view> both;
  for (const std::string& d : b)
    if (in.count(d)) both.insert(d);
  return both.size();
}

size_t Distinct(const std::vector<std::string>& v) {
  return std::unordered_set<std::string_view>(v.begin(), v.end()).size();
}

// A file without a design counts as one with no parts or nets. The empty one is static because
// ForeignPair keeps the address of what is returned.
const TDesign& DesignOf(const TFileCheck& f) {
  static const TDesign none;
  return f.Design ? *f.Design : none;
}

// Order counts: the same parts listed in another order make the designs unequal, and they are then
// paired by Sync. std::equal with both ends given also finds lists of different lengths unequal.
bool SameDesign(const TDesign& a, const TDesign& b) {
  auto samePart = [](const TDesignPart& x, const TDesignPart& y) {
    return x.Refdes == y.Refdes && x.OriginalName == y.OriginalName &&
           x.CompRef == y.CompRef && x.Value == y.Value;
  };
  auto sameNet = [](const TDesignNet& x, const TDesignNet& y) {
    return x.Name == y.Name && x.Nodes == y.Nodes;
  };
  return std::equal(a.Parts.begin(), a.Parts.end(), b.Parts.begin(),
                    b.Parts.end(), samePart) &&
         std::equal(a.Nets.begin(), a.Nets.end(), b.Nets.begin(), b.Nets.end(),
                    sameNet);
}

// May use only what SameDesign compares, or equal designs could land in different buckets and
// never be matched. Designs that differ elsewhere, say in a value, may share a hash; SameDesign
// tells them apart.
size_t HashOf(const TDesign& d) {
  size_t h = d.Parts.size() * 31 + d.Nets.size();
  const std::hash<std::string_view> of;
  for (const TDesignPart& p : d.Parts) h = h * 1000003 ^ of(p.Refdes);
  for (const TDesignNet& n : d.Nets) h = h * 1000003 ^ of(n.Name);
  return h;
}

// The first of `items` equal to each (by `same`, among those of one
// `hash`): a batch of boards of one design is mostly copies, each pair of
// which agrees without a look.
template <class T, class Hash, class Same>
std::vector<size_t> FirstOfEach(const std::vector<const T*>& items, Hash&& hash,
                                Same&& same) {
  // Items X, Y, X give {0, 1, 0}. Only the first of its kind enters a bucket, so every number
  // given leads straight to a representative, never to another copy.
  std::vector<size_t> first(items.size());
  std::unordered_map<size_t, std::vector<size_t>> byHash;
  for (size_t i = 0; i < items.size(); ++i) {
    first[i] = i;
    std::vector<size_t>& bucket = byHash[hash(*items[i])];
    for (size_t j : bucket)
      if (same(*items[j], *items[i])) {
        first[i] = j;
        break;
      }
    if (first[i] == i) bucket.push_back(i);
  }
  return first;
}

}  // namespace

std::optional<TForeignPair> ForeignPair(const TDesign& a, const TDesign& b) {
  const TSync sync = Sync(a, b);
  if (sync.OneDesign()) return std::nullopt;
  return TForeignPair{0, 1, sync.Paired, std::min(sync.PartsA, sync.PartsB)};
}

std::optional<TForeignPair> ForeignPair(
    const std::vector<const TFileCheck*>& files) {
  // Every pair of files, in order; two files of one design as it stands
  // are one design, and the pairing of two designs is made once.
  std::vector<const TDesign*> designs;
  for (const TFileCheck* f : files) designs.push_back(&DesignOf(*f));
  const std::vector<size_t> first = FirstOfEach(
      designs, [](const TDesign& d) { return HashOf(d); }, SameDesign);
  std::map<std::pair<size_t, size_t>, std::optional<TForeignPair>> made;
  for (size_t i = 0; i < files.size(); ++i)
    for (size_t j = i + 1; j < files.size(); ++j) {
      // From here the representatives stand in for the files; copies of one design are skipped
      // without a Sync.
      const size_t a = first[i], b = first[j];
      if (a == b) continue;
      auto it = made.find({a, b});
      if (it == made.end())
        it = made.emplace(std::make_pair(a, b),
                          ForeignPair(*designs[a], *designs[b]))
                 .first;
      // The kept answer numbers its designs 0 and 1, so the copy gets the numbers of the files
      // themselves. As the first foreign pair ends the search, only answers of "not foreign" are
      // ever reused.
      if (auto pair = it->second) {
        pair->A = i;
        pair->B = j;
        return pair;
      }
    }
  return std::nullopt;
}

std::optional<TForeignPair> ForeignPair(const TSourceChecks& checks) {
  std::vector<const TFileCheck*> files;
  for (const TSourceCheck& s : checks) files.push_back(s.Check.get());
  return ForeignPair(files);
}

// A foreign pair ends the work early: ffOnlyIn is not reported beside ffForeign, though ffCutShort
// can be.
unsigned FileFindings(const std::vector<const TFileCheck*>& checks) {
  unsigned found = 0;
  for (const TFileCheck* f : checks)
    if (f->CutShortAt) found |= ffCutShort;
  if (ForeignPair(checks)) return found | ffForeign;
  // Files of one design may each lack a few of the other's designators;
  // files of the same designators lack none.
  std::vector<const std::vector<std::string>*> comps;
  for (const TFileCheck* f : checks) comps.push_back(&f->Comps);
  const std::vector<size_t> first = FirstOfEach(
      comps,
      [](const std::vector<std::string>& c) {
        size_t h = c.size();
        for (const std::string& d : c)
          h = h * 1000003 ^ std::hash<std::string_view>()(d);
        return h;
      },
      [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
        return a == b;
      });
  std::set<size_t> distinct(first.begin(), first.end());
  // Each two lists are met in both orders, since the test asks only whether all names of `i` stand
  // in `j`. With {R1} and {R1, R2}, the first order finds 1 of 1 and passes; the second finds 1 of
  // 2 and reports.
  for (size_t i : distinct)
    for (size_t j : distinct)
      if (i != j && Shared(*comps[i], *comps[j]) != Distinct(*comps[i]))
        return found | ffOnlyIn;
  return found;
}

// The order of the tests matters: a refusal wins over everything, and a list that would rename
// nothing ends before any consent is asked for, even if its pairs carry flags that need one.
TVerdict Judge(const std::vector<std::string>& files,
               const std::vector<const TFileCheck*>& checks, size_t pairCount,
               bool runChosen, unsigned allowed) {
  TVerdict v;
  unsigned flags = 0;
  bool named = false;  // some pair names a component of some file
  for (const TFileCheck* f : checks)
    for (const TPairCheck& c : f->Pairs) {
      flags |= c.Flags;
      // One file holding the old designator is enough, even if the pair is missing in all others.
      // A pair that keeps its name doesn't count.
      named = named || (!(c.Flags & cfMissing) && c.Old != c.New);
    }
  v.Files = FileFindings(checks);
  v.Refusing = flags & RefusingFlags();
  v.RefusingFiles = v.Files & RefusingFileFindings();
  if (v.Refusing || v.RefusingFiles) {
    v.Outcome = TVerdict::Refuse;
    return v;
  }
  if (pairCount == 0 || !named) {
    v.Outcome = TVerdict::Nothing;
    v.NothingDone =
        pairCount == 0 ? TMessage{MsgId::EmptyListNothingDone, {}}
        : files.size() == 1
            ? TMessage{MsgId::NothingToRename, {ExpandFileName(files[0])}}
            : TMessage{MsgId::NothingToRenameFiles, {}};
    return v;
  }
  // Say merges and a collision need ckMerges | ckRun, 2 | 32 = 34. A chosen run leaves 2, and
  // ckMerges in `allowed` leaves 0, so Outcome keeps its initial Write.
  unsigned needed = ConsentsOf(flags, v.Files);
  if (runChosen) needed &= ~unsigned(ckRun);
  // Only what an option can grant: the choice of the run is no consent to
  // give ahead.
  needed &= ~(allowed & kAllowableConsents);
  if (needed) {
    v.Outcome = TVerdict::Consent;
    v.Needed = needed;
  }
  return v;
}

// The pointers are borrowed from `checks` for the length of the call, and each Check must be set,
// as Judge follows them without a test.
TVerdict Judge(const TSourceChecks& checks, size_t pairCount, bool runChosen,
               unsigned allowed) {
  std::vector<std::string> files;
  std::vector<const TFileCheck*> found;
  for (const TSourceCheck& s : checks) {
    files.push_back(s.File);
    found.push_back(s.Check.get());
  }
  return Judge(files, found, pairCount, runChosen, allowed);
}

}  // namespace korvane
