// The board reader's component walk taken literally: take the first
// component block, delete it where it was found, and search again from the
// start. Quadratic; the tests hold the real reader to it.
#pragma once

#include <string>
#include <vector>

#include "BoardReader.h"

namespace reference {

struct Found {
  std::string refdes, name;
  bool inRepl;
  bool operator==(const Found& o) const {
    return refdes == o.refdes && name == o.name && inRepl == o.inRepl;
  }
};

inline std::vector<Found> LiteralComps(const std::string& joined,
                                       const korvane::TReplList& repls) {
  std::string netlist(korvane::ExtractBlock("(netlist", joined));
  std::vector<Found> out;
  for (std::string block(korvane::ExtractBlock("(compInst", netlist));
       !block.empty();
       block = std::string(korvane::ExtractBlock("(compInst", netlist))) {
    std::string refdes = korvane::ExtractRefdes(block),
                name = korvane::ExtractOriginalName(block);
    netlist.erase(netlist.find(block), block.size());
    out.push_back({refdes, name, korvane::IsInReplList(repls, refdes)});
  }
  return out;
}

inline std::vector<Found> Listed(const korvane::TCompList& comps) {
  std::vector<Found> out;
  for (int i = 0; i < comps.Count(); ++i)
    out.push_back({comps.Items(i).Refdes, comps.Items(i).TypeName,
                   comps.Items(i).InRepl});
  return out;
}

}  // namespace reference
