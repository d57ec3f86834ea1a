#include "Text.h"

#include <cstring>

#include "Platform.h"

namespace korvane {

size_t Pos(std::string_view what, std::string_view text, size_t from) {
  if (what.empty() || text.empty() || from >= text.size()) return npos;
  const char* const first = text.data();
  const char* p = first + from;
  const char* const end = first + text.size();
  const char head = what.front();
  const size_t n = what.size();
  while (static_cast<size_t>(end - p) >= n) {
    p = static_cast<const char*>(std::memchr(p, head, (end - p) - n + 1));
    if (!p) return npos;
    if (std::memcmp(p, what.data(), n) == 0)
      return static_cast<size_t>(p - first);
    ++p;
  }
  return npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from,
                       std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t hit = Pos(from, text); hit != npos;
       hit = Pos(from, text, start)) {
    out.append(text, start, hit - start);
    out.append(to);
    start = hit + from.size();
  }
  out.append(text, start, npos);
  return out;
}

std::string_view Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

std::string_view WinNamePart(std::string_view path) {
  const size_t p = path.find_last_of("\\:");
  return p == npos ? path : path.substr(p + 1);
}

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

std::string Format(std::string_view pattern,
                   const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size()) {
      char c = pattern[i + 1];
      if (c == 's' || c == 'd') {
        if (next < args.size()) out += args[next];
        ++next;
        ++i;
        continue;
      }
      if (c == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace korvane
