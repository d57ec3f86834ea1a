// The dialog that brings a schematic back in line with its board: which
// part of the schematic is which of the board, found by connections, the
// list that renames the schematic's designators to the board's, and what
// was left with why. The dialog shows what this holds; the window's model
// writes the schematic and saves the list.
#pragma once

#include <string>
#include <vector>

#include "board/Comps.h"
#include "design/Design.h"
#include "design/Sync.h"

namespace korvane {

// A pair of the list: the schematic's designator and the board's it takes.
struct TSyncRow {
  std::string Schematic, Board;
  // The interchangeable group the pair belongs to (numbered from 1 in the
  // order the rows come), 0 for a part paired by its own connections.
  size_t Group = 0;
  // A part left out whose designator another takes, renamed out of the way.
  bool MovedAside = false;
};

// A part left out of the pairing, on the board or in the schematic.
struct TSyncLeftPart {
  bool OnBoard = false;
  std::string Refdes;
  TSyncWhy Why = TSyncWhy::NoCounterpart;
};

class TSyncModel {
 public:
  TSyncModel(const TDesign& board, const TDesign& schematic);

  // Whether the two describe one design at all (TSync::OneDesign).
  bool OneDesign() const { return FSync.OneDesign(); }
  size_t BoardParts() const { return FSync.PartsA; }
  size_t SchematicParts() const { return FSync.PartsB; }
  // The parts found on both sides, and how many of them keep their
  // designators.
  size_t Paired() const { return FSync.Pairs.size(); }
  size_t Kept() const { return FKept; }
  // The list's pairs, in its order, as the dialog's table shows them.
  const std::vector<TSyncRow>& Rows() const { return FRows; }
  const std::vector<TReplPair>& List() const { return FList; }
  // The parts left: the board's, then the schematic's, each in netlist
  // order.
  const std::vector<TSyncLeftPart>& Left() const { return FLeft; }
  // Whether the schematic renamed by the list agrees with the board.
  bool AgreesAfter() const { return FAgreesAfter; }
  bool MayRename() const { return OneDesign() && !FList.empty(); }

 private:
  TSync FSync;
  std::vector<TReplPair> FList;
  std::vector<TSyncRow> FRows;
  std::vector<TSyncLeftPart> FLeft;
  size_t FKept = 0;
  bool FAgreesAfter = false;
};

}  // namespace korvane
