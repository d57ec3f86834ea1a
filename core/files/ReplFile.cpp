#include "files/ReplFile.h"

#include <unordered_map>

#include "files/LineList.h"

namespace korvane {

namespace {

void TakeLines(const TLineList& lines, TReplList& repls, TCompList& comps) {
  repls.Clear();
  // The first component of each designator: the one a pair marks.
  std::unordered_map<std::string_view, TComp*> firstByRefdes;
  for (int i = comps.Count() - 1; i >= 0; --i) {
    TComp& comp = comps.Items(i);
    comp.InRepl = false;
    firstByRefdes[comp.Refdes] = &comp;
  }
  for (const std::string& line : lines.Lines) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    std::string oldRefdes = line.substr(0, eq);
    auto it = firstByRefdes.find(oldRefdes);
    if (it != firstByRefdes.end()) it->second->InRepl = true;
    repls.Add(
        std::make_unique<TRepl>(std::move(oldRefdes), line.substr(eq + 1)));
  }
}

}  // namespace

void LoadReplList(const std::string& path, TReplList& repls, TCompList& comps) {
  // Read first: a file that can't be read leaves the list and the marks as
  // they were, so unsaved pairs are never lost for nothing.
  TLineList lines;
  lines.LoadFromFile(path);
  TakeLines(lines, repls, comps);
}

void LoadReplText(std::string_view text, TReplList& repls, TCompList& comps) {
  TLineList lines;
  lines.SetText(text);
  TakeLines(lines, repls, comps);
}

void SaveReplList(const std::string& path, const TReplList& repls,
                  ByteSink* sink) {
  TLineList lines;
  for (int i = 0; i < repls.Count(); ++i) {
    const TRepl& r = repls.Items(i);
    lines.Lines.push_back(r.OldRefdes + "=" + r.NewRefdes);
  }
  lines.SaveToFile(path, sink);
}

}  // namespace korvane
