// Where a quoted text of a board or schematic stands. The run renames every
// quoted text that spells an old designator; this tells the designators
// apart from the pins, nets, styles and names that share their spelling.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace korvane {

enum class TPlace {
  Designator,  // see IsDesignatorPlace
  Pin,         // node's second argument, compPin, pinName, defaultPinDes...
  Net,         // net, netNameRef
  Style,       // pad, via and text styles
  Library,     // originalName, symbolName, compRef, patternRef and the like
  Attribute,   // attributes other than the RefDes value
  Text,        // a free (text ...) item, such as a designator lettered
               // on the silkscreen
  Other,
};
inline constexpr size_t kPlaceCount = 8;
using TPlaceCounts = std::array<size_t, kPlaceCount>;

// Kinds of places as a set, one bit each.
using TPlaceSet = unsigned;
constexpr TPlaceSet PlaceBit(TPlace place) {
  return TPlaceSet(1) << static_cast<unsigned>(place);
}
inline constexpr TPlaceSet kAllPlaces = (TPlaceSet(1) << kPlaceCount) - 1;

// The word for a kind on the command line: "designators", "pins", "nets",
// "styles", "names" (library names), "attributes", "texts", "other".
const char* PlaceWord(TPlace place);

// Whether the quote at `quote` of `line` opens a designator place: it
// follows, on the line, "(" and one of the words compInst, node or
// refDesRef, or "(attr", blanks and "RefDes" in quotes; then one or more
// blanks (space or TAB). Words are case-sensitive.
bool IsDesignatorPlace(std::string_view line, size_t quote);

// The place of the quoted text that quote `k` of `line` opens (`quotes`
// are the line's quotes, as FindQuotes finds them): a designator place, or
// the kind of entry it stands in as far as the line shows it.
TPlace PlaceOf(std::string_view line, const std::vector<size_t>& quotes,
               size_t k);
// The same for the quote at `quote`, the line's quotes found first.
TPlace PlaceOf(std::string_view line, size_t quote);

}  // namespace korvane
