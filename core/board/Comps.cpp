/*
 * Marks and unmarks components by scanning the list and comparing designators byte for byte. Where
 * a designator repeats, marking touches the first component in list order, and the map from
 * UnmarkAll points to that same one.
 */
#include "board/Comps.h"

namespace korvane {

void SetCompInRepl(TCompList& comps, const std::string& refdes, bool value) {
  for (int i = 0; i < comps.Count(); ++i) {
    TComp& comp = comps.Items(i);
    if (comp.Refdes == refdes) {
      comp.InRepl = value;
      return;
    }
  }
}

void SetCompsInRepl(TCompList& comps,
                    const std::unordered_set<std::string_view>& refdes,
                    bool value) {
  // Designators already met: a repeat is skipped, and once all are found the scan stops early.
  std::unordered_set<std::string_view> done;
  for (int i = 0; i < comps.Count() && done.size() < refdes.size(); ++i) {
    TComp& comp = comps.Items(i);
    if (refdes.count(comp.Refdes) && done.insert(comp.Refdes).second)
      comp.InRepl = value;
  }
}

std::unordered_map<std::string_view, TComp*> UnmarkAll(TCompList& comps) {
  std::unordered_map<std::string_view, TComp*> firstByRefdes;
  // Backward, so the lowest index is written last: with R1 at 0 and 3, the map ends with item 0.
  // The key still views item 3's Refdes, so both must outlive the map.
  for (int i = comps.Count() - 1; i >= 0; --i) {
    TComp& comp = comps.Items(i);
    comp.InRepl = false;
    firstByRefdes[comp.Refdes] = &comp;
  }
  return firstByRefdes;
}

bool IsInReplList(const TReplList& repls, const std::string& refdes) {
  for (int i = 0; i < repls.Count(); ++i)
    if (repls.Items(i).OldRefdes == refdes) return true;
  return false;
}

std::vector<TReplPair> PairsOf(const TReplList& repls) {
  std::vector<TReplPair> pairs;
  pairs.reserve(static_cast<size_t>(repls.Count()));
  for (int i = 0; i < repls.Count(); ++i)
    pairs.push_back({repls.Items(i).OldRefdes, repls.Items(i).NewRefdes});
  return pairs;
}

}  // namespace korvane
