// Which part of one file is which part of another, found by their
// connections, not by their names: what brings a schematic back in line
// with its board after one of them was renamed alone, and what tells the
// files of two designs apart.
#pragma once

#include <string>
#include <vector>

#include "board/Comps.h"
#include "design/Design.h"

namespace korvane {

// Two parts found to be one: A's designator and B's. Group numbers the
// interchangeable parts paired in number order (the same type and value on
// the same nets: the designs are the same whichever way they are paired);
// 0 for a part paired by its own connections.
struct TSyncPair {
  std::string A, B;
  size_t Group = 0;
};

// Why a part was left out of the pairing.
enum class TSyncWhy : unsigned char {
  NoCounterpart,  // no part of its type is left in the other file
  NotConfident,   // those of its type left there differ from it, or more
                  // than one fits equally
  SharedName,     // another part of its file bears its designator
  NameTaken,      // its counterpart's designator is borne by two parts of
                  // its file, which the list can't move out of the way
};
struct TSyncLeft {
  std::string Refdes;
  TSyncWhy Why = TSyncWhy::NoCounterpart;
};

struct TSync {
  size_t PartsA = 0, PartsB = 0;
  size_t Paired = 0;                    // parts paired by connections
  std::vector<TSyncPair> Pairs;         // in A's netlist order
  std::vector<TSyncLeft> LeftA, LeftB;  // in netlist order
  size_t Groups = 0;                    // interchangeable groups
  // Parts of the renamed file left out whose designator a pair gives
  // another part: renamed to a designator of their prefix that neither
  // file bears (SyncList).
  std::vector<TReplPair> MovedAside;
  // Whether the files are of one design: at least half of the smaller
  // file's parts could be paired.
  bool OneDesign() const { return 2 * Paired >= std::min(PartsA, PartsB); }
};

// Pairs the parts of `a` and `b`: parts only of one type, by the nets they
// connect to. Nets are known by a name both files give them (an auto-named
// net by what it connects), by holding the same nodes in both, and by the
// parts already paired; a difference in one part or net leaves the others
// paired. A part that can't be paired with confidence is left, never
// guessed.
TSync Sync(const TDesign& a, const TDesign& b);

// The list that gives the parts of one file (B's, or A's with `renameA`)
// the designators of their counterparts: kept pairs left out, in number
// order of the renamed file's designators. A part of that file left out
// whose designator a pair gives another part is moved out of the way
// (MovedAside, in the list too); where two parts bear that designator, the
// pair is dropped instead, its parts told as NameTaken, until no two parts
// would share a name.
std::vector<TReplPair> SyncList(TSync& sync, bool renameA = false);

}  // namespace korvane
