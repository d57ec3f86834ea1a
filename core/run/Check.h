// What a renaming would do to a board or schematic before it is run: for
// each pair, where its old designator stands and what to look out for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Places.h"
#include "run/Rename.h"

namespace korvane {

// What to look out for in a pair; a pair can have several.
enum TCheckFlag : unsigned {
  cfEmpty = 1u << 0,      // a side is empty: the run refuses the list
  cfMissing = 1u << 1,    // no component of the file has the old designator
  cfRepeated = 1u << 2,   // an earlier pair has the same old designator
  cfDuplicate = 1u << 3,  // after the run, two components bear the new one
  cfCollides = 1u << 4,   // the old one also stands in other places
  cfMarker = 1u << 5,     // a side holds a double quote or "::", or the
                          // file holds "OLD::", which the run renames too
  cfBadChar = 1u << 6,    // a side holds a character a designator may not
                          // hold (IsRefdesBadChar, or "=")
  cfUnsafe = 1u << 7,     // a side would break the file: the run refuses
                          // the list (IsUnsafeDesignator)
  cfMerges = 1u << 8,     // after the run, two texts of one kind that were
                          // different are one (two nets made one)
  cfScript = 1u << 9,     // Latin and Cyrillic letters mixed in a side, or
                          // the new one's letters of another script
};
inline constexpr unsigned kCheckFlags[] = {
    cfEmpty,  cfMissing, cfRepeated, cfDuplicate, cfCollides,
    cfMarker, cfBadChar, cfUnsafe,   cfMerges,    cfScript};
// "empty", "missing", "repeated", "duplicate", "collides", "marker",
// "badchar", "unsafe", "merges", "script".
const char* FlagName(TCheckFlag flag);

// A designator that would break the file or change what it means if
// written into a quoted text: it holds a double quote or a control
// character (code below 32), or begins or ends with a blank.
bool IsUnsafeDesignator(std::string_view d);

struct TPairCheck {
  std::string Old, New;
  // Occurrences of the quoted old designator as the run's marking step
  // finds them (non-overlapping, left to right, line by line, this pair
  // alone), by place.
  TPlaceCounts ByPlace{};
  // Components named New after the run.
  size_t NamedNewAfter = 0;
  // Quoted texts "OLD::", which the run renames as it renames "OLD".
  size_t MarkedInFile = 0;
  // With cfMerges: the first kind of place where the old designator and
  // `MergesWith`, different texts before the run, would both be New after
  // it. `MergesWith` is New itself when such a text exists already.
  TPlace MergesIn = TPlace::Other;
  std::string MergesWith;
  unsigned Flags = 0;

  size_t InDesignators() const { return ByPlace[size_t(TPlace::Designator)]; }
  size_t InOthers() const;
};

struct TFileCheck {
  std::vector<std::string> Comps;  // the reader's designators, in order
  std::vector<TPairCheck> Pairs;   // in list order
  // The number of the last line that isn't blank, when that line is not a
  // lone ")": the file ends inside an open block and may be cut short.
  // 0 for a file that ends as every P-CAD file does.
  size_t CutShortAt = 0;
};

// The analysis of a file's text (bytes as read; the reader's and the run's
// rules apply) under `pairs`, in one pass over the text, for the run that
// renames the kinds of places `taken` (designator places always):
// collides and merges count only the places that run changes.
TFileCheck CheckText(std::string_view text, const std::vector<TReplPair>& pairs,
                     TPlaceSet taken = kAllPlaces);

// The same for a file; raises the reading errors.
TFileCheck CheckFile(const std::string& path,
                     const std::vector<TReplPair>& pairs,
                     TPlaceSet taken = kAllPlaces);

// The number of the last line of `text` that isn't blank, when that line is
// anything but a lone ")" (blanks around it aside); 0 otherwise.
size_t CutShortLine(std::string_view text);

// What the window keeps of the board it shows, so that checking a changed
// list takes no pass over the text: where each quoted text of the board
// stands, counted once when the board is chosen (a name holding a quote is
// counted on the kept text the first time and then remembered). Check gives
// what CheckText gives for the same text and pairs.
class TCheckIndex {
 public:
  TCheckIndex();  // no board: nothing to check against
  // `text` as read (kept); `comps` the reader's designators of it, in
  // order.
  TCheckIndex(TBytes text, std::vector<std::string> comps);
  ~TCheckIndex();
  TCheckIndex(TCheckIndex&&) noexcept;
  TCheckIndex& operator=(TCheckIndex&&) noexcept;

  bool HasBoard() const { return FHasBoard; }
  // The pairs' findings (Comps is left empty: the caller has them).
  TFileCheck Check(const std::vector<TReplPair>& pairs,
                   TPlaceSet taken = kAllPlaces) const;
  // After the new designator of pair `k` alone has changed from `was` to
  // pairs[k].New, brings `checks` (Check's findings for the list before)
  // up to date, as Check(pairs) would give them: a walk over the pairs
  // instead of a count over the components, for typing in a long list.
  void UpdateNew(std::vector<TPairCheck>& checks,
                 const std::vector<TReplPair>& pairs, size_t k,
                 const std::string& was) const;

 private:
  struct Counts;
  TBytes FText;
  std::vector<std::string> FComps;
  std::unique_ptr<Counts> FCounts;
  bool FHasBoard = false;
};

// What the window says of a flagged pair, in Russian (UTF-8): one sentence
// a flag, in the order of kCheckFlags.
std::vector<std::string> PairAdviceRu(const TPairCheck& pair);

// The question before a run in which `pairs` (those flagged collides) would
// rename other places too: first what the whole run would merge, then up to
// five pairs named with their counts by kind, and what each answer does.
std::string CollidesQuestionRu(const std::vector<const TPairCheck*>& pairs);

// The question before a run after which several components would share a
// designator (`pairs` are those flagged duplicate): the designators and
// how many components each would name.
std::string DuplicatesQuestionRu(const std::vector<const TPairCheck*>& pairs);

// What the window says when it is given a board that ends inside an open
// block (CutShortAt).
std::string CutShortWarningRu(const std::string& shownPath, size_t line);

// For each file, the designators that are components of another of the
// files but not of it: in the order the other files give them, each once.
std::vector<std::vector<std::string>> Unmatched(
    const std::vector<TFileCheck>& files);

}  // namespace korvane
