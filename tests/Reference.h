// The reader's and the run's steps taken literally, slow and plain; the
// tests hold the real, fast ones to them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardReader.h"
#include "files/LineList.h"
#include "run/Rename.h"

namespace reference {

struct Found {
  std::string refdes, name;
  bool inRepl;
  bool operator==(const Found& o) const {
    return refdes == o.refdes && name == o.name && inRepl == o.inRepl;
  }
  friend std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << '[' << f.refdes << "|" << f.name << "|" << f.inRepl << ']';
  }
};

// The component walk: take the first component block, delete it where it
// was found, and search again from the start. Quadratic.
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

// The run as worded: the source's lines, the header rewritten when
// `delPath` is set, then the two passes over every line for every pair.
inline std::string PlainRun(std::string_view text,
                            const std::vector<korvane::TReplPair>& pairs,
                            bool delPath) {
  korvane::TLineList l;
  l.SetText(text);
  if (delPath && l.Count()) l[0] = korvane::RewriteHeader(l[0]);
  korvane::RenameLinesPlain(l.Lines, pairs);
  return l.Text();
}

}  // namespace reference
