// Where a quoted text of a board or schematic stands. The run renames every
// quoted text that spells an old designator; this tells the designators
// apart from the pins, nets, styles and names that share their spelling.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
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
  Text,        // a free (text ...) item of the design, such as a
               // designator lettered on the silkscreen
  Other,
};
inline constexpr size_t kPlaceCount = 8;
// Counts by kind, and one more: lettering that spells the designator with
// escaped line breaks after it ("C20\r\n", see LetteredName), which a run
// of chosen places that takes texts renames as texts and no other run
// changes. Loops over the kinds stop at kPlaceCount.
inline constexpr size_t kLetteringWithBreaks = kPlaceCount;
// And of the Other places, those that are a component's value
// ((compValue "10k")), counted there too: named as the values they are.
inline constexpr size_t kComponentValues = kPlaceCount + 1;
using TPlaceCounts = std::array<size_t, kPlaceCount + 2>;

// Kinds of places as a set, one bit each.
using TPlaceSet = unsigned;
constexpr TPlaceSet PlaceBit(TPlace place) {
  return TPlaceSet(1) << static_cast<unsigned>(place);
}
inline constexpr TPlaceSet kAllPlaces = (TPlaceSet(1) << kPlaceCount) - 1;

// Whether a run that changes the kinds `taken` (designators always) renames
// lettering written with escaped line breaks: a run of chosen places that
// takes texts. The run of every place renames quoted texts exactly as they
// are spelt, as it always has.
constexpr bool TakesLetteringWithBreaks(TPlaceSet taken) {
  return (taken & kAllPlaces) != kAllPlaces &&
         (taken & PlaceBit(TPlace::Text)) != 0;
}

// The word for a kind on the command line: "designators", "pins", "nets",
// "styles", "names" (library names), "attributes", "texts", "other".
const char* PlaceWord(TPlace place);

// A free text of the design (not one of a library's definitions) whose
// whole text is a designator, or a designator followed by the escaped line
// breaks P-CAD writes at the end of a text's line ("C20\r\n"), letters
// that designator. The designator such a text's content spells with its
// escaped breaks taken off; none when it ends in none.
inline constexpr std::string_view kEscapedBreak = "\\r\\n";
std::optional<std::string_view> LetteredName(std::string_view content);

// Follows the top-level blocks of a file, line by line, to tell the
// library's definitions (patterns, symbols, components) from the design.
// P-CAD starts every top-level block at the start of a line, "(library" one
// of them, and ends each with a lone ")" there; what lies between is
// indented.
class TLibraryTracker {
 public:
  explicit TLibraryTracker(bool in = false) : FIn(in) {}
  // Whether `line`, the next line of the file, lies in the library.
  bool Line(std::string_view line) {
    if (!line.empty() && (line[0] == '(' || line[0] == ')'))
      FIn = line[0] == '(' && line.substr(0, 8) == "(library" &&
            (line.size() == 8 || line[8] == ' ' || line[8] == '\t');
    return FIn;
  }
  bool In() const { return FIn; }
  // The state after the lines of `text`, when it was `before` ahead of
  // them: found from the last line that starts a block or ends one.
  static bool After(std::string_view text, bool before);
  // The state the last such line of `text` sets; none when no line does.
  static std::optional<bool> Last(std::string_view text);

 private:
  bool FIn;
};

// Whether each of `parts`, the runs of one text in order, starts in the
// library (as TLibraryTracker tells), the first as `first` says: the line
// that sets it last is looked for in every part at once.
std::vector<bool> LibraryAtParts(const std::vector<std::string_view>& parts,
                                 bool first);

// The same found by the parts themselves as each is worked on, in the one
// pass over them: part k tells what its own lines set, then waits for the
// parts before it to tell theirs. Parts are taken in order by the threads
// that work on them (InParts), and each tells first, so none waits for a
// part not yet begun.
class TLibraryStarts {
 public:
  TLibraryStarts(size_t parts, bool first);
  // Whether part k, `text`, starts in the library.
  bool At(size_t k, std::string_view text);

 private:
  bool FFirst;
  // What each part sets: 0 not told yet, 1 nothing, 2 out, 3 in.
  std::unique_ptr<std::atomic<unsigned char>[]> FSet;
};

// Whether the quote at `quote` of `line` opens a designator place: it
// follows, on the line, "(" and one of the words compInst, node or
// refDesRef, or "(attr", blanks and "RefDes" in quotes; then one or more
// blanks (space or TAB). Words are case-sensitive.
bool IsDesignatorPlace(std::string_view line, size_t quote);

// The place of the quoted text that quote `k` of `line` opens (`quotes`
// are the line's quotes, as FindQuotes finds them): a designator place, or
// the kind of entry it stands in as far as the line shows it; a free text
// of a line in the library (`inLibrary`) is a library place.
TPlace PlaceOf(std::string_view line, const std::vector<size_t>& quotes,
               size_t k, bool inLibrary = false);
// The same for the quote at `quote`, the line's quotes found first.
TPlace PlaceOf(std::string_view line, size_t quote);
// Whether the quoted text at `quote` of `line` is a component's value, the
// argument of a (compValue ...) entry.
bool IsComponentValue(std::string_view line, size_t quote);

// The kinds of places a list of words names, as a run of chosen places
// takes them: each kind's PlaceWord, and "all" for every kind. A word that
// names none is left in `unknown`, and nothing comes back.
std::optional<TPlaceSet> PlacesNamed(const std::vector<std::string>& words,
                                     std::string& unknown);

}  // namespace korvane
