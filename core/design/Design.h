// A design's connections as its netlist gives them: the parts (component
// instances) and the nets, each net the nodes it joins (a part's designator
// and one of its pins). Boards and schematics share the netlist, so the two
// files of one design can be held side by side. Every text is the file's
// bytes as they stand between the quotes (Windows-1251, escapes kept).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/Comps.h"

namespace korvane {

struct TDesignPart {
  std::string Refdes;
  std::string OriginalName;  // the part's type, as both files name it
  std::string CompRef;       // the library's instance ("CAPCHIP_1")
  std::string Value;
};

struct TDesignNode {
  std::string Refdes, Pin;
  bool operator==(const TDesignNode& o) const {
    return Refdes == o.Refdes && Pin == o.Pin;
  }
  bool operator<(const TDesignNode& o) const {
    return Refdes != o.Refdes ? Refdes < o.Refdes : Pin < o.Pin;
  }
};

struct TDesignNet {
  std::string Name;
  std::vector<TDesignNode> Nodes;  // in the file's order
};

struct TDesign {
  std::vector<TDesignPart> Parts;  // in netlist order
  // In netlist order; entries that bear one name are one net, their nodes
  // joined in the order they come.
  std::vector<TDesignNet> Nets;
};

// The design of `text`: a board's or schematic's text, or its netlist
// block alone (any line breaks). Its first "(netlist" block is read, its
// parentheses counted outside quoted texts; a file without one has no
// parts and no nets. Entries the netlist doesn't close are read as far as
// they go.
TDesign ReadDesign(std::string_view text);

// A net as the agreement rule knows it: the set of its nodes, written out
// in one order (a node repeated counts once), whatever the net is called.
std::string NetKey(const TDesignNet& net);

// Whether P-CAD named the net itself ("NET00028"): such names are numbered
// afresh by each file, so they tell nothing of which net is which.
bool IsAutoNetName(std::string_view name);

// `design` with its designators renamed by `renames` (old, new) at once, as
// a run renames them: the first pair of an old designator counts, a pair
// that names no part renames the nodes that name it all the same.
TDesign Renamed(const TDesign& design, const std::vector<TReplPair>& renames);

}  // namespace korvane
