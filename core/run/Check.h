// What a renaming would do to a board or schematic before it is run: for
// each pair, where its old designator stands and what to look out for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Comps.h"
#include "board/Places.h"
#include "design/Design.h"

namespace korvane {

// What to look out for in a pair; a pair can have several.
enum TCheckFlag : unsigned {
  cfEmpty = 1u << 0,      // a side is empty: the run refuses the list
  cfMissing = 1u << 1,    // no component of the file has the old designator
  cfRepeated = 1u << 2,   // an earlier pair has the same old designator
  cfDuplicate = 1u << 3,  // after the run, two components bear the new one
  cfCollides = 1u << 4,   // the old one also stands in other places that
                          // the run changes, or in lettering with line
                          // breaks that the run of every place leaves
  cfMarker = 1u << 5,     // a side holds a double quote or "::", or the
                          // file holds "OLD::", which the run renames too
  cfBadChar = 1u << 6,    // a side holds a character a designator may not
                          // hold (dfBadChar)
  cfUnsafe = 1u << 7,     // a side would break the file, or holds "=": the
                          // run refuses the list (dfBreaksFile, dfEquals)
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
  // With cfMerges: each kind of place the run changes where the old
  // designator and `With`, different texts before the run, would both be
  // New after it (nets first); `With` is New itself when such a text exists
  // already. MergesIn and MergesWith are the first.
  struct TMerge {
    TPlace In = TPlace::Other;
    std::string With;
    bool operator==(const TMerge& o) const {
      return In == o.In && With == o.With;
    }
  };
  std::vector<TMerge> Merges;
  TPlace MergesIn = TPlace::Other;
  std::string MergesWith;
  unsigned Flags = 0;

  size_t InDesignators() const { return ByPlace[size_t(TPlace::Designator)]; }
  size_t InOthers() const;
  // The design's free texts that letter the old designator: as it is spelt,
  // and with escaped line breaks after it (counted apart unless the run
  // checked for renames them as texts).
  size_t Lettering() const {
    return ByPlace[size_t(TPlace::Text)] + ByPlace[kLetteringWithBreaks];
  }
  size_t LetteringWithBreaks() const { return ByPlace[kLetteringWithBreaks]; }
  // Whether the old designator stands besides designator places in its
  // lettering only.
  bool OnlyLettering() const {
    return Lettering() > 0 && InOthers() == ByPlace[size_t(TPlace::Text)];
  }
};

struct TFileCheck {
  std::vector<std::string> Comps;  // the reader's designators, in order
  // The parts and nets of its netlist, read in the same pass; none for a
  // file without a netlist.
  std::shared_ptr<const TDesign> Design;
  std::vector<TPairCheck> Pairs;  // in list order
  // The number of the last line that isn't blank, when that line is not a
  // lone ")": the file ends inside an open block and may be cut short.
  // 0 for a file that ends as every P-CAD file does.
  size_t CutShortAt = 0;
  // Nothing but blanks after the first line, the signature's: no block, so
  // no design at all (CheckSource's TSourceGate::Blocks, found in the pass).
  bool HoldsNoBlocks() const { return CutShortAt == 1; }
};

// What a run made under `mode` renamed in a file, by its findings: the
// designators renamed (pairs that name a component and change it), the
// places they stood in, and the other places changed, by kind (only the
// kinds the run changes; designators not among them).
struct TRenamedCounts {
  size_t Designators = 0, Places = 0;
  TPlaceCounts Other{};
};
TRenamedCounts CountRenamed(const TFileCheck& check, TPlaceSet taken);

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

// CheckFile's analysis, given the file's runs of whole lines in order as
// they are read (ReadSourceBlocks' blocks), so that the run that reads them
// can check what it renames in the same pass. `pairs` are kept by
// reference.
class TLineObserver;
class TBlockChecker {
 public:
  TBlockChecker(const std::vector<TReplPair>& pairs, TPlaceSet taken);
  ~TBlockChecker();
  void Block(std::string_view lines);
  // The same for a caller that reads the block's lines itself (the run,
  // which finds their quotes anyway): the block and how many parts it is
  // worked on in (SplitLines), then each of its lines in order through the
  // observer of its part (each part on a core of its own), then BlockDone,
  // which comes before the block's bytes go, also when the caller stops
  // short.
  void BlockStart(std::string_view lines, size_t parts);
  TLineObserver& Observer(size_t part);
  // The block's share of the netlist kept: one more part of the block, run
  // beside the others (else BlockDone runs it).
  void KeepPart();
  void BlockDone();
  // Once every block has been given.
  TFileCheck Result();

 private:
  struct State;
  void Count(std::string_view lines);
  const std::vector<TReplPair>& FPairs;
  TPlaceSet FTaken;
  std::unique_ptr<State> FState;
};

// The number of the last line of `text` that isn't blank, when that line is
// anything but a lone ")" (blanks around it aside); 0 otherwise.
size_t CutShortLine(std::string_view text);

// For each file, the designators that are components of another of the
// files but not of it: in the order the other files give them, each once.
std::vector<std::vector<std::string>> Unmatched(
    const std::vector<TFileCheck>& files);

}  // namespace korvane
