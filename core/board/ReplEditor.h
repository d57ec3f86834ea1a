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
  // The same for the components of `rows`, in the order of the rows (rows
  // picked one by one, not side by side): one step of undo.
  std::vector<std::string> Insert(std::vector<int> rows,
                                  const std::string& prefix,
                                  const std::string& suffix);
  // The list becomes one such pair for every component, each marked.
  // With no prefix and no suffix every pair would keep its designator:
  // nothing is inserted, the list stays, and the answer is false.
  bool InsertAll(const std::string& prefix, const std::string& suffix);
  // Deletes the pairs of rows `first` to `last`, unmarking the components
  // they named; how many went.
  int Delete(int first, int last);
  // Deletes every pair whose old designator is one of `olds`, in one
  // change, unmarking those components; how many went.
  int DeleteNamed(const std::vector<std::string>& olds);
  // The new designator of pair `row` becomes `value`; the one it had, when
  // that was different. Keys typed in one open cell editor are one change
  // (EndEdit closes it); an edit that gives the text back is none.
  std::optional<std::string> SetNew(int row, std::string value);
  // The cell editor closed (Enter, Esc, moving on): the next key typed
  // starts a change of its own.
  void EndEdit() { FEditRow = -1; }
  // The list file's pairs replace the list (LoadReplList); a file that
  // can't be read, or that holds no pair, changes nothing.
  TListReading Load(const std::string& path);
  void Save(const std::string& path, ByteSink* sink = nullptr);
  // The pairs replace the list, marking the components they name as a
  // loaded list does; they are pairs made here, not yet saved.
  void SetPairs(const std::vector<TReplPair>& pairs);

  // The list holds pairs and differs from the one last loaded or saved
  // (none at first): undoing back to it is no change, and a list emptied
  // has nothing to save.
  bool Modified() const;

  // Every change above (keys typed in one pair's cell one change) can be
  // undone and then redone, the components' marks with it; a change made
  // after an undo drops what could be redone. The last kMaxUndo are kept.
  static constexpr size_t kMaxUndo = 100;
  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  bool Undo();
  bool Redo();

 private:
  struct TState {
    std::vector<TReplPair> Pairs;
    std::vector<bool> Marks;
  };
  TState Current() const;
  void Restore(const TState& state);
  // Keeps `before` as the state to undo to, when the list or the marks
  // changed from it.
  void Changed(TState before);

  TCompList& FComps;
  TReplList& FRepls;
  std::vector<TReplPair> FSaved;
  std::vector<TState> FUndo, FRedo;
  int FEditRow = -1;  // the pair whose cell the open change types in
  // What could be redone before the open change began: back, should the
  // change give the text back.
  std::vector<TState> FRedoBeforeEdit;
};

}  // namespace korvane
