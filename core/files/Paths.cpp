#include "files/Paths.h"

#include <algorithm>
#include <vector>

#include "platform/Platform.h"
#include "text/Text.h"

namespace korvane {

std::string_view FolderPart(std::string_view path) {
  size_t p = path.size();
  while (p > 0 && !sys::IsSeparator(path[p - 1])) --p;
  return path.substr(0, p);
}

std::string_view NamePart(std::string_view path) {
  return path.substr(FolderPart(path).size());
}

bool FileExists(const std::string& path) { return sys::IsRegularFile(path); }

std::string ExpandFileName(const std::string& path) {
  std::string full = path;
  if (sys::RootLength(path) == 0) {
    std::string cwd = sys::CurrentFolder();
    if (cwd.empty()) return path;
    if (!sys::IsSeparator(cwd.back())) cwd += sys::Separator();
    full = cwd + path;
  }
  const size_t root = sys::RootLength(full);
  // Fold repeated separators, "." and ".." the way a person reads the path,
  // except that ".." after a symbolic link stays: it leads out of the
  // link's target, not back to the folder that holds the link. Each name
  // keeps the separator written before it (Windows takes "\" and "/").
  struct Part {
    char separator;
    std::string_view name;
  };
  std::vector<Part> parts;
  auto folded = [&] {
    std::string out = full.substr(0, root);
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i) out += parts[i].separator;
      out.append(parts[i].name);
    }
    return out;
  };
  // The separator written after the last name kept (or the last "..").
  char carried = sys::Separator();
  for (size_t at = root; at < full.size();) {
    size_t end = at;
    while (end < full.size() && !sys::IsSeparator(full[end])) ++end;
    const std::string_view name = std::string_view(full).substr(at, end - at);
    const char after = end < full.size() ? full[end] : sys::Separator();
    at = end + 1;
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (parts.empty()) continue;  // the root's parent is the root
      if (parts.back().name != ".." && !sys::IsSymlink(folded())) {
        parts.pop_back();
        carried = after;
        continue;
      }
    }
    parts.push_back({carried, name});
    carried = after;
  }
  std::string out = folded();
  // A path that named a folder with a trailing separator keeps it.
  if (!full.empty() && sys::IsSeparator(full.back()) && !parts.empty())
    out += full.back();
  return out;
}

size_t ExtensionStart(std::string_view path) {
  const size_t name = FolderPart(path).size();
  size_t p = path.rfind('.');
  return p != npos && p >= name ? p : path.size();
}

std::string MakeDstFileName(std::string_view src, std::string_view suffix) {
  std::string_view folder = FolderPart(src);
  std::string_view name = src.substr(folder.size());
  size_t ext = ExtensionStart(src);
  std::string out(folder);
  out.append(name.substr(0, name.size() - (src.size() - ext)));
  out.append(suffix);
  out.append(src.substr(ext));
  return out;
}

namespace {

bool IsSchExtension(std::string_view ext) {
  if (ext.size() != 4 || ext[0] != '.') return false;
  for (size_t i = 1; i < 4; ++i)
    if ((ext[i] | 0x20) != ".sch"[i]) return false;
  return true;
}

}  // namespace

bool IsSchematicName(std::string_view path) {
  const std::string_view name = NamePart(path);
  return IsSchExtension(name.substr(ExtensionStart(name)));
}

std::string SchematicBeside(const std::string& boardPath) {
  const std::string_view folder = FolderPart(boardPath);
  const std::string_view name = NamePart(boardPath);
  const std::string_view stem = name.substr(0, ExtensionStart(name));
  const auto isSch = IsSchExtension;
  if (isSch(name.substr(stem.size()))) return {};
  // The board's name as the file system tells names apart (on Windows, in
  // any case).
  const std::string stemKey = sys::PathKey(std::string(stem));
  std::vector<std::string> found;
  for (const std::string& n : sys::FolderNames(std::string(folder)))
    if (n.size() == stem.size() + 4 &&
        isSch(std::string_view(n).substr(stem.size())) &&
        sys::PathKey(n.substr(0, stem.size())) == stemKey)
      found.push_back(n);
  if (found.empty()) return {};
  std::sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
    const bool lowerA = a.compare(stem.size(), 4, ".sch") == 0,
               lowerB = b.compare(stem.size(), 4, ".sch") == 0;
    return lowerA != lowerB ? lowerA : a < b;
  });
  for (const std::string& n : found) {
    const std::string path = std::string(folder) + n;
    if (FileExists(path)) return path;
  }
  return {};
}

}  // namespace korvane
