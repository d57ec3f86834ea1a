// The component list of a board and the replacement list of the user.
// Designators and names are Windows-1251 bytes, compared exactly.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "board/OwningList.h"

namespace korvane {

// One component instance of a board's netlist.
class TComp {
 public:
  TComp(std::string refdes, std::string typeName, bool inRepl)
      : Refdes(std::move(refdes)),
        TypeName(std::move(typeName)),
        InRepl(inRepl) {}

  const std::string Refdes;
  const std::string TypeName;
  // The component already has a pair in the replacement list.
  bool InRepl;
};

// One renaming pair.
class TRepl {
 public:
  TRepl(std::string oldRefdes, std::string newRefdes)
      : OldRefdes(std::move(oldRefdes)), NewRefdes(std::move(newRefdes)) {}

  const std::string OldRefdes;
  std::string NewRefdes;
};

class TCompList : public TOwningList<TComp> {};
class TReplList : public TOwningList<TRepl> {};

// A pair as the run and the check take it: the list's pairs by value.
struct TReplPair {
  std::string Old, New;
};
std::vector<TReplPair> PairsOf(const TReplList& repls);

// Sets the flag of the first component whose designator equals `refdes`;
// later components with the same designator keep theirs.
void SetCompInRepl(TCompList& comps, const std::string& refdes, bool value);
// The same for each of `refdes` at once, in one pass over `comps`.
void SetCompsInRepl(TCompList& comps,
                    const std::unordered_set<std::string_view>& refdes,
                    bool value);

// Unmarks every component, for a list that replaces the one before; the
// first component of each designator (the one a pair marks), by its
// designator.
std::unordered_map<std::string_view, TComp*> UnmarkAll(TCompList& comps);

// Whether some pair has `refdes` as its old designator.
bool IsInReplList(const TReplList& repls, const std::string& refdes);

}  // namespace korvane
