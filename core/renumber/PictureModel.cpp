#include "renumber/PictureModel.h"

#include <algorithm>
#include <cmath>

#include "text/Cp1251.h"

namespace korvane {

namespace {

// Twenty colours that read on white and differ at a glance; beyond them,
// the same colours with dashed lines, so that no two prefixes look alike.
// The first ten are the most distinct; the cyan that is too near the
// blue comes late.
const char* const kColours[] = {
    "#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2",
    "#7f7f7f", "#bcbd22", "#000080", "#800000", "#008080", "#808000", "#ff00ff",
    "#17becf", "#4b0082", "#2f4f4f", "#b8860b", "#6b8e23", "#c71585"};
const std::vector<double> kDashes[] = {{}, {8, 4}, {2, 3}, {10, 3, 2, 3}};
constexpr size_t kColourCount = sizeof kColours / sizeof *kColours;
constexpr size_t kDashCount = sizeof kDashes / sizeof *kDashes;

TPicStyle StyleOf(size_t k) {
  return {kColours[k % kColourCount], kDashes[(k / kColourCount) % kDashCount]};
}

struct TBox {
  double X0, Y0, X1, Y1;
  bool Overlaps(const TBox& o) const {
    return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1;
  }
};

// Boxes already drawn, in the cells of a grid over the picture, so that a
// new label is checked against its neighbours only. Boxes past the edge
// go to the edge's cells.
class TBoxIndex {
 public:
  TBoxIndex(double width, double height)
      : FColumns(static_cast<long>(width / kCell) + 1),
        FRows(static_cast<long>(height / kCell) + 1),
        FCells(static_cast<size_t>(FColumns * FRows)) {}

  bool Free(const TBox& b) const {
    long x0, x1, y0, y1;
    Span(b, x0, x1, y0, y1);
    for (long y = y0; y <= y1; ++y)
      for (long x = x0; x <= x1; ++x)
        for (size_t i : FCells[static_cast<size_t>(y * FColumns + x)])
          if (FBoxes[i].Overlaps(b)) return false;
    return true;
  }
  void Add(const TBox& b) {
    FBoxes.push_back(b);
    long x0, x1, y0, y1;
    Span(b, x0, x1, y0, y1);
    for (long y = y0; y <= y1; ++y)
      for (long x = x0; x <= x1; ++x)
        FCells[static_cast<size_t>(y * FColumns + x)].push_back(FBoxes.size() -
                                                                1);
  }

 private:
  static constexpr double kCell = 24;
  void Span(const TBox& b, long& x0, long& x1, long& y0, long& y1) const {
    auto cell = [](double v, long n) {
      return std::clamp(static_cast<long>(std::floor(v / kCell)), 0L, n - 1);
    };
    x0 = cell(b.X0, FColumns);
    x1 = cell(b.X1, FColumns);
    y0 = cell(b.Y0, FRows);
    y1 = cell(b.Y1, FRows);
  }
  long FColumns, FRows;
  std::vector<std::vector<size_t>> FCells;
  std::vector<TBox> FBoxes;
};

constexpr double kCharWidth = 6.6;  // a sans face's average at 11 px

// The characters of UTF-8 text: its bytes that start one.
size_t Characters(const std::string& utf8) {
  return static_cast<size_t>(std::count_if(
      utf8.begin(), utf8.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Labels where they overlap neither a dot nor another label: beside the
// dot on one of its four sides, else a little further off with a leader
// line; only where there is no room at all do they overlap.
void PlaceLabels(TPicPanel& panel, double width, double height) {
  TBoxIndex taken(width, height);
  for (const TPicDot& d : panel.Dots) {
    const double r = (d.First ? kPicRing : kPicDot) + 1;
    taken.Add({d.At.X - r, d.At.Y - r, d.At.X + r, d.At.Y + r});
  }
  for (size_t i = 0; i < panel.Dots.size(); ++i) {
    const TPicDot& d = panel.Dots[i];
    const double tw = kCharWidth * static_cast<double>(Characters(d.New)) *
                      (d.First ? 1.1 : 1.0);
    // Top-left corners of the box, nearest first.
    struct TSpot {
      double X, Y;
      bool Leader;
    };
    const double x = d.At.X, y = d.At.Y;
    const double gap = (d.First ? kPicRing : kPicDot) + 2.5;
    std::vector<TSpot> spots = {{x + gap, y - kPicFont / 2, false},
                                {x - gap - tw, y - kPicFont / 2, false},
                                {x - tw / 2, y - gap - kPicFont, false},
                                {x - tw / 2, y + gap, false}};
    for (double r : {16.0, 28.0, 42.0})
      for (int a = 0; a < 8; ++a) {
        const double t = a * 3.14159265358979 / 4;
        const double cx = x + r * std::cos(t), cy = y - r * std::sin(t);
        spots.push_back(
            {std::cos(t) >= 0 ? cx : cx - tw, cy - kPicFont / 2, true});
      }
    const TSpot* chosen = &spots[0];
    for (const TSpot& s : spots)
      if (taken.Free({s.X, s.Y, s.X + tw, s.Y + kPicFont})) {
        chosen = &s;
        break;
      }
    taken.Add({chosen->X, chosen->Y, chosen->X + tw, chosen->Y + kPicFont});
    TPicLabel label;
    label.Dot = i;
    label.At = {chosen->X, chosen->Y + kPicFont - 2};
    label.Width = tw;
    label.Bold = d.First;
    label.Leader = chosen->Leader;
    if (chosen->Leader)
      label.LeaderTo = {std::clamp(x, chosen->X, chosen->X + tw),
                        std::clamp(y, chosen->Y, chosen->Y + kPicFont)};
    panel.Labels.push_back(label);
  }
}

}  // namespace

TRenumberPicture BuildRenumberPicture(const TRenumberResult& result,
                                      const TBoardPlacements& placements,
                                      bool mirrorBottom) {
  TRenumberPicture pic;
  // The board's extent: the outline, and the parts wherever they are.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  auto take = [&](const TPoint& p) {
    x0 = std::min(x0, p.X);
    y0 = std::min(y0, p.Y);
    x1 = std::max(x1, p.X);
    y1 = std::max(y1, p.Y);
  };
  for (const auto& path : placements.Outline)
    for (const auto& p : path.Points) take(p);
  bool anyBottom = false;
  for (const auto& [prefix, items] : result.ByPrefix)
    for (const auto& r : items) {
      take(r.At);
      anyBottom = anyBottom || r.Bottom;
    }
  if (x0 > x1) x0 = y0 = 0, x1 = y1 = 10;
  const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
  // The board's longer side takes 900 px, more when it has many parts, so
  // that a dense board still has room for its labels.
  size_t partCount = 0;
  for (const auto& [prefix, items] : result.ByPrefix) partCount += items.size();
  const double side =
      std::clamp(30 * std::sqrt(static_cast<double>(partCount)), 900.0, 6000.0);
  const double scale = side / std::max(w, h);
  constexpr double kMargin = 60, kTitle = 30;
  const double panelW = w * scale + 2 * kMargin;
  const int panels = anyBottom ? 2 : 1;
  pic.Width = panelW * panels;
  const double boardBottom = kTitle + kMargin + h * scale;
  pic.BoardsBottom = boardBottom + kMargin;
  const size_t legendRows = result.ByPrefix.size() + 4;
  pic.Height = pic.BoardsBottom + 22.0 * static_cast<double>(legendRows) + 10;

  // Where a point of the board lands in a panel; the bottom panel mirrored
  // when it shows the board from below.
  auto place = [&](const TPoint& p, bool bottomPanel) {
    const double bx = bottomPanel && mirrorBottom ? x0 + x1 - p.X : p.X;
    return TPicXY{(bottomPanel ? panelW : 0) + kMargin + (bx - x0) * scale,
                  kTitle + kMargin + (y1 - p.Y) * scale};
  };

  for (size_t k = 0; k < result.ByPrefix.size(); ++k) {
    pic.Styles.push_back(StyleOf(k));
    pic.Legend.push_back({k, Cp1251ToUtf8(result.ByPrefix[k].first),
                          result.ByPrefix[k].second.size()});
  }
  for (int n = 0; n < panels; ++n) {
    const bool bottom = n == 1;
    TPicPanel panel;
    panel.View = !bottom        ? TPanelView::Top
                 : mirrorBottom ? TPanelView::BottomFromBelow
                                : TPanelView::BottomFromAbove;
    const double left = n * panelW;
    panel.TitleAt = {left + kMargin, 20};
    if (!placements.Outline.empty()) {
      for (const auto& path : placements.Outline) {
        TPicOutline out;
        out.Closed = path.Closed;
        for (const auto& p : path.Points)
          out.Points.push_back(place(p, bottom));
        panel.Outline.push_back(std::move(out));
      }
    } else {
      panel.BoxOnly = true;
      panel.BoxAt = {left + kMargin, kTitle + kMargin};
      panel.BoxWidth = w * scale;
      panel.BoxHeight = h * scale;
    }
    for (size_t k = 0; k < result.ByPrefix.size(); ++k) {
      const auto& [prefix, items] = result.ByPrefix[k];
      TPicTrack track;
      track.Style = k;
      track.Prefix = Cp1251ToUtf8(prefix);
      for (const auto& r : items) {
        if (r.Bottom != bottom) continue;
        TPicDot dot;
        dot.At = place(r.At, bottom);
        dot.Style = k;
        dot.Bottom = r.Bottom;
        dot.First = track.Dots.empty();
        dot.Old = Cp1251ToUtf8(r.Old);
        dot.New = Cp1251ToUtf8(r.New);
        track.Dots.push_back(panel.Dots.size());
        panel.Dots.push_back(std::move(dot));
      }
      if (track.Dots.empty()) continue;
      // An arrowhead halfway along each step long enough to hold one.
      for (size_t i = 1; i < track.Dots.size(); ++i) {
        const TPicXY a = panel.Dots[track.Dots[i - 1]].At,
                     b = panel.Dots[track.Dots[i]].At;
        const double dx = b.X - a.X, dy = b.Y - a.Y;
        const double len = std::hypot(dx, dy);
        if (len < 16) continue;
        const double ux = dx / len, uy = dy / len;
        const double mx = a.X + dx / 2 + ux * 3, my = a.Y + dy / 2 + uy * 3;
        track.Arrows.push_back(
            {{mx, my},
             {mx - 7 * ux - 3.5 * uy, my - 7 * uy + 3.5 * ux},
             {mx - 7 * ux + 3.5 * uy, my - 7 * uy - 3.5 * ux}});
      }
      panel.Tracks.push_back(std::move(track));
    }
    PlaceLabels(panel, pic.Width, pic.Height);
    pic.Panels.push_back(std::move(panel));
  }
  return pic;
}

}  // namespace korvane
