// The renaming run: every quoted occurrence of each old designator becomes
// its new designator, in two passes through the marker "::" so that swaps
// and chains come out right.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "board/Comps.h"
#include "board/Places.h"
#include "board/QuotedTexts.h"
#include "files/FileIO.h"

namespace korvane {

struct TReplPair {
  std::string Old, New;
};

// The pairs with an empty side, one "[old]\t[new]" line each, joined by
// CR LF; empty when there are none.
std::string GetEmptyRepls(const TReplList& repls);

// The two passes exactly as stated: for each pair, every line gets the
// quoted old designator replaced by its marked form; then for each pair,
// every line gets the marked form replaced by the quoted new designator.
void RenameLinesPlain(std::vector<std::string>& lines,
                      const std::vector<TReplPair>& pairs);

// The same result as the plain passes, byte for byte, from the lines of
// `text` (by the line list's reading rules), as the joined result text.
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
  // Whether the quoted text that the quote at `quote` opens is renamed.
  bool Takes(std::string_view line, size_t quote) const {
    if (IsDesignatorPlace(line, quote)) return true;
    return FPlaces != PlaceBit(TPlace::Designator) &&
           (FPlaces & PlaceBit(PlaceOf(line, quote)));
  }
  bool operator==(const TRenameMode& o) const { return FPlaces == o.FPlaces; }
  bool operator!=(const TRenameMode& o) const { return FPlaces != o.FPlaces; }

 private:
  TPlaceSet FPlaces;
};

// What the run makes of one quoted text standing alone on a line: the line
// `"content"` becomes Line(content).
class FastRenamer;
class TAloneRenamer {
 public:
  explicit TAloneRenamer(const std::vector<TReplPair>& pairs);
  ~TAloneRenamer();
  std::string Line(std::string_view content) const;
  // Where no pair holds a quote, the line is always one quoted text: its
  // new content, or nothing when it is `content` unchanged. Without that
  // (HasQuotes), only Line answers.
  bool HasQuotes() const { return FPlain; }
  std::optional<std::string_view> Moved(std::string_view content) const;
  // Whether `content` is an old designator, so that its quoted form is
  // what the run looks for.
  bool IsOld(std::string_view content) const {
    // Most gaps are nets, pins and numbers: their length and their first
    // and last bytes rule most out before any hashing.
    if (content.size() < FMinLen || content.size() > FMaxLen) return false;
    if (!content.empty() && !FEnds.test(EndsKey(content))) return false;
    return FOlds.count(content) != 0;
  }
  static size_t EndsKey(std::string_view s) {
    return (size_t(static_cast<unsigned char>(s.front())) << 8) |
           static_cast<unsigned char>(s.back());
  }

 private:
  const std::vector<TReplPair>& FPairs;
  bool FPlain;
  std::unique_ptr<FastRenamer> FFast;
  std::unordered_set<std::string_view> FOlds;
  size_t FMinLen = SIZE_MAX, FMaxLen = 0;
  std::bitset<65536> FEnds;
};

// The run on chosen places on the lines of `text`, as the joined result:
// the same as the run with no pairs (header rule, CR LF line breaks) but at
// the places `mode` takes, whose quoted texts become what TAloneRenamer
// makes of them. By default, designator places only.
std::string RenameDesignatorsText(
    std::string_view text, const std::vector<TReplPair>& pairs, bool delPath,
    TRenameMode mode = TRenameMode::DesignatorsOnly());

std::vector<TReplPair> PairsOf(const TReplList& repls);

// The run on the lines of `text` in `mode` (RenameTextFast's or
// RenameDesignatorsText's result), handed to `emit` in pieces of about
// `block` bytes as it is made, so that it can be written straight to its
// file: the result is never held whole.
inline constexpr size_t kRunBlock = size_t(1) << 20;
void RenameTextTo(std::string_view text, const std::vector<TReplPair>& pairs,
                  bool delPath, TRenameMode mode,
                  const std::function<void(std::string_view)>& emit,
                  size_t block = kRunBlock);

// Reads the source, rewrites it and writes the result file atomically.
void DoRename(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, bool delPath, ByteSink* sink = nullptr,
              TRenameMode mode = TRenameMode::AllQuotedTexts());

// What the run asks of whoever started it.
struct RenameHooks {
  // The overwrite question; true only for Yes.
  std::function<bool(const std::string& question)> AskOverwrite;
  // The completion notice.
  std::function<void(const std::string& notice)> Completed;
  // Asked after the checks and the overwrite question, before anything is
  // written: which run to make, or nothing to write nothing. Without it,
  // the run renames every quoted text.
  std::function<std::optional<TRenameMode>()> ChooseMode;
  ByteSink* Sink = nullptr;
};

// The run command. `dstFileName` becomes the folder of its current value
// followed by `dstName` before anything is checked, and keeps that value
// whatever happens next. Then the source must exist, an existing result is
// replaced only after Yes to the question, and no pair may have an empty
// side.
void RunRename(const std::string& srcFileName, std::string& dstFileName,
               const std::string& dstName, const TReplList& repls, bool delPath,
               const RenameHooks& hooks);

struct TRenameJob {
  std::string Src, Dst;
};

// The run on several files together, such as a board and its schematic:
// every job is checked as RunRename checks (no two may share a result),
// every result is written to a temporary file, and only when all are
// complete are they renamed into place. A failure before that leaves every
// target as it was. Completion is reported once per job, at the end.
void RunRenameFiles(const std::vector<TRenameJob>& jobs, const TReplList& repls,
                    bool delPath, TRenameMode mode, const RenameHooks& hooks);

}  // namespace korvane
