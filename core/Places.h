// Where a quoted text of a board or schematic stands. The run renames every
// quoted text that spells an old designator; this tells the designators
// apart from the pins, nets, styles and names that share their spelling.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "LineList.h"

namespace korvane {

enum class TPlace {
  Designator,  // see IsDesignatorPlace
  Pin,         // node's second argument, compPin, pinName, defaultPinDes...
  Net,         // net, netNameRef
  Style,       // pad, via and text styles
  Library,     // originalName, symbolName, compRef, patternRef and the like
  Attribute,   // attributes other than the RefDes value
  Other,
};
inline constexpr size_t kPlaceCount = 7;
using TPlaceCounts = std::array<size_t, kPlaceCount>;

// "designators", "pins", "nets", "styles", "library names", "attributes",
// "other texts".
const char* PlaceName(TPlace place);

// Whether the quote at `quote` of `line` opens a designator place: it
// follows, on the line, "(" and one of the words compInst, node or
// refDesRef, or "(attr", blanks and "RefDes" in quotes; then one or more
// blanks (space or TAB). Words are case-sensitive.
bool IsDesignatorPlace(std::string_view line, size_t quote);

// The place of the quoted text that the quote at `quote` opens: a
// designator place, or the kind of entry it stands in as far as the line
// shows it.
TPlace PlaceOf(std::string_view line, size_t quote);

// The positions of the double quotes of `line`, into `quotes`.
inline void FindQuotes(std::string_view line, std::vector<size_t>& quotes) {
  quotes.clear();
  const char* base = line.data();
  for (size_t at = 0; at < line.size();) {
    const void* q =
        std::char_traits<char>::find(base + at, line.size() - at, '"');
    if (!q) break;
    const size_t pos = static_cast<size_t>(static_cast<const char*>(q) - base);
    quotes.push_back(pos);
    at = pos + 1;
  }
}

// Calls `f(line, quotes)` for each line of `text` by the line list's
// reading rules, with the positions of the line's double quotes: the one
// pass that both the pair analysis and the designators-only run make.
template <class F>
void ForEachLineQuotes(std::string_view text, F&& f) {
  std::vector<size_t> quotes;
  ForEachLine(text, [&](std::string_view line) {
    FindQuotes(line, quotes);
    f(line, quotes);
  });
}

}  // namespace korvane
