// A text file as a list of lines, read and written by fixed rules:
// - reading cuts at CR LF, at a lone CR and at a lone LF (LF CR is two
//   breaks with an empty line between them); a break at the very end adds no
//   empty line; the first NUL byte ends the text; no byte-order mark is
//   recognised; an empty file gives no lines;
// - the joined text, and what writing puts in the file, is every line
//   followed by CR LF.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileIO.h"

namespace korvane {

// The start of the line after a break at `q` (a CR or LF before `end`): a
// CR LF is one break, a lone CR or LF another.
inline const char* AfterBreak(const char* q, const char* end) {
  return q + ((*q == '\r' && q + 1 < end && q[1] == '\n') ? 2 : 1);
}

// Calls `line(std::string_view line, std::string_view brk)` for each line
// of `text` by the reading rules above, with the break that ends it as it
// stands in the text: CR LF, LF, CR, or nothing for a last line without one
// (the text ends at its first NUL).
template <class F>
void ForEachLineBreak(std::string_view text, F&& line) {
  const char* p = text.data();
  const char* end = p + text.size();
  if (const void* nul = std::char_traits<char>::find(p, text.size(), '\0'))
    end = static_cast<const char*>(nul);
  // The next CR and the next LF, each found by a vectorised search and
  // searched again only once passed.
  auto next = [end](const char* from, char c) {
    const void* at = std::memchr(from, c, static_cast<size_t>(end - from));
    return at ? static_cast<const char*>(at) : end;
  };
  const char* cr = next(p, '\r');
  const char* lf = next(p, '\n');
  while (p < end) {
    if (cr < p) cr = next(p, '\r');
    if (lf < p) lf = next(p, '\n');
    const char* q = cr < lf ? cr : lf;
    const char* after = q == end ? end : AfterBreak(q, end);
    line(std::string_view(p, static_cast<size_t>(q - p)),
         std::string_view(q, static_cast<size_t>(after - q)));
    p = after;
  }
}

// Calls `line(std::string_view)` for each line of `text` by the reading
// rules above (the text ends at its first NUL).
template <class F>
void ForEachLine(std::string_view text, F&& line) {
  ForEachLineBreak(text,
                   [&](std::string_view l, std::string_view) { line(l); });
}

// The joined text of the lines that `raw` holds: each line followed by
// CR LF. Gives `raw` back unchanged (no copy) when it already is that text.
TBytes JoinedBytes(TBytes raw);
// Whether `raw` already is its joined text.
bool IsJoinedText(std::string_view raw);
std::string JoinedText(std::string_view text);

class TLineList {
 public:
  std::vector<std::string> Lines;

  size_t Count() const { return Lines.size(); }
  // Raises "List index out of bounds (%d)" for an index outside the list.
  std::string& operator[](size_t index);
  const std::string& operator[](size_t index) const;

  void SetText(std::string_view text);
  std::string Text() const;

  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path, ByteSink* sink = nullptr) const;
};

}  // namespace korvane
