/*
 * Edits the list of replacement pairs together with the marks on the board's components, and keeps
 * both undoable as whole snapshots. A bulk edit takes Current() before it touches the list, then
 * hands that snapshot to Changed(), which files it only if something differs. SetNew instead
 * pushes its snapshot at the first key, and later keys in that row join it while FEditRow names
 * the row. Undo and Redo move snapshots between two stacks through Restore. FSaved, the pairs as
 * last loaded or saved, stands outside the snapshots.
 */
#include "board/ReplEditor.h"

#include "Error.h"
#include "Messages.h"
#include "board/ReplFile.h"
#include "files/Paths.h"
#include "text/Text.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace korvane {

namespace {

bool SamePairs(const std::vector<TReplPair>& a,
               const std::vector<TReplPair>& b) {
  // The sizes go first, since std::equal reads as many elements of b as a has. Order counts: the
  // same pairs in another order are a difference.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const TReplPair& x, const TReplPair& y) {
                      return x.Old == y.Old && x.New == y.New;
                    });
}

}  // namespace

TReplEditor::TState TReplEditor::Current() const {
  TState s{PairsOf(FRepls), {}};
  // Marks are kept by component position, not by designator, so they fit only a component list of
  // the same length.
  s.Marks.reserve(static_cast<size_t>(FComps.Count()));
  for (int i = 0; i < FComps.Count(); ++i)
    s.Marks.push_back(FComps.Items(i).InRepl);
  return s;
}

void TReplEditor::Restore(const TState& state) {
  FRepls.Clear();
  for (const TReplPair& p : state.Pairs)
    FRepls.Add(std::make_unique<TRepl>(p.Old, p.New));
  if (state.Marks.size() == static_cast<size_t>(FComps.Count())) {
    for (int i = 0; i < FComps.Count(); ++i)
      FComps.Items(i).InRepl = state.Marks[static_cast<size_t>(i)];
    return;
  }
  // Another board since: its components are marked as a loaded list marks.
  const auto firstByRefdes = UnmarkAll(FComps);
  for (const TReplPair& p : state.Pairs) {
    const auto it = firstByRefdes.find(p.Old);
    if (it != firstByRefdes.end()) it->second->InRepl = true;
  }
}

void TReplEditor::Changed(TState before) {
  const TState now = Current();
  // The marks are compared too, as an edit may change them and leave the pairs alike. An edit that
  // changed nothing returns here and keeps the redo stack.
  if (SamePairs(now.Pairs, before.Pairs) && now.Marks == before.Marks) return;
  FUndo.push_back(std::move(before));
  if (FUndo.size() > kMaxUndo) FUndo.erase(FUndo.begin());
  FRedo.clear();
}

bool TReplEditor::Modified() const {
  return FRepls.Count() > 0 && !SamePairs(PairsOf(FRepls), FSaved);
}

bool TReplEditor::Undo() {
  if (FUndo.empty()) return false;
  FRedo.push_back(Current());
  // Restore reads the snapshot in place, so the pop must come after it, and Current() must be
  // taken before it overwrites the list.
  Restore(FUndo.back());
  FUndo.pop_back();
  FEditRow = -1;
  return true;
}

bool TReplEditor::Redo() {
  if (FRedo.empty()) return false;
  // No trimming to kMaxUndo is needed: this push only refills the place an Undo emptied.
  FUndo.push_back(Current());
  Restore(FRedo.back());
  FRedo.pop_back();
  FEditRow = -1;
  return true;
}

std::vector<std::string> TReplEditor::Insert(int first, int last,
                                             const std::string& prefix,
                                             const std::string& suffix) {
  std::vector<int> rows;
  for (int r = std::max(first, 0); r <= last && r < FComps.Count(); ++r)
    rows.push_back(r);
  return Insert(std::move(rows), prefix, suffix);
}

std::vector<std::string> TReplEditor::Insert(std::vector<int> rows,
                                             const std::string& prefix,
                                             const std::string& suffix) {
  // Rows {4, 1, 4} become {1, 4}. A repeated row would otherwise find its component marked by its
  // own first pass and report it as named already.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  TState before = Current();
  FEditRow = -1;
  std::vector<std::string> named;
  for (const int r : rows) {
    if (r < 0 || r >= FComps.Count()) continue;
    TComp& c = FComps.Items(r);
    if (c.InRepl) {
      named.push_back(c.Refdes);
      continue;
    }
    c.InRepl = true;
    FRepls.Add(std::make_unique<TRepl>(c.Refdes, prefix + c.Refdes + suffix));
  }
  Changed(std::move(before));
  return named;
}

bool TReplEditor::InsertAll(const std::string& prefix,
                            const std::string& suffix) {
  // Every pair would keep its designator: nothing to rename.
  if (prefix.empty() && suffix.empty()) return false;
  TState before = Current();
  FEditRow = -1;
  FRepls.Clear();
  for (int i = 0; i < FComps.Count(); ++i) {
    TComp& c = FComps.Items(i);
    c.InRepl = true;
    FRepls.Add(std::make_unique<TRepl>(c.Refdes, prefix + c.Refdes + suffix));
  }
  Changed(std::move(before));
  return true;
}

int TReplEditor::Delete(int first, int last) {
  TState before = Current();
  FEditRow = -1;
  // Each component named once, in one pass: a row at a time would look
  // through every component for each of thousands of rows.
  std::unordered_set<std::string_view> named;
  std::vector<int> rows;
  for (int r = std::max(first, 0); r <= std::min(last, FRepls.Count() - 1);
       ++r) {
    named.insert(FRepls.Items(r).OldRefdes);
    rows.push_back(r);
  }
  // The set holds views into the pairs' own strings, so the unmarking must come before the rows
  // are deleted.
  SetCompsInRepl(FComps, named, false);
  FRepls.DeleteRows(rows);
  Changed(std::move(before));
  return static_cast<int>(rows.size());
}

int TReplEditor::DeleteNamed(const std::vector<std::string>& olds) {
  const std::unordered_set<std::string_view> wanted(olds.begin(), olds.end());
  std::vector<int> rows;
  std::unordered_set<std::string_view> named;
  for (int r = 0; r < FRepls.Count(); ++r)
    if (wanted.count(FRepls.Items(r).OldRefdes)) {
      rows.push_back(r);
      named.insert(FRepls.Items(r).OldRefdes);
    }
  // Nothing matched: the return comes before FEditRow is reset, so an open cell change stays open.
  if (rows.empty()) return 0;
  TState before = Current();
  FEditRow = -1;
  SetCompsInRepl(FComps, named, false);
  FRepls.DeleteRows(rows);
  Changed(std::move(before));
  return static_cast<int>(rows.size());
}

std::optional<std::string> TReplEditor::SetNew(int row, std::string value) {
  if (row < 0 || row >= FRepls.Count()) return std::nullopt;
  std::string& now = FRepls.Items(row).NewRefdes;
  if (now == value) return std::nullopt;
  // Keys typed in one pair's cell make one change to undo.
  if (FEditRow != row) {
    FUndo.push_back(Current());
    if (FUndo.size() > kMaxUndo) FUndo.erase(FUndo.begin());
    // The redo stack is set aside, not dropped, until it is known whether the typing comes to
    // anything.
    FRedoBeforeEdit = std::move(FRedo);
    FRedo.clear();
    FEditRow = row;
  }
  std::string& cell = FRepls.Items(row).NewRefdes;
  std::string was = std::move(cell);
  cell = std::move(value);
  // Typed and taken back (Esc, or the same text again): no change at all.
  // While a change is open only its pair's cell changes.
  const std::vector<TReplPair>& before = FUndo.back().Pairs;
  // With a cell going R1, R10, R1, the first key filed a snapshot holding R1; the second matches
  // it, so the snapshot is popped and redo comes back. The call still returns R10.
  if (static_cast<size_t>(row) < before.size() &&
      before[static_cast<size_t>(row)].New == cell) {
    FUndo.pop_back();
    FRedo = std::move(FRedoBeforeEdit);
    FRedoBeforeEdit.clear();
    FEditRow = -1;
  }
  return was;
}

TListReading TReplEditor::Load(const std::string& path) {
  // A file without pairs (a board chosen by mistake, an empty file) is no
  // list: the list in hand stays.
  const TBytes bytes = ReadFileBytes(path);
  const std::string_view text(bytes.data(), bytes.size());
  {
    // A trial reading into throwaway lists: an error thrown here leaves the real list, marks and
    // undo stack untouched.
    TReplList probe;
    TCompList none;
    LoadReplText(text, probe, none, ExpandFileName(path));
    if (probe.Count() == 0)
      throw Error(MsgId::ListHoldsNoPairs, {ExpandFileName(path)},
                  ExpandFileName(path));
  }
  TState before = Current();
  FEditRow = -1;
  TListReading reading =
      LoadReplText(text, FRepls, FComps, ExpandFileName(path));
  // Undoing a load doesn't bring the former FSaved back, so the earlier list then counts as
  // modified if it differs from the file's.
  FSaved = PairsOf(FRepls);
  Changed(std::move(before));
  return reading;
}

void TReplEditor::SetPairs(const std::vector<TReplPair>& pairs) {
  TState before = Current();
  FEditRow = -1;
  FRepls.Clear();
  const auto firstByRefdes = UnmarkAll(FComps);
  for (const TReplPair& p : pairs) {
    const auto it = firstByRefdes.find(p.Old);
    // A pair whose old designator no component bears still joins the list; it just marks nothing.
    if (it != firstByRefdes.end()) it->second->InRepl = true;
    FRepls.Add(std::make_unique<TRepl>(p.Old, p.New));
  }
  Changed(std::move(before));
}

void TReplEditor::Save(const std::string& path, ByteSink* sink) {
  SaveReplList(path, FRepls, sink);
  // Reached only once the write has returned: if it throws, the list still counts as modified.
  FSaved = PairsOf(FRepls);
}

}  // namespace korvane
