#include "renumber/RenumberPicture.h"

#include <algorithm>
#include <cmath>

#include "text/Cp1251.h"

namespace korvane {

namespace {

// Designators are Windows-1251 bytes; the picture is UTF-8 XML.
std::string Xml(std::string_view cp1251) {
  std::string out;
  for (char c : Cp1251ToUtf8(cp1251)) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control bytes are not allowed in XML 1.0 text.
        if (static_cast<unsigned char>(c) < 0x20)
          out += ' ';
        else
          out += c;
    }
  }
  return out;
}

// A coordinate of the picture to a tenth of a pixel.
std::string Num(double v) {
  long long tenths = std::llround(v * 10);
  std::string out;
  if (tenths < 0) {
    out += '-';
    tenths = -tenths;
  }
  out += std::to_string(tenths / 10);
  out += '.';
  out += static_cast<char>('0' + tenths % 10);
  return out;
}

// Twenty colours that read on white and differ at a glance; beyond them,
// the same colours with dashed lines, so that no two prefixes look alike.
// The first ten are the most distinct; the cyan that is too near the
// blue comes late.
const char* const kColours[] = {
    "#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2",
    "#7f7f7f", "#bcbd22", "#000080", "#800000", "#008080", "#808000", "#ff00ff",
    "#17becf", "#4b0082", "#2f4f4f", "#b8860b", "#6b8e23", "#c71585"};
const char* const kDashes[] = {"", "8 4", "2 3", "10 3 2 3"};
constexpr size_t kColourCount = sizeof kColours / sizeof *kColours;

struct TStyle {
  std::string Colour, Dash;
};
TStyle StyleOf(size_t k) {
  return {kColours[k % kColourCount],
          kDashes[(k / kColourCount) % (sizeof kDashes / sizeof *kDashes)]};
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

constexpr double kFont = 11;
constexpr double kCharWidth = 6.6;  // a sans face's average at 11 px
constexpr double kDot = 3.5, kRing = 7.5;

struct TDrawn {
  double X, Y;  // on the picture
  const TRenumbered* Part;
  size_t Style;
  bool First;  // the prefix's first part on this side
};

}  // namespace

std::string RenumberSvg(const TRenumberResult& result,
                        const TBoardPlacements& placements, bool mirrorBottom) {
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
  const double width = panelW * panels;
  const double boardBottom = kTitle + kMargin + h * scale;
  const double legendTop = boardBottom + kMargin;
  const double height = legendTop + 22.0 * (result.ByPrefix.size() + 4) + 10;

  // Where a point of the board lands in a panel; the bottom panel mirrored
  // when it shows the board from below.
  auto place = [&](const TPoint& p, bool bottomPanel, double& x, double& y) {
    const double bx = bottomPanel && mirrorBottom ? x0 + x1 - p.X : p.X;
    x = (bottomPanel ? panelW : 0) + kMargin + (bx - x0) * scale;
    y = kTitle + kMargin + (y1 - p.Y) * scale;
  };

  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      Num(width) + "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " +
      Num(width) + " " + Num(height) +
      "\" font-family=\"sans-serif\" font-size=\"11\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

  std::vector<std::vector<TDrawn>> drawn(panels);
  for (int panel = 0; panel < panels; ++panel) {
    const bool bottom = panel == 1;
    const double left = panel * panelW;
    svg += "<text x=\"" + Num(left + kMargin) +
           "\" y=\"20\" font-size=\"14\" font-weight=\"bold\">" +
           (bottom ? (mirrorBottom ? "Bottom side, seen from below"
                                   : "Bottom side, seen from above")
                   : "Top side") +
           "</text>\n<g stroke=\"#555\" stroke-width=\"1.5\" fill=\"none\">\n";
    if (!placements.Outline.empty()) {
      for (const auto& path : placements.Outline) {
        svg +=
            std::string(path.Closed ? "<polygon" : "<polyline") + " points=\"";
        for (const auto& p : path.Points) {
          double x, y;
          place(p, bottom, x, y);
          svg += Num(x) + "," + Num(y) + " ";
        }
        svg += "\"/>\n";
      }
    } else {
      svg += "<rect x=\"" + Num(left + kMargin) + "\" y=\"" +
             Num(kTitle + kMargin) + "\" width=\"" + Num(w * scale) +
             "\" height=\"" + Num(h * scale) +
             "\" stroke-dasharray=\"6 4\"/>\n";
    }
    svg += "</g>\n";
    size_t k = 0;
    for (const auto& [prefix, items] : result.ByPrefix) {
      bool first = true;
      for (const auto& r : items) {
        if (r.Bottom != bottom) continue;
        double x, y;
        place(r.At, bottom, x, y);
        drawn[panel].push_back({x, y, &r, k, first});
        first = false;
      }
      ++k;
    }
  }

  // Each prefix's path in its order, with an arrowhead halfway along each
  // step long enough to hold one.
  for (int panel = 0; panel < panels; ++panel) {
    const auto& parts = drawn[panel];
    for (size_t i = 0; i < parts.size();) {
      size_t j = i;
      while (j < parts.size() && parts[j].Style == parts[i].Style) ++j;
      const TStyle style = StyleOf(parts[i].Style);
      const std::string dash =
          style.Dash.empty() ? "" : " stroke-dasharray=\"" + style.Dash + "\"";
      svg += "<g class=\"prefix\" data-prefix=\"" +
             Xml(result.ByPrefix[parts[i].Style].first) + "\">\n";
      if (j - i > 1) {
        svg += "<polyline fill=\"none\" stroke=\"" + style.Colour +
               "\" stroke-width=\"1.5\" stroke-opacity=\"0.75\"" + dash +
               " points=\"";
        for (size_t n = i; n < j; ++n)
          svg += Num(parts[n].X) + "," + Num(parts[n].Y) + " ";
        svg += "\"/>\n";
        for (size_t n = i + 1; n < j; ++n) {
          const double dx = parts[n].X - parts[n - 1].X,
                       dy = parts[n].Y - parts[n - 1].Y;
          const double len = std::hypot(dx, dy);
          if (len < 16) continue;
          const double ux = dx / len, uy = dy / len;
          const double mx = parts[n - 1].X + dx / 2 + ux * 3,
                       my = parts[n - 1].Y + dy / 2 + uy * 3;
          svg += "<path class=\"step\" fill=\"" + style.Colour + "\" d=\"M" +
                 Num(mx) + "," + Num(my) + " L" + Num(mx - 7 * ux - 3.5 * uy) +
                 "," + Num(my - 7 * uy + 3.5 * ux) + " L" +
                 Num(mx - 7 * ux + 3.5 * uy) + "," +
                 Num(my - 7 * uy - 3.5 * ux) + " Z\"/>\n";
        }
      }
      for (size_t n = i; n < j; ++n) {
        const TDrawn& d = parts[n];
        if (d.First)
          svg += "<circle class=\"first\" cx=\"" + Num(d.X) + "\" cy=\"" +
                 Num(d.Y) + "\" r=\"" + Num(kRing) +
                 "\" fill=\"none\" stroke=\"" + style.Colour +
                 "\" stroke-width=\"2\"/>\n";
        svg += "<circle cx=\"" + Num(d.X) + "\" cy=\"" + Num(d.Y) + "\" r=\"" +
               Num(kDot) + "\" stroke=\"" + style.Colour +
               "\" stroke-width=\"1.5\" fill=\"" +
               (d.Part->Bottom ? std::string("white") : style.Colour) +
               "\"/>\n";
      }
      svg += "</g>\n";
      i = j;
    }
  }

  // Labels where they overlap neither a dot nor another label: beside the
  // dot on one of its four sides, else a little further off with a leader
  // line; only where there is no room at all do they overlap.
  svg += "<g class=\"labels\">\n";
  for (int panel = 0; panel < panels; ++panel) {
    TBoxIndex taken(width, height);
    for (const TDrawn& d : drawn[panel]) {
      const double r = (d.First ? kRing : kDot) + 1;
      taken.Add({d.X - r, d.Y - r, d.X + r, d.Y + r});
    }
    for (const TDrawn& d : drawn[panel]) {
      const std::string text = Xml(d.Part->New);
      // One byte of the code page is one character.
      const double tw = kCharWidth * static_cast<double>(d.Part->New.size()) *
                        (d.First ? 1.1 : 1.0);
      // Top-left corners of the box, nearest first.
      struct TSpot {
        double X, Y;
        bool Leader;
      };
      const double gap = (d.First ? kRing : kDot) + 2.5;
      std::vector<TSpot> spots = {{d.X + gap, d.Y - kFont / 2, false},
                                  {d.X - gap - tw, d.Y - kFont / 2, false},
                                  {d.X - tw / 2, d.Y - gap - kFont, false},
                                  {d.X - tw / 2, d.Y + gap, false}};
      for (double r : {16.0, 28.0, 42.0})
        for (int a = 0; a < 8; ++a) {
          const double t = a * 3.14159265358979 / 4;
          const double cx = d.X + r * std::cos(t), cy = d.Y - r * std::sin(t);
          spots.push_back(
              {std::cos(t) >= 0 ? cx : cx - tw, cy - kFont / 2, true});
        }
      const TSpot* chosen = &spots[0];
      for (const TSpot& s : spots)
        if (taken.Free({s.X, s.Y, s.X + tw, s.Y + kFont})) {
          chosen = &s;
          break;
        }
      taken.Add({chosen->X, chosen->Y, chosen->X + tw, chosen->Y + kFont});
      const std::string colour = StyleOf(d.Style).Colour;
      if (chosen->Leader) {
        const double lx = std::clamp(d.X, chosen->X, chosen->X + tw),
                     ly = std::clamp(d.Y, chosen->Y, chosen->Y + kFont);
        svg += "<line x1=\"" + Num(d.X) + "\" y1=\"" + Num(d.Y) + "\" x2=\"" +
               Num(lx) + "\" y2=\"" + Num(ly) + "\" stroke=\"" + colour +
               "\" stroke-width=\"0.75\"/>\n";
      }
      svg += "<text x=\"" + Num(chosen->X) + "\" y=\"" +
             Num(chosen->Y + kFont - 2) + "\" fill=\"" + colour + "\"" +
             (d.First ? " font-weight=\"bold\"" : "") + ">" + text +
             "</text>\n";
    }
  }
  svg += "</g>\n";

  // The legend: one line per prefix, then what the marks mean.
  double ly = legendTop;
  size_t k = 0;
  for (const auto& [prefix, items] : result.ByPrefix) {
    const TStyle style = StyleOf(k++);
    svg +=
        "<line x1=\"20\" y1=\"" + Num(ly) + "\" x2=\"50\" y2=\"" + Num(ly) +
        "\" stroke=\"" + style.Colour + "\" stroke-width=\"3\"" +
        (style.Dash.empty() ? "" : " stroke-dasharray=\"" + style.Dash + "\"") +
        "/>\n";
    svg += "<text x=\"58\" y=\"" + Num(ly + 4) + "\">" + Xml(prefix) + " (" +
           std::to_string(items.size()) + ")</text>\n";
    ly += 22;
  }
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"3.5\" fill=\"#333\"/><text x=\"58\" y=\"" + Num(ly + 4) +
         "\">a part on the top side</text>\n";
  ly += 22;
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"3.5\" fill=\"white\" stroke=\"#333\"/><text x=\"58\" y=\"" +
         Num(ly + 4) + "\">a part on the bottom side</text>\n";
  ly += 22;
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"7.5\" fill=\"none\" stroke=\"#333\" stroke-width=\"2\"/>"
         "<text x=\"58\" y=\"" +
         Num(ly + 4) + "\">where a prefix starts (its label in bold)</text>\n";
  ly += 22;
  svg += "<path d=\"M45," + Num(ly) + " L32," + Num(ly - 4) + " L32," +
         Num(ly + 4) + " Z\" fill=\"#333\"/><line x1=\"20\" y1=\"" + Num(ly) +
         "\" x2=\"40\" y2=\"" + Num(ly) +
         "\" stroke=\"#333\" stroke-width=\"1.5\"/><text x=\"58\" y=\"" +
         Num(ly + 4) + "\">the way the numbers go</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace korvane
