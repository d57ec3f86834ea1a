#include "board/ReplEditor.h"

#include "Error.h"
#include "Messages.h"
#include "board/ReplFile.h"
#include "files/Paths.h"
#include "text/Text.h"

#include <algorithm>
#include <memory>

namespace korvane {

std::vector<std::string> TReplEditor::Insert(int first, int last,
                                             const std::string& prefix,
                                             const std::string& suffix) {
  std::vector<std::string> named;
  for (int r = std::max(first, 0); r <= last && r < FComps.Count(); ++r) {
    TComp& c = FComps.Items(r);
    if (c.InRepl) {
      named.push_back(c.Refdes);
      continue;
    }
    c.InRepl = true;
    FRepls.Add(std::make_unique<TRepl>(c.Refdes, prefix + c.Refdes + suffix));
    FModified = true;
  }
  return named;
}

void TReplEditor::InsertAll(const std::string& prefix,
                            const std::string& suffix) {
  FRepls.Clear();
  for (int i = 0; i < FComps.Count(); ++i) {
    TComp& c = FComps.Items(i);
    c.InRepl = true;
    FRepls.Add(std::make_unique<TRepl>(c.Refdes, prefix + c.Refdes + suffix));
  }
  FModified = true;
}

int TReplEditor::Delete(int first, int last) {
  int gone = 0;
  for (int r = std::min(last, FRepls.Count() - 1); r >= first && r >= 0; --r) {
    SetCompInRepl(FComps, FRepls.Items(r).OldRefdes, false);
    FRepls.Delete(r);
    ++gone;
  }
  FModified = FModified || gone > 0;
  return gone;
}

std::optional<std::string> TReplEditor::SetNew(int row, std::string value) {
  if (row < 0 || row >= FRepls.Count()) return std::nullopt;
  std::string& now = FRepls.Items(row).NewRefdes;
  if (now == value) return std::nullopt;
  std::string was = std::move(now);
  now = std::move(value);
  FModified = true;
  return was;
}

TListReading TReplEditor::Load(const std::string& path) {
  // A file without pairs (a board chosen by mistake, an empty file) is no
  // list: the list in hand stays.
  const TBytes bytes = ReadFileBytes(path);
  const std::string_view text(bytes.data(), bytes.size());
  {
    TReplList probe;
    TCompList none;
    LoadReplText(text, probe, none, ExpandFileName(path));
    if (probe.Count() == 0)
      throw Error(Format(msg::ListHoldsNoPairs, {ExpandFileName(path)}));
  }
  TListReading reading =
      LoadReplText(text, FRepls, FComps, ExpandFileName(path));
  FModified = false;
  return reading;
}

void TReplEditor::SetPairs(const std::vector<TReplPair>& pairs) {
  FRepls.Clear();
  const auto firstByRefdes = UnmarkAll(FComps);
  for (const TReplPair& p : pairs) {
    const auto it = firstByRefdes.find(p.Old);
    if (it != firstByRefdes.end()) it->second->InRepl = true;
    FRepls.Add(std::make_unique<TRepl>(p.Old, p.New));
  }
  FModified = !pairs.empty();
}

void TReplEditor::Save(const std::string& path, ByteSink* sink) {
  SaveReplList(path, FRepls, sink);
  FModified = false;
}

}  // namespace korvane
