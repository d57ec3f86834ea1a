// Where a board's parts are placed, and its outline, read exactly: the
// positions that renumbering orders by.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Lengths held exactly: in picometres (1e-9 mm), which hold every decimal
// of a millimetre value to nine places and of a mil value (25,400,000 pm)
// to five. Further digits, below any grid, are dropped.
using TPicometres = long long;
inline constexpr TPicometres kPmPerMm = 1000000000;

struct TPoint {
  double X = 0, Y = 0;           // millimetres, for drawing
  TPicometres Xpm = 0, Ypm = 0;  // the same exactly, for ordering
};

// A positive length in millimetres written as a decimal ("2.54"), exactly;
// nothing when it isn't one or is over a kilometre.
std::optional<TPicometres> ParseMillimetres(std::string_view text);

// A placed pattern: a line holding "(pattern" and on it (refDesRef "D"),
// blanks and (pt X Y).
struct TPlacement {
  std::string Refdes;
  TPoint At;
  bool Bottom = false;  // the line holds (isFlipped True)
};

// A line of the board outline as drawn: its points joined in order, and
// back to the first when closed. Arcs and circles come as many short
// lines.
struct TOutlinePath {
  std::vector<TPoint> Points;
  bool Closed = false;
};

struct TBoardPlacements {
  std::vector<TPlacement> Items;  // in board order
  // The lines, polygons, arcs and circles of the board outline layer.
  std::vector<TOutlinePath> Outline;
};

// The placements of a board's text, coordinates converted to millimetres
// from the board's file units ((fileUnits Mil), the default, or mm) or
// from a unit written after a number.
TBoardPlacements ReadPlacements(std::string_view text);

}  // namespace korvane
