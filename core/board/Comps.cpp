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

bool IsInReplList(const TReplList& repls, const std::string& refdes) {
  for (int i = 0; i < repls.Count(); ++i)
    if (repls.Items(i).OldRefdes == refdes) return true;
  return false;
}

}  // namespace korvane
