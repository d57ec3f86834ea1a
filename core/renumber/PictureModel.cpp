#include "renumber/PictureModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "text/Cp1251.h"

namespace korvane {

namespace {

// Thirteen colours, none grey (the parts that keep their designators are
// grey) nor nearly black, each at least 3:1 against the white picture as
// large text needs, and any two of them, and each and the grey, at least 20
// apart by CIEDE2000, the difference a person sees: every two prefixes of
// one board differ at a glance, not only neighbours. The first ones, which
// most boards use, the farthest apart. Beyond them, the same colours with
// dashed lines.
const char* const kColours[] = {
    "#1f77b4", "#d62728", "#00aa00", "#ee44ff", "#665511", "#663377", "#007766",
    "#cc7700", "#ff5588", "#115500", "#6644ff", "#998800", "#991144"};
const std::vector<double> kDashes[] = {{}, {8, 4}, {2, 3}, {10, 3, 2, 3}};
constexpr size_t kColourCount = sizeof kColours / sizeof *kColours;
constexpr size_t kDashCount = sizeof kDashes / sizeof *kDashes;

}  // namespace

TPicStyle PrefixStyle(size_t k) {
  return {kColours[k % kColourCount], kDashes[(k / kColourCount) % kDashCount]};
}

namespace {

struct TBox {
  double X0, Y0, X1, Y1;
  bool Overlaps(const TBox& o) const {
    return X0 < o.X1 && o.X0 < X1 && Y0 < o.Y1 && o.Y0 < Y1;
  }
};

struct TSegment {
  TPicXY A, B;
  // Whether the segment passes through the inside of `b` (Liang-Barsky
  // clipping of the segment to the box).
  bool Crosses(const TBox& b) const {
    double t0 = 0, t1 = 1;
    const double dx = B.X - A.X, dy = B.Y - A.Y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {A.X - b.X0, b.X1 - A.X, A.Y - b.Y0, b.Y1 - A.Y};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] <= 0) return false;
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
      if (t0 >= t1) return false;
    }
    return true;
  }
};

constexpr double kIndexCell = 24;  // px

// What is already drawn (boxes of dots and labels, and lines), in the cells
// of a grid over the picture, so that a new label is checked against its
// neighbours only. What lies past the edge goes to the edge's cells.
class TDrawnIndex {
 public:
  TDrawnIndex(double width, double height)
      : FColumns(static_cast<long>(width / kCell) + 1),
        FRows(static_cast<long>(height / kCell) + 1),
        FCells(static_cast<size_t>(FColumns * FRows)) {}

  // Whether `b` overlaps nothing drawn (kFree), only lines (kLinesOnly),
  // or a box.
  enum TRoom { kTaken, kLinesOnly, kFree };
  TRoom Room(const TBox& b) const {
    long x0, x1, y0, y1;
    Span(b, x0, x1, y0, y1);
    for (long y = y0; y <= y1; ++y)
      for (long x = x0; x <= x1; ++x)
        for (size_t i : FCells[static_cast<size_t>(y * FColumns + x)].Boxes)
          if (FBoxes[i].Overlaps(b)) return kTaken;
    for (long y = y0; y <= y1; ++y)
      for (long x = x0; x <= x1; ++x)
        for (size_t i : FCells[static_cast<size_t>(y * FColumns + x)].Segments)
          if (FSegments[i].Crosses(b)) return kLinesOnly;
    return kFree;
  }
  void Add(const TBox& b) {
    FBoxes.push_back(b);
    long x0, x1, y0, y1;
    Span(b, x0, x1, y0, y1);
    for (long y = y0; y <= y1; ++y)
      for (long x = x0; x <= x1; ++x)
        FCells[static_cast<size_t>(y * FColumns + x)].Boxes.push_back(
            FBoxes.size() - 1);
  }
  // A line goes to the cells of its pieces a cell long, each piece's
  // bounding box holding every cell the piece passes through.
  void Add(const TSegment& s) {
    FSegments.push_back(s);
    const size_t index = FSegments.size() - 1;
    const double len = std::hypot(s.B.X - s.A.X, s.B.Y - s.A.Y);
    const int pieces = std::max(1, static_cast<int>(std::ceil(len / kCell)));
    for (int k = 0; k < pieces; ++k) {
      const double t0 = static_cast<double>(k) / pieces,
                   t1 = static_cast<double>(k + 1) / pieces;
      const double ax = s.A.X + (s.B.X - s.A.X) * t0,
                   ay = s.A.Y + (s.B.Y - s.A.Y) * t0,
                   bx = s.A.X + (s.B.X - s.A.X) * t1,
                   by = s.A.Y + (s.B.Y - s.A.Y) * t1;
      long x0, x1, y0, y1;
      Span({std::min(ax, bx), std::min(ay, by), std::max(ax, bx),
            std::max(ay, by)},
           x0, x1, y0, y1);
      for (long y = y0; y <= y1; ++y)
        for (long x = x0; x <= x1; ++x) {
          auto& list = FCells[static_cast<size_t>(y * FColumns + x)].Segments;
          if (list.empty() || list.back() != index) list.push_back(index);
        }
    }
  }

 private:
  static constexpr double kCell = kIndexCell;
  struct TCell {
    std::vector<size_t> Boxes, Segments;
  };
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
  std::vector<TCell> FCells;
  std::vector<TBox> FBoxes;
  std::vector<TSegment> FSegments;
};

constexpr double kCharWidth = 6.6;  // a sans face's average at 11 px
// Room kept between two labels side by side, so that a row of them
// doesn't read as one word.
constexpr double kLabelGap = 4;

// What a label must keep clear of: the panel's dots and arrowheads, and
// its steps, shortest first, as far as a budget of cells goes (where
// thousands of long jumps cross the board, numbers in no order of place,
// labels couldn't keep clear of them anyway, and indexing them all would
// cost seconds).
TDrawnIndex DrawnOf(const TPicPanel& panel, double width, double height) {
  TDrawnIndex drawn(width, height);
  for (const TPicDot& d : panel.Dots) {
    const double r = (d.First ? kPicRing : kPicDot) + 1;
    drawn.Add(TBox{d.At.X - r, d.At.Y - r, d.At.X + r, d.At.Y + r});
  }
  std::vector<TSegment> steps;
  for (const TPicTrack& t : panel.Tracks)
    for (size_t i = 1; i < t.Dots.size(); ++i)
      steps.push_back({panel.Dots[t.Dots[i - 1]].At, panel.Dots[t.Dots[i]].At});
  auto length = [](const TSegment& s) {
    return std::hypot(s.B.X - s.A.X, s.B.Y - s.A.Y);
  };
  std::stable_sort(steps.begin(), steps.end(),
                   [&](const TSegment& a, const TSegment& b) {
                     return length(a) < length(b);
                   });
  // Enough for every step of rows or columns on a board of 20,000 parts.
  double budget = 4e5;  // cells
  for (const TSegment& step : steps) {
    budget -= length(step) / kIndexCell + 1;
    if (budget < 0) break;
    drawn.Add(step);
  }
  for (const TPicTrack& t : panel.Tracks) {
    for (const TPicArrow& a : t.Arrows)
      drawn.Add(TBox{std::min({a.Tip.X, a.Left.X, a.Right.X}),
                     std::min({a.Tip.Y, a.Left.Y, a.Right.Y}),
                     std::max({a.Tip.X, a.Left.X, a.Right.X}),
                     std::max({a.Tip.Y, a.Left.Y, a.Right.Y})});
  }
  return drawn;
}

// A top-left corner a label of a dot may take, and whether a leader must
// join it to its dot there.
struct TSpot {
  double X, Y;
  bool Leader;
};

// The spots around a dot at `x`, `y` for a label `tw` wide, nearest first:
// beside it on one of four sides; above or below it a row further off;
// then eight directions around it, from the right counterclockwise, at
// three distances.
std::array<TSpot, 6 + 3 * 8> SpotsAround(double x, double y, double tw,
                                         bool first) {
  const double gap = (first ? kPicRing : kPicDot) + 2.5;
  static const std::array<std::pair<double, double>, 8> kAround = [] {
    std::array<std::pair<double, double>, 8> a{};
    for (int k = 0; k < 8; ++k)
      a[size_t(k)] = {std::cos(k * 3.14159265358979 / 4),
                      std::sin(k * 3.14159265358979 / 4)};
    return a;
  }();
  std::array<TSpot, 6 + 3 * 8> spots = {
      {{x + gap, y - kPicFont / 2, false},
       {x - gap - tw, y - kPicFont / 2, false},
       {x - tw / 2, y - gap - kPicFont, false},
       {x - tw / 2, y + gap, false},
       {x - tw / 2, y - gap - 2 * kPicFont - 1, true},
       {x - tw / 2, y + gap + kPicFont + 1, true}}};
  size_t n = 6;
  for (double r : {16.0, 28.0, 42.0})
    for (const auto& [c, sn] : kAround) {
      const double cx = x + r * c, cy = y - r * sn;
      spots[n++] = {c >= 0 ? cx : cx - tw, cy - kPicFont / 2, true};
    }
  return spots;
}

// Each label goes where it overlaps no dot, no other label and no line, at
// the first of its spots (SpotsAround). Where only lines are in the way, it
// takes the first spot clear of dots and labels; where there is no room at
// all, it overlaps beside its dot, or, when `hideBelow` is given, is left
// out (the count of those is the answer); then a label also stays inside
// its panel, above `hideBelow`, so that nothing is cut at the picture's
// edge. Renumbered parts are labelled first.
size_t PlaceLabels(TPicPanel& panel, double width, double height,
                   double hideBelow) {
  const bool hide = hideBelow > 0;
  size_t hidden = 0;
  TDrawnIndex drawn = DrawnOf(panel, width, height);
  std::vector<size_t> order;
  for (size_t i = 0; i < panel.Dots.size(); ++i)
    if (!panel.Dots[i].Kept) order.push_back(i);
  for (size_t i = 0; i < panel.Dots.size(); ++i)
    if (panel.Dots[i].Kept) order.push_back(i);
  for (size_t i : order) {
    const TPicDot& d = panel.Dots[i];
    const double tw = kCharWidth * static_cast<double>(Utf8Characters(d.New)) *
                      (d.First ? 1.1 : 1.0);
    const double x = d.At.X, y = d.At.Y;
    const auto spots = SpotsAround(x, y, tw, d.First);
    auto box = [&](const TSpot& s) {
      return TBox{s.X, s.Y, s.X + tw, s.Y + kPicFont};
    };
    const TSpot* chosen = nullptr;
    const TSpot* crossed = nullptr;  // the first spot only lines cross
    for (const TSpot& s : spots) {
      const TBox b = box(s);
      if (hide && (b.X0 < panel.Left || b.X1 > panel.Left + panel.Width ||
                   b.Y0 < kPicTitle || b.Y1 > hideBelow))
        continue;
      const auto room =
          drawn.Room({b.X0 - kLabelGap, b.Y0, b.X1 + kLabelGap, b.Y1});
      if (room == TDrawnIndex::kFree) {
        chosen = &s;
        break;
      }
      if (room == TDrawnIndex::kLinesOnly && !crossed) crossed = &s;
    }
    if (!chosen) chosen = crossed;
    if (!chosen && hide) {
      ++hidden;
      continue;
    }
    if (!chosen) chosen = &spots[0];
    drawn.Add(box(*chosen));
    TPicLabel label;
    label.Dot = i;
    label.At = {chosen->X, chosen->Y + kPicFont - 2};
    label.Width = tw;
    label.Bold = d.First;
    label.Leader = chosen->Leader;
    if (chosen->Leader) {
      label.LeaderTo = {std::clamp(x, chosen->X, chosen->X + tw),
                        std::clamp(y, chosen->Y, chosen->Y + kPicFont)};
      drawn.Add(TSegment{d.At, label.LeaderTo});
    }
    panel.Labels.push_back(label);
  }
  return hidden;
}

// The board's extent (its outline and every part) and what goes on it.
struct TPicSource {
  const TRenumberResult& Result;
  const TBoardPlacements& Placements;
  bool Mirror = false;
  // Every other placed part keeps its designator; shown too, so that the
  // picture shows the whole board.
  std::vector<const TPlacement*> Kept;
  double X0 = 1e300, Y0 = 1e300, X1 = -1e300, Y1 = -1e300;
  size_t Parts[2] = {0, 0};  // on the top side, on the bottom

  TPicSource(const TRenumberResult& r, const TBoardPlacements& p, bool mirror)
      : Result(r), Placements(p), Mirror(mirror) {
    for (const auto& path : p.Outline)
      for (const auto& pt : path.Points) Take(pt);
    std::unordered_set<std::string> renumbered;
    for (const auto& [prefix, items] : r.ByPrefix)
      for (const auto& item : items) {
        Take(item.At);
        ++Parts[item.Bottom];
        renumbered.insert(item.Old);
      }
    for (const TPlacement& pl : p.Items)
      if (!renumbered.count(pl.Refdes)) {
        Kept.push_back(&pl);
        Take(pl.At);
        ++Parts[pl.Bottom];
      }
    if (X0 > X1) X0 = Y0 = 0, X1 = Y1 = 10;
  }
  void Take(const TPoint& p) {
    X0 = std::min(X0, p.X);
    Y0 = std::min(Y0, p.Y);
    X1 = std::max(X1, p.X);
    Y1 = std::max(Y1, p.Y);
  }
  double W() const { return std::max(X1 - X0, 1.0); }
  double H() const { return std::max(Y1 - Y0, 1.0); }
  // Where a point of the board lands in `panel`; the bottom side mirrored
  // when it is seen from below.
  TPicXY Place(const TPoint& p, const TPicPanel& panel, double margin) const {
    const bool mirrored = panel.View == TPanelView::BottomFromBelow;
    const double bx = mirrored ? X0 + X1 - p.X : p.X;
    return {panel.Left + margin + (bx - X0) * panel.Scale,
            kPicTitle + margin + (Y1 - p.Y) * panel.Scale};
  }
};

// An arrowhead halfway along each step long enough to hold one.
void AddArrows(const TPicPanel& panel, TPicTrack& track) {
  for (size_t i = 1; i < track.Dots.size(); ++i) {
    const TPicXY a = panel.Dots[track.Dots[i - 1]].At,
                 b = panel.Dots[track.Dots[i]].At;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double len = std::hypot(dx, dy);
    if (len < 16) continue;
    const double ux = dx / len, uy = dy / len;
    const double mx = a.X + dx / 2 + ux * 3, my = a.Y + dy / 2 + uy * 3;
    track.Arrows.push_back({{mx, my},
                            {mx - 7 * ux - 3.5 * uy, my - 7 * uy + 3.5 * ux},
                            {mx - 7 * ux + 3.5 * uy, my - 7 * uy - 3.5 * ux}});
  }
}

// The outline (or the dashed box), the dots and the tracks of one side.
void FillPanel(TPicPanel& panel, const TPicSource& src, double margin) {
  const bool bottom = panel.View != TPanelView::Top;
  if (!src.Placements.Outline.empty()) {
    for (const auto& path : src.Placements.Outline) {
      TPicOutline out;
      out.Closed = path.Closed;
      for (const auto& p : path.Points)
        out.Points.push_back(src.Place(p, panel, margin));
      panel.Outline.push_back(std::move(out));
    }
  } else {
    panel.BoxOnly = true;
    panel.BoxAt = {panel.Left + margin, kPicTitle + margin};
    panel.BoxWidth = src.W() * panel.Scale;
    panel.BoxHeight = src.H() * panel.Scale;
  }
  for (const TPlacement* p : src.Kept) {
    if (p->Bottom != bottom) continue;
    TPicDot dot;
    dot.At = src.Place(p->At, panel, margin);
    dot.Bottom = p->Bottom;
    dot.Kept = true;
    dot.Old = dot.New = Cp1251ToUtf8(p->Refdes);
    panel.Dots.push_back(std::move(dot));
  }
  for (size_t k = 0; k < src.Result.ByPrefix.size(); ++k) {
    const auto& [prefix, items] = src.Result.ByPrefix[k];
    TPicTrack track;
    track.Style = k;
    track.Prefix = Cp1251ToUtf8(prefix);
    for (const auto& r : items) {
      if (r.Bottom != bottom) continue;
      TPicDot dot;
      dot.At = src.Place(r.At, panel, margin);
      dot.Style = k;
      dot.Bottom = r.Bottom;
      dot.First = track.Dots.empty();
      dot.Old = Cp1251ToUtf8(r.Old);
      dot.New = Cp1251ToUtf8(r.New);
      track.Dots.push_back(panel.Dots.size());
      panel.Dots.push_back(std::move(dot));
    }
    if (track.Dots.empty()) continue;
    AddArrows(panel, track);
    panel.Tracks.push_back(std::move(track));
  }
}

}  // namespace

TRenumberPicture BuildRenumberPicture(const TRenumberResult& result,
                                      const TBoardPlacements& placements,
                                      bool mirrorBottom, double side,
                                      bool hideCrowded) {
  const TPicSource src(result, placements, mirrorBottom);
  TRenumberPicture pic;
  pic.AnyKept = !src.Kept.empty();
  // More room on a dense board, so that its labels have it; where labels
  // without room are left out, the size asked for is the size shown.
  const size_t partCount = src.Parts[0] + src.Parts[1];
  constexpr double kMaxSide = 6000;
  const double dense =
      hideCrowded ? 0 : 30 * std::sqrt(static_cast<double>(partCount));
  side = std::clamp(std::max(dense, side), 1.0, kMaxSide);
  pic.Scale = side / std::max(src.W(), src.H());
  // A small picture shown as it is (its crowded labels left out) keeps no
  // more room around its board than a label's width or so.
  pic.Margin =
      hideCrowded ? std::clamp(side * 0.15, 24.0, kPicMargin) : kPicMargin;
  const double margin = pic.Margin;
  // A side with few of the parts needs no more than half the room.
  const int panels = src.Parts[1] > 0 ? 2 : 1;
  double left = 0;
  for (int n = 0; n < panels; ++n) {
    TPicPanel panel;
    panel.View = n == 0         ? TPanelView::Top
                 : mirrorBottom ? TPanelView::BottomFromBelow
                                : TPanelView::BottomFromAbove;
    const bool few = panels == 2 && src.Parts[n] * 5 <= src.Parts[1 - n];
    panel.Scale = few ? pic.Scale / 2 : pic.Scale;
    panel.Left = left;
    panel.Width = src.W() * panel.Scale + 2 * margin;
    panel.Bottom = kPicTitle + 2 * margin + src.H() * panel.Scale;
    panel.TitleAt = {left + margin, 20};
    left += panel.Width;
    pic.BoardsBottom = std::max(pic.BoardsBottom, panel.Bottom);
    pic.Panels.push_back(std::move(panel));
  }
  pic.Width = left;
  const size_t legendRows = result.ByPrefix.size() + 4 + (pic.AnyKept ? 1 : 0);
  pic.Height = pic.BoardsBottom + 22.0 * static_cast<double>(legendRows) + 10;
  for (size_t k = 0; k < result.ByPrefix.size(); ++k) {
    pic.Styles.push_back(PrefixStyle(k));
    pic.Legend.push_back({k, Cp1251ToUtf8(result.ByPrefix[k].first),
                          result.ByPrefix[k].second.size()});
  }
  for (TPicPanel& panel : pic.Panels) {
    FillPanel(panel, src, margin);
    pic.HiddenLabels += PlaceLabels(panel, pic.Width, pic.Height,
                                    hideCrowded ? panel.Bottom : 0);
  }
  return pic;
}

}  // namespace korvane
