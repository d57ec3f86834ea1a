/*
 * Pairs the two designs once in the constructor and derives the list, table rows, leftovers and
 * final verdict from that result.
 */
#include "window/SyncModel.h"

#include <map>
#include <unordered_map>

#include "design/Agreement.h"

namespace korvane {

TSyncModel::TSyncModel(const TDesign& board, const TDesign& schematic)
    : FSync(Sync(board, schematic)) {
  // Two different designs leave the list empty, so MayRename() is false.
  if (!FSync.OneDesign()) return;
  FList = SyncList(FSync);
  for (const TSyncPair& p : FSync.Pairs) FKept += p.A == p.B;
  std::unordered_map<std::string, size_t> groupOf;
  // Keyed by the schematic's designator, which is the list's Old.
  for (const TSyncPair& p : FSync.Pairs) groupOf[p.B] = p.Group;
  std::unordered_map<std::string, bool> aside;
  for (const TReplPair& p : FSync.MovedAside) aside[p.Old] = true;
  // Groups numbered as the table meets them.
  std::map<size_t, size_t> shownGroup;
  for (const TReplPair& p : FList) {
    TSyncRow row{p.Old, p.New, 0, aside.count(p.Old) > 0};
    const auto g = groupOf.find(p.Old);
    if (!row.MovedAside && g != groupOf.end() && g->second != 0) {
      // A group already met keeps its number: groups 7, 3, 7 show as 1, 2, 1.
      const auto [at, added] =
          shownGroup.emplace(g->second, shownGroup.size() + 1);
      row.Group = at->second;
    }
    FRows.push_back(std::move(row));
  }
  for (const TSyncLeft& l : FSync.LeftA)
    FLeft.push_back({true, l.Refdes, l.Why});
  for (const TSyncLeft& l : FSync.LeftB)
    FLeft.push_back({false, l.Refdes, l.Why});
  // Pairing alone doesn't prove agreement, so the nets are compared with the list applied.
  FAgreesAfter = Compare(board, Renamed(schematic, FList)).Agree();
}

}  // namespace korvane
