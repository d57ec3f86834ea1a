// Renumbering by position: designators of a prefix numbered in reading
// order across the board, as a list of pairs for the run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Comps.h"
#include "board/Placements.h"

namespace korvane {

// A designator's prefix and number: R12 is R and 12. Only a designator
// with trailing digits and a non-empty prefix that holds no digit has them.
struct TRefdesParts {
  std::string Prefix;
  unsigned long long Number = 0;
};
std::optional<TRefdesParts> SplitRefdes(std::string_view refdes);

// Rows and columns order by position; Number keeps the order of the
// present numbers and closes the gaps between them.
enum class TOrderBy { Rows, Columns, Number };
enum class TCorner { TopLeft, TopRight, BottomLeft, BottomRight };

struct TRenumberOptions {
  TPicometres GridPm = 2540000000;  // 2.54 mm
  unsigned long long Start = 1;
  std::map<std::string, unsigned long long> StartOf;  // by prefix
  std::optional<unsigned long long> BottomStart;
  TOrderBy By = TOrderBy::Rows;
  TCorner From = TCorner::TopLeft;
  bool MirrorBottom = false;
  std::vector<std::string> Only;  // prefixes; empty for all
  // Designators or patterns ("*" any bytes, "?" one) that keep their
  // designators; their numbers are given to nobody else.
  std::vector<std::string> Skip;
  // Designators that other files of the design have (a schematic), with
  // the file's name: those the board lacks keep their numbers.
  std::vector<std::pair<std::string, std::string>> Elsewhere;
};

// The prefixes among `prefixes` that no designator of `comps` has.
std::vector<std::string> PrefixesNotAmong(
    const std::vector<std::string>& comps,
    const std::vector<std::string>& prefixes);

// Whether `refdes` matches a pattern of `--skip`: bytes compare exactly,
// "*" stands for any run of bytes and "?" for one.
bool MatchesPattern(std::string_view refdes, std::string_view pattern);

struct TRenumbered {
  std::string Old, New;
  TPoint At;
  bool Bottom = false;
};

enum class TAloneWhy {
  NoNumber,  // no prefix and number
  TooLarge,  // its number is too large
  Shared,    // Count components bear it
  NotPlaced,
  PlacedMany,    // Count placements
  OnlyElsewhere  // only in Where, a schematic
};

struct TLeftAlone {
  std::string Refdes;
  TAloneWhy Kind = TAloneWhy::NoNumber;
  size_t Count = 0;
  std::string Where;
};

// A bottom side that starts past the number asked for, the numbers
// between being taken on the top side or kept.
struct TBottomLate {
  std::string Prefix;
  unsigned long long At = 0, Wanted = 0;
};

struct TRenumberResult {
  // Every component that takes part, by prefix in order of first
  // appearance, each prefix in its new order.
  std::vector<std::pair<std::string, std::vector<TRenumbered>>> ByPrefix;
  std::vector<TLeftAlone> LeftAlone;
  std::vector<std::string> Skipped;  // by the user's patterns
  // Where the options couldn't be followed as given.
  std::vector<TBottomLate> BottomLate;
  // The pairs where a designator changes, in the new order.
  std::vector<TReplPair> Pairs() const;
};

// Renumbers the components `comps` (the reader's designators, in netlist
// order) by their placements. A component takes part only when it has a
// prefix and number, exactly one placement and a designator no other
// component has; the others keep their designators, and their numbers are
// given to no other component of their prefix.
TRenumberResult Renumber(const std::vector<std::string>& comps,
                         const TBoardPlacements& placements,
                         const TRenumberOptions& options);

}  // namespace korvane
