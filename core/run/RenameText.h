// The renaming run on text: every quoted occurrence of each old designator
// becomes its new designator, in two passes through the marker "::" so
// that swaps and chains come out right; or, in a mode, only the quoted
// texts in places of chosen kinds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "Messages.h"
#include "board/Comps.h"
#include "board/Places.h"
#include "board/QuotedTexts.h"
#include "text/Bytes.h"
#include "text/NameIndex.h"

namespace korvane {

// The two passes exactly as stated: for each pair, every line gets the
// quoted old designator replaced by its marked form; then for each pair,
// every line gets the marked form replaced by the quoted new designator.
void RenameLinesPlain(std::vector<std::string>& lines,
                      const std::vector<TReplPair>& pairs);

// The same result as the plain passes, byte for byte, from the lines of
// `text` (by the line list's reading rules), each line followed by the break
// it had in `text` (CR LF, LF or CR; none after a last line without one).
// Its cost grows with the text plus the pairs, not with their product.
std::string RenameTextFast(std::string_view text,
                           const std::vector<TReplPair>& pairs, bool delPath);

// What the run renames: every quoted text that spells an old designator
// (the run as the window makes it), or only the quoted texts in places of
// chosen kinds (see PlaceOf), designator places always among them, each as
// the first would rename it standing alone.
class TRenameMode {
 public:
  constexpr explicit TRenameMode(TPlaceSet places)
      : FPlaces(places | PlaceBit(TPlace::Designator)) {}
  static constexpr TRenameMode AllQuotedTexts() {
    return TRenameMode(kAllPlaces);
  }
  static constexpr TRenameMode DesignatorsOnly() { return TRenameMode(0); }

  TPlaceSet Places() const { return FPlaces; }
  bool All() const { return FPlaces == kAllPlaces; }
  // Whether the quoted text that quote `k` of the line opens is renamed;
  // `inLibrary` as TLibraryTracker tells of the line.
  bool Takes(std::string_view line, const std::vector<size_t>& quotes, size_t k,
             bool inLibrary) const {
    if (IsDesignatorPlace(line, quotes[k])) return true;
    return FPlaces != PlaceBit(TPlace::Designator) &&
           (FPlaces & PlaceBit(PlaceOf(line, quotes, k, inLibrary)));
  }
  // Whether it renames lettering written with escaped line breaks after
  // the designator ("C20\r\n" becomes "C99\r\n").
  bool TakesLetteringWithBreaks() const {
    return korvane::TakesLetteringWithBreaks(FPlaces);
  }
  bool operator==(const TRenameMode& o) const { return FPlaces == o.FPlaces; }
  bool operator!=(const TRenameMode& o) const { return FPlaces != o.FPlaces; }

 private:
  TPlaceSet FPlaces;
};

// What the run makes of one quoted text standing alone on a line: the line
// `"content"` becomes Line(content).
class TFastRenamer;
class TAloneRenamer {
 public:
  explicit TAloneRenamer(const std::vector<TReplPair>& pairs);
  ~TAloneRenamer();
  std::string Line(std::string_view content) const;
  // Where no pair holds a quote, the line is always one quoted text: its
  // new content, or nothing when it is `content` unchanged. Without that
  // (AnyQuote), only Line answers.
  bool AnyQuote() const { return FAnyQuote; }
  std::optional<std::string_view> Moved(std::string_view content) const;
  // Whether the run can change the quoted text `content`: an old
  // designator, or one in its marked form, which the run's second pass
  // takes for a marked one.
  bool IsOld(std::string_view content) const;

 private:
  const std::vector<TReplPair>& FPairs;
  bool FAnyQuote;
  std::unique_ptr<TFastRenamer> FFast;
  // Where there is no fast renamer (AnyQuote), which knows them already.
  TNameIndex FOlds;
  TNameFilter FFilter;  // the old designators and their marked forms
};

// The run on chosen places on the lines of `text`, as the joined result:
// the same as the run with no pairs (header rule, each line's own break) but at
// the places `mode` takes, whose quoted texts become what TAloneRenamer
// makes of them. By default, designator places only.
std::string RenamePlacesText(std::string_view text,
                             const std::vector<TReplPair>& pairs, bool delPath,
                             TRenameMode mode = TRenameMode::DesignatorsOnly());

// The run on the lines of `text` in `mode` (RenameTextFast's or
// RenamePlacesText's result), handed to `emit` in pieces of about
// `block` bytes as it is made, so that it can be written straight to its
// file. The result is never held whole, but for the plain passes, which
// take a list whose pairs hold a quote (in every place) whole.
inline constexpr size_t kRunBlock = size_t(256) << 10;
void RenameTextTo(std::string_view text, const std::vector<TReplPair>& pairs,
                  bool delPath, TRenameMode mode,
                  const std::function<void(std::string_view)>& emit,
                  size_t block = kRunBlock);

using TEmit = std::function<void(std::string_view)>;

// Told each line a renderer reads, as read (the header before its
// rewrite), with the quotes it found on it and whether the line lies in
// the library: a check made in the same pass finds each line's quotes once.
class TLineObserver {
 public:
  virtual ~TLineObserver() = default;
  virtual void Line(std::string_view line, const std::vector<size_t>& quotes,
                    bool inLibrary) = 0;
};

// The run on runs of whole lines for a caller that reads and writes in
// blocks, as RenameTextTo renames them; threads may share one.
class TLinesRenamer {
 public:
  TLinesRenamer(const std::vector<TReplPair>& pairs, TRenameMode mode);
  ~TLinesRenamer();
  // Whether the run must have the text whole: the plain passes, for a list
  // whose pairs hold a quote, in every place.
  static bool NeedsWholeText(const std::vector<TReplPair>& pairs,
                             TRenameMode mode);
  // `text` renamed onto `out`, each line followed by its break; `out` goes to
  // `emit` whenever it holds `block` bytes, and long runs of lines that
  // stay go straight from `text`. The first line is the board's header
  // when `header` is set; `inLibrary`, whether it lies in the library (see
  // TLibraryTracker). Whether the last line does. Each line is shown to
  // `observer`, when there is one, before it is renamed.
  bool Render(std::string_view text, bool header, bool inLibrary, TBytes& out,
              const TEmit& emit, size_t block,
              TLineObserver* observer = nullptr) const;

 private:
  TRenameMode FMode;
  std::unique_ptr<TFastRenamer> FFast;
  std::unique_ptr<TAloneRenamer> FAlone;
};

}  // namespace korvane
