#include "run/Judgement.h"

#include <algorithm>
#include <unordered_set>

#include "design/Sync.h"
#include "files/Paths.h"

namespace korvane {

namespace {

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

const TDesign& DesignOf(const TFileCheck& f) {
  static const TDesign none;
  return f.Design ? *f.Design : none;
}

}  // namespace

std::optional<TForeignPair> ForeignPair(const TDesign& a, const TDesign& b) {
  const TSync sync = Sync(a, b);
  if (sync.OneDesign()) return std::nullopt;
  return TForeignPair{0, 1, sync.Paired, std::min(sync.PartsA, sync.PartsB)};
}

std::optional<TForeignPair> ForeignPair(
    const std::vector<const TFileCheck*>& files) {
  for (size_t i = 0; i < files.size(); ++i)
    for (size_t j = i + 1; j < files.size(); ++j)
      if (auto pair = ForeignPair(DesignOf(*files[i]), DesignOf(*files[j]))) {
        pair->A = i;
        pair->B = j;
        return pair;
      }
  return std::nullopt;
}

std::optional<TForeignPair> ForeignPair(const TSourceChecks& checks) {
  std::vector<const TFileCheck*> files;
  for (const TSourceCheck& s : checks) files.push_back(s.Check.get());
  return ForeignPair(files);
}

unsigned FileFindings(const std::vector<const TFileCheck*>& checks) {
  unsigned found = 0;
  for (const TFileCheck* f : checks)
    if (f->CutShortAt) found |= ffCutShort;
  if (ForeignPair(checks)) return found | ffForeign;
  // Files of one design may each lack a few of the other's designators.
  for (size_t i = 0; i < checks.size(); ++i)
    for (size_t j = 0; j < checks.size(); ++j)
      if (i != j && Shared(checks[i]->Comps, checks[j]->Comps) !=
                        Distinct(checks[i]->Comps))
        return found | ffOnlyIn;
  return found;
}

TVerdict Judge(const std::vector<std::string>& files,
               const std::vector<const TFileCheck*>& checks, size_t pairCount,
               bool runChosen, unsigned allowed) {
  TVerdict v;
  unsigned flags = 0;
  bool named = false;  // some pair names a component of some file
  for (const TFileCheck* f : checks)
    for (const TPairCheck& c : f->Pairs) {
      flags |= c.Flags;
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
