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
#include "Messages.h"
#include "files/FileIO.h"

namespace korvane {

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
  // Whether the run can change the quoted text `content`: an old
  // designator, or one in its marked form, which the run's second pass
  // takes for a marked one.
  bool IsOld(std::string_view content) const {
    if (!FFilter.MayBe(content)) return false;
    if (FOlds.count(content)) return true;
    const std::string_view m = msg::ReplaceMarker;
    return content.size() >= m.size() &&
           content.substr(content.size() - m.size()) == m &&
           FOlds.count(content.substr(0, content.size() - m.size()));
  }

 private:
  const std::vector<TReplPair>& FPairs;
  bool FPlain;
  std::unique_ptr<FastRenamer> FFast;
  std::unordered_set<std::string_view> FOlds;
  TNameFilter FFilter;  // the old designators and their marked forms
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

// The pairs that the run refuses because a side would break the file
// (IsUnsafeDesignator), one "[old]\t[new]" line each, joined by CR LF;
// empty when there are none.
std::string GetUnsafeRepls(const TReplList& repls);

struct TFileCheck;

// A source's findings, for the questions before a run.
struct TSourceCheck {
  std::string File;
  std::shared_ptr<const TFileCheck> Check;
};
using TSourceChecks = std::vector<TSourceCheck>;

// What the run asks of whoever started it.
struct RenameHooks {
  // The overwrite question; true only for Yes.
  std::function<bool(const std::string& question)> AskOverwrite;
  // The completion notice.
  std::function<void(const std::string& notice)> Completed;
  // Where any of the three below is given, every source is checked after
  // the checks and the overwrite question, before anything is written,
  // under the run to be made (every kind of place while it is still to be
  // chosen); this is told the findings first.
  std::function<void(const TSourceChecks&)> Checked;
  // Asked when the run would leave several components with one name:
  // true goes on, false writes nothing. Without it, the run goes on.
  std::function<bool(const TSourceChecks&)> AllowDuplicates;
  // Asked, when the run is not given, if a pair also stands in places that
  // aren't designators: which run to make, or nothing to write nothing.
  // Without it, the run renames every quoted text.
  std::function<std::optional<TRenameMode>(const TSourceChecks&)> ChooseMode;
  ByteSink* Sink = nullptr;

  bool Judges() const { return Checked || AllowDuplicates || ChooseMode; }
};

// What a run did: whether it wrote its results, which run it made, and
// the findings the hooks were given.
struct TRunReport {
  bool Written = false;
  TRenameMode Mode = TRenameMode::AllQuotedTexts();
  TSourceChecks Checks;
};

// The run command. `dstFileName` becomes the folder of its current value
// followed by `dstName` before anything is checked, and keeps that value
// whatever happens next. Then the source must exist, an existing result is
// replaced only after Yes to the question, no pair may have an empty side
// and none may hold a side that would break the file.
TRunReport RunRename(const std::string& srcFileName, std::string& dstFileName,
                     const std::string& dstName, const TReplList& repls,
                     bool delPath, const RenameHooks& hooks);

struct TRenameJob {
  std::string Src, Dst;
};

// The run on several files together, such as a board and its schematic:
// every job is checked as RunRename checks (no two may share a result),
// every result is written to a temporary file, and only when all are
// complete are they renamed into place. A failure before that leaves every
// target as it was. Completion is reported once per job, at the end.
// Without `mode`, the run is chosen as RunRename chooses it.
TRunReport RunRenameFiles(const std::vector<TRenameJob>& jobs,
                          const TReplList& repls, bool delPath,
                          std::optional<TRenameMode> mode,
                          const RenameHooks& hooks);

}  // namespace korvane
