// A list's findings in words: what a flag of a pair means, what a run that
// merged made one, what a run renamed. Both programs say them from here, in
// the language they speak; they differ only in how the user chooses a run
// (an option on the command line, a button in the window), which each
// names itself.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/Places.h"
#include "design/Sync.h"
#include "run/Check.h"
#include "text/Language.h"

namespace korvane::texts {

// How the user chooses each run, in the words of the program that asks:
// "--designators-only", or the window's button «Только обозначения».
struct TRunNames {
  std::string DesignatorsOnly, WithLettering, AllPlaces;
};

// Where `old` stands besides designator places, among the kinds `kinds`:
// 'net "D1" (18 connections), 1 pin'. A net, a style or a library name is
// one object however often the file names it; pins, attributes and texts
// are each one of their own. Lettering that ends in an escaped line break
// is counted apart, or with the rest of the lettering (`breaksApart`).
std::string Breakdown(const TPlaceCounts& at, const std::string& old,
                      TLanguage language, TPlaceSet kinds = kAllPlaces,
                      bool breaksApart = true);

// The same for places of several designators, which name no one object:
// "18 net connections".
std::string BreakdownOfMany(const TPlaceCounts& at, TLanguage language,
                            TPlaceSet kinds = kAllPlaces);

// What a flag of a pair means, in a sentence, for the run that renames the
// kinds `run` (designators always), or, without it, for the run still to be
// chosen.
std::string Sentence(const TPairCheck& c, TCheckFlag flag,
                     const TRunNames& names, TLanguage language,
                     std::optional<TPlaceSet> run = std::nullopt);

// A sentence for each flag of a pair, in the order of kCheckFlags; a pair
// the run refuses is not told what the marker would make of it.
std::vector<std::string> PairSentences(const TPairCheck& c,
                                       const TRunNames& names,
                                       TLanguage language);

// What a run that merged made one, for each kind, joined by "; ":
// 'nets "D1" and "D6" are now one net "D6"'.
std::string MergedNow(const TPairCheck& c, TLanguage language);

// What a run renamed in a file: "3 designators renamed (9 places); other
// places changed: 18 net connections".
std::string RenamedReport(const TFileCheck& check, TPlaceSet places,
                          TLanguage language);

// Why a part was left out of the pairing, as both programs say it (its
// argument, where it has one, the other file).
enum class T : unsigned short;
T SyncWhyWords(TSyncWhy why);

}  // namespace korvane::texts
