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
  cfMarker = 1u << 5,     // a side holds a double quote or "::"
  cfBadChar = 1u << 6,    // a side holds a character a designator may not
                          // hold (IsRefdesBadChar)
};
inline constexpr unsigned kCheckFlags[] = {cfEmpty,     cfMissing,  cfRepeated,
                                           cfDuplicate, cfCollides, cfMarker,
                                           cfBadChar};
// "empty", "missing", "repeated", "duplicate", "collides", "marker",
// "badchar".
const char* FlagName(TCheckFlag flag);

struct TPairCheck {
  std::string Old, New;
  // Occurrences of the quoted old designator as the run's marking step
  // finds them (non-overlapping, left to right, line by line, this pair
  // alone), by place.
  TPlaceCounts ByPlace{};
  // Components named New after the run.
  size_t NamedNewAfter = 0;
  unsigned Flags = 0;

  size_t InDesignators() const { return ByPlace[size_t(TPlace::Designator)]; }
  size_t InOthers() const;
};

struct TFileCheck {
  std::vector<std::string> Comps;  // the reader's designators, in order
  std::vector<TPairCheck> Pairs;   // in list order
};

// The analysis of a file's text (bytes as read; the reader's and the run's
// rules apply) under `pairs`, in one pass over the text.
TFileCheck CheckText(std::string_view text,
                     const std::vector<TReplPair>& pairs);

// The same for a file; raises the reading errors.
TFileCheck CheckFile(const std::string& path,
                     const std::vector<TReplPair>& pairs);

// What the window keeps of the board it shows, so that checking a changed
// list takes no pass over the text: where each component's designator
// stands, counted once when the board is chosen; an old designator that is
// no component's is counted on the kept text the first time and then
// remembered. Check gives what CheckText gives for the same text and pairs.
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
  TFileCheck Check(const std::vector<TReplPair>& pairs) const;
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
// rename other places too: up to five pairs named with their counts by
// kind, and what each answer does.
std::string CollidesQuestionRu(const std::vector<const TPairCheck*>& pairs);

// For each file, the designators that are components of another of the
// files but not of it: in the order the other files give them, each once.
std::vector<std::vector<std::string>> Unmatched(
    const std::vector<TFileCheck>& files);

}  // namespace korvane
