// The replacement list as the window edits it: its pairs, the marks of the
// components they name, and whether it has changed since a list file was
// last loaded or saved. Rows are 0-based here; the grids' title row is the
// window's business.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/Comps.h"
#include "board/ReplFile.h"

namespace korvane {

class TReplEditor {
 public:
  TReplEditor(TCompList& comps, TReplList& repls)
      : FComps(comps), FRepls(repls) {}

  // A pair (designator, prefix + designator + suffix) for each component
  // of rows `first` to `last` that no pair names yet, each marked; the
  // designators of those a pair names already, in order.
  std::vector<std::string> Insert(int first, int last,
                                  const std::string& prefix,
                                  const std::string& suffix);
  // The list becomes one such pair for every component, each marked.
  void InsertAll(const std::string& prefix, const std::string& suffix);
  // Deletes the pairs of rows `first` to `last`, unmarking the components
  // they named; how many went.
  int Delete(int first, int last);
  // The new designator of pair `row` becomes `value`; the one it had, when
  // that was different.
  std::optional<std::string> SetNew(int row, std::string value);
  // The list file's pairs replace the list (LoadReplList); a file that
  // can't be read, or that holds no pair, changes nothing.
  TListReading Load(const std::string& path);
  void Save(const std::string& path, ByteSink* sink = nullptr);
  // The pairs replace the list, marking the components they name as a
  // loaded list does; they are pairs made here, not yet saved.
  void SetPairs(const std::vector<TReplPair>& pairs);

  // Pairs made or changed since a list file was last loaded or saved.
  bool Modified() const { return FModified && FRepls.Count() > 0; }

 private:
  TCompList& FComps;
  TReplList& FRepls;
  bool FModified = false;
};

}  // namespace korvane
