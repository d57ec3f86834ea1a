// What a picture of a renumbering shows, laid out once for every way of
// drawing it (the SVG file, the window): panels of the board's sides with
// its outline, the parts as dots, each prefix's path with its arrowheads,
// and the labels, already placed clear of one another. Coordinates are
// the picture's, in pixels at scale 1, y downwards.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "renumber/Renumber.h"

namespace korvane {

struct TPicXY {
  double X = 0, Y = 0;
};

// A prefix's colour ("#rrggbb") and its line's dash pattern in pixels
// (empty: solid).
struct TPicStyle {
  std::string Colour;
  std::vector<double> Dash;
};

// The colour of parts that keep their designators: a grey that still
// reads at 3:1 on white, as every label must.
inline constexpr const char* kKeptColour = "#949494";

inline constexpr double kPicFont = 11;  // label height, px
// Room around the board in its panel, for labels that stick out, and above
// it for the panel's title.
inline constexpr double kPicMargin = 60, kPicTitle = 30;
inline constexpr double kPicDot = 3.5, kPicRing = 7.5;

enum class TPanelView { Top, BottomFromAbove, BottomFromBelow };

struct TPicOutline {
  std::vector<TPicXY> Points;
  bool Closed = false;
};

struct TPicDot {
  TPicXY At;
  size_t Style = 0;      // the prefix's, in TRenumberPicture::Styles
  bool Bottom = false;   // drawn open
  bool First = false;    // where its prefix starts on this side: a ring
  bool Kept = false;     // keeps its designator: grey and open, no path
  std::string Old, New;  // UTF-8; the same when kept
};

struct TPicArrow {
  TPicXY Tip, Left, Right;
};

// One prefix's path through its dots on one panel, in the new order.
struct TPicTrack {
  size_t Style = 0;
  std::string Prefix;        // UTF-8
  std::vector<size_t> Dots;  // in TPicPanel::Dots
  std::vector<TPicArrow> Arrows;
};

struct TPicLabel {
  size_t Dot = 0;  // in TPicPanel::Dots; the text is its New
  TPicXY At;       // the baseline's left end
  double Width = 0;
  bool Bold = false;
  bool Leader = false;  // a thin line from the dot to the label
  TPicXY LeaderTo;
};

struct TPicPanel {
  TPanelView View = TPanelView::Top;
  // Its strip of the picture: from Left, Width wide, from the top down to
  // Bottom (at most BoardsBottom). A renderer may place the panels otherwise
  // (one above the other) by moving each strip as a whole.
  double Left = 0, Width = 0, Bottom = 0;
  // Pixels per millimetre of the board in this panel: the picture's Scale,
  // or less for a side that holds few of the parts, so that the side with
  // most of them gets the room.
  double Scale = 1;
  TPicXY TitleAt;  // baseline's left end
  // The board's outline; when it has none, the parts' bounding box, to be
  // drawn dashed.
  std::vector<TPicOutline> Outline;
  bool BoxOnly = false;
  TPicXY BoxAt;
  double BoxWidth = 0, BoxHeight = 0;
  std::vector<TPicDot> Dots;  // kept parts first, then the tracks' dots
  std::vector<TPicTrack> Tracks;
  std::vector<TPicLabel> Labels;  // renumbered parts' first
};

struct TPicLegendRow {
  size_t Style = 0;
  std::string Prefix;  // UTF-8
  size_t Count = 0;
};

struct TRenumberPicture {
  double Width = 0, Height = 0;
  // Pixels per millimetre of the board in its fullest panel. A point of the
  // board lies at (Left + Margin, kPicTitle + Margin) of its panel plus its
  // distance from the board's left and top edges times the panel's Scale.
  double Scale = 1;
  // Room around a panel's board, for the labels at its edges: kPicMargin,
  // less on a small picture whose crowded labels are left out.
  double Margin = kPicMargin;
  double BoardsBottom = 0;        // the panels end here; the legend below
  std::vector<TPicStyle> Styles;  // one per prefix, in the result's order
  std::vector<TPicPanel> Panels;  // the top side, then the bottom if any
  std::vector<TPicLegendRow> Legend;
  bool AnyKept = false;
  // Labels left out for want of room (only when asked to leave them out).
  size_t HiddenLabels = 0;
};

// The picture of `result` on the board of `placements`. The bottom side
// gets a panel when a part is there, mirrored when `mirrorBottom`. The
// board's longer side takes `side` pixels (up to 6000), more on a board of
// many parts, so that its labels have room; a side holding at most a fifth
// as many parts as the other is drawn at half that scale. With `hideCrowded`, a
// label that would overlap a dot or another label is left out (and counted), so
// that what is shown at this size reads; else it overlaps beside its dot.
inline constexpr double kPicSide = 900;
// The colour and dashes of the k-th prefix of a picture.
TPicStyle PrefixStyle(size_t k);

TRenumberPicture BuildRenumberPicture(const TRenumberResult& result,
                                      const TBoardPlacements& placements,
                                      bool mirrorBottom, double side = kPicSide,
                                      bool hideCrowded = false);

}  // namespace korvane
