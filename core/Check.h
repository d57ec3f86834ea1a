// What a renaming would do to a board or schematic before it is run: for
// each pair, where its old designator stands and what to look out for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Places.h"
#include "Rename.h"

namespace korvane {

// What to look out for in a pair; a pair can have several.
enum TCheckFlag : unsigned {
  cfEmpty = 1u << 0,      // a side is empty: the run refuses the list
  cfMissing = 1u << 1,    // no component of the file has the old designator
  cfRepeated = 1u << 2,   // an earlier pair has the same old designator
  cfDuplicate = 1u << 3,  // after the run, two components bear the new one
  cfCollides = 1u << 4,   // the old one also stands in other places
  cfMarker = 1u << 5,     // a side holds a double quote or "::"
};
inline constexpr unsigned kCheckFlags[] = {cfEmpty,     cfMissing,  cfRepeated,
                                           cfDuplicate, cfCollides, cfMarker};
// "empty", "missing", "repeated", "duplicate", "collides", "marker".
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

// For each file, the designators that are components of another of the
// files but not of it: in the order the other files give them, each once.
std::vector<std::vector<std::string>> Unmatched(
    const std::vector<TFileCheck>& files);

}  // namespace korvane
