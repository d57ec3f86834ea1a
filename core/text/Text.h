// Byte-exact text operations. Every text is a byte string; comparisons are
// case-sensitive and never look at a code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

inline constexpr size_t npos = std::string_view::npos;

// First occurrence of `what` in `text`; npos when either is empty.
size_t Pos(std::string_view what, std::string_view text, size_t from = 0);

// Every occurrence of `from` replaced by `to`, scanning left to right; matches
// don't overlap and inserted text is never searched again. An empty `from`
// changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from,
                       std::string_view to);

// Removes every byte with a code from 0 to 32 from both ends.
std::string_view Trim(std::string_view text);

// Order as people read designators: runs of digits compare by their value
// (R2 before R10, 1 before 10), everything else byte by byte; equal values
// with more leading zeros come later.
bool NaturalLess(std::string_view a, std::string_view b);

// The name a person most likely meant by `typed` among `names` (options:
// "--repl", "-o"), their leading dashes aside: the one name that begins
// with what was typed, else the one nearest within two edits (a letter
// added, dropped, changed or two swapped); empty when none or more than one
// is that near.
std::string NearestName(std::string_view typed,
                        const std::vector<std::string>& names);

// A Windows path's name (a board's header line): what follows the last
// backslash or colon.
std::string_view WinNamePart(std::string_view path);

}  // namespace korvane
