// Whether two files describe the same connections: the one rule that
// survives a correct renaming, so that a board and its schematic, or a
// source and its result, can be held to each other. Two files agree on a
// net when a net of each holds exactly the same nodes (designator and
// pin), whatever the nets are called; a part agrees when it stands in both
// under one designator, of one type, with every node of it in a net both
// hold.
#pragma once

#include <string>
#include <vector>

#include "design/Design.h"

namespace korvane {

// A pin of a part in both files whose nets don't correspond: neither the
// same net nor the two nets that differ only in some nodes (the net each
// shares most nodes with). A file in which the pin is on no net has no name
// for it (In false).
struct TPinDifference {
  std::string Pin;
  bool InA = false, InB = false;
  std::string NetA, NetB;
};

struct TPartDifference {
  std::string Refdes;
  std::string TypeA, TypeB;          // the parts' types, when they differ
  std::vector<TPinDifference> Pins;  // by pin, in text order
};

// A net that isn't one both hold, with its counterpart in the other file
// when it has one (the net it shares most nodes with, and the other way
// round): the nodes each holds and the other doesn't.
struct TNetDifference {
  bool InA = false, InB = false;
  std::string NameA, NameB;
  std::vector<TDesignNode> OnlyInA, OnlyInB;  // in text order
};

struct TComparison {
  size_t NetsA = 0, NetsB = 0;                // the nets of each file
  size_t AgreeingA = 0, AgreeingB = 0;        // those the other file holds too
  std::vector<std::string> OnlyInA, OnlyInB;  // parts, in netlist order
  std::vector<TPartDifference> Differ;        // in A's netlist order
  std::vector<TNetDifference> Nets;  // A's in its order, then B's alone
  bool Agree() const {
    return OnlyInA.empty() && OnlyInB.empty() && Differ.empty() &&
           AgreeingA == NetsA && AgreeingB == NetsB;
  }
};

TComparison Compare(const TDesign& a, const TDesign& b);

}  // namespace korvane
