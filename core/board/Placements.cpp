#include "board/Placements.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "board/QuotedTexts.h"
#include "files/LineList.h"
#include "text/Text.h"

namespace korvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A decimal number, exactly: an integer count of 10^-places, and its sign.
struct TDecimal {
  long long Scaled = 0;
  bool Negative = false;
};

// The decimal number at `i` (sign, digits, a point and digits), `i` moved
// past it; nothing when there are no digits or too many before the point.
std::optional<TDecimal> Decimal(std::string_view s, size_t& i, int places) {
  size_t j = i;
  TDecimal d;
  if (j < s.size() && (s[j] == '-' || s[j] == '+')) d.Negative = s[j++] == '-';
  size_t digits = 0, whole = 0;
  long long value = 0;
  while (j < s.size() && IsDigit(s[j])) {
    if (++whole > 9) return std::nullopt;  // over a kilometre
    value = value * 10 + (s[j++] - '0');
    ++digits;
  }
  int kept = 0;
  if (j < s.size() && s[j] == '.') {
    ++j;
    for (; j < s.size() && IsDigit(s[j]); ++j, ++digits)
      if (kept < places) {
        value = value * 10 + (s[j] - '0');
        ++kept;
      }
  }
  if (!digits) return std::nullopt;
  for (; kept < places; ++kept) value *= 10;
  d.Scaled = value;
  i = j;
  return d;
}

// A coordinate at `i`: a decimal, then optionally a blank and "mm" or
// "mil" (else the board's unit).
std::optional<TPicometres> Coordinate(std::string_view s, size_t& i,
                                      bool fileMm) {
  size_t j = i;
  // Read to 9 places; as far as picometres hold the units' decimals, that
  // is a mm value, and its first 5 places a mil value (10^-5 mil = 254 pm).
  const auto d = Decimal(s, j, 9);
  if (!d) return std::nullopt;
  bool inMm = fileMm;
  for (std::string_view unit : {"mm", "mil"}) {
    if (j < s.size() && IsBlank(s[j]) &&
        SameLetters(s.substr(j + 1, unit.size()), unit) &&
        (j + 1 + unit.size() == s.size() ||
         !std::isalpha(static_cast<unsigned char>(s[j + 1 + unit.size()])))) {
      inMm = unit == "mm";
      j += 1 + unit.size();
      break;
    }
  }
  i = j;
  const TPicometres pm = inMm ? d->Scaled : d->Scaled / 10000 * 254;
  return d->Negative ? -pm : pm;
}

TPoint At(TPicometres x, TPicometres y) {
  return TPoint{static_cast<double>(x) / kPmPerMm,
                static_cast<double>(y) / kPmPerMm, x, y};
}

// "(pt X Y)" at `i`, with blanks or TABs between its parts.
std::optional<TPoint> Point(std::string_view s, size_t& i, bool fileMm) {
  if (s.substr(i, 3) != "(pt") return std::nullopt;
  size_t j = i + 3;
  if (j >= s.size() || !IsBlank(s[j])) return std::nullopt;
  while (j < s.size() && IsBlank(s[j])) ++j;
  auto x = Coordinate(s, j, fileMm);
  if (!x || j >= s.size() || !IsBlank(s[j])) return std::nullopt;
  while (j < s.size() && IsBlank(s[j])) ++j;
  auto y = Coordinate(s, j, fileMm);
  while (j < s.size() && IsBlank(s[j])) ++j;
  if (!y || j >= s.size() || s[j] != ')') return std::nullopt;
  i = j + 1;
  return At(*x, *y);
}

bool BoardInMm(std::string_view text) {
  const size_t at = Pos("(fileUnits ", text);
  if (at == npos) return false;
  return SameLetters(text.substr(at + 11, 2), "mm") &&
         text.substr(at + 13, 1) == ")";
}

// The number of the board outline layer: the layer named "Board".
std::optional<std::string> OutlineLayer(std::string_view text) {
  const size_t def = Pos("(layerDef \"Board\"", text);
  if (def == npos) return std::nullopt;
  const size_t num = Pos("(layerNum ", text, def);
  if (num == npos) return std::nullopt;
  size_t e = num + 10;
  while (e < text.size() && IsDigit(text[e])) ++e;
  if (e == num + 10) return std::nullopt;
  return std::string(text.substr(num + 10, e - num - 10));
}

// The layer number of a "(layerContents (layerNumRef N)" line, or empty.
std::string LayerContentsOf(std::string_view line) {
  size_t i = Pos("(layerContents", line);
  if (i == npos) return {};
  i += 14;
  while (i < line.size() && IsBlank(line[i])) ++i;
  if (line.substr(i, 12) != "(layerNumRef") return {};
  i += 12;
  if (i >= line.size() || !IsBlank(line[i])) return {};
  while (i < line.size() && IsBlank(line[i])) ++i;
  const size_t from = i;
  while (i < line.size() && IsDigit(line[i])) ++i;
  return std::string(line.substr(from, i - from));
}

// Every (pt X Y) of a line, in order.
std::vector<TPoint> PointsOn(std::string_view line, bool fileMm) {
  std::vector<TPoint> points;
  for (size_t at = Pos("(pt", line); at != npos; at = Pos("(pt", line, at)) {
    size_t i = at;
    if (auto p = Point(line, i, fileMm)) {
      points.push_back(*p);
      at = i;
    } else {
      at += 3;
    }
  }
  return points;
}

// A decimal after `key` and blanks ("(radius 2.5", "(sweepAngle -90.0").
std::optional<double> Value(std::string_view line, std::string_view key) {
  size_t i = Pos(key, line);
  if (i == npos) return std::nullopt;
  i += key.size();
  if (i >= line.size() || !IsBlank(line[i])) return std::nullopt;
  while (i < line.size() && IsBlank(line[i])) ++i;
  const auto d = Decimal(line, i, 9);
  if (!d) return std::nullopt;
  const double v = static_cast<double>(d->Scaled) / 1e9;
  return d->Negative ? -v : v;
}

// An arc drawn as short lines: around `c` with radius `r`, from angle `a`
// through `sweep` (degrees, counter-clockwise when positive).
TOutlinePath ArcPath(const TPoint& c, double r, double a, double sweep) {
  constexpr double kPi = 3.14159265358979323846;
  TOutlinePath path;
  const int steps = std::max(8, static_cast<int>(std::fabs(sweep) / 7.5));
  for (int k = 0; k <= steps; ++k) {
    const double t = (a + sweep * k / steps) * kPi / 180;
    const double x = c.X + r * std::cos(t), y = c.Y + r * std::sin(t);
    path.Points.push_back(TPoint{x, y, static_cast<TPicometres>(x * 1e9),
                                 static_cast<TPicometres>(y * 1e9)});
  }
  path.Closed = std::fabs(sweep) >= 360;
  return path;
}

// What a line of the outline layer draws: a line, an arc or a circle, or a
// point of a polygon (P-CAD writes a polygon's points a line each, as
// (polyPoint X Y ...) or (pt X Y)). Anything else ends a polygon.
template <class EndPolygon>
void ReadOutline(std::string_view line, bool fileMm, TOutlinePath& polygon,
                 std::vector<TOutlinePath>& outline, EndPolygon endPolygon) {
  size_t lead = 0;
  while (lead < line.size() && IsBlank(line[lead])) ++lead;
  const std::string_view body = line.substr(lead);
  auto starts = [&](std::string_view word) {
    return body.substr(0, word.size()) == word && body.size() > word.size() &&
           (IsBlank(body[word.size()]) || body[word.size()] == '(');
  };
  if (starts("(polyPoint")) {
    size_t i = 10;
    while (i < body.size() && IsBlank(body[i])) ++i;
    const auto x = Coordinate(body, i, fileMm);
    while (i < body.size() && IsBlank(body[i])) ++i;
    const auto y = x ? Coordinate(body, i, fileMm) : std::nullopt;
    if (y) polygon.Points.push_back(At(*x, *y));
    return;
  }
  if (starts("(pt")) {
    const auto points = PointsOn(body, fileMm);
    if (points.size() == 1) {
      polygon.Points.push_back(points[0]);
      return;
    }
  }
  endPolygon();
  const auto points = PointsOn(body, fileMm);
  if (starts("(line") && points.size() >= 2) {
    outline.push_back({{points[0], points[1]}, false});
  } else if (starts("(triplePointArc") && points.size() >= 3) {
    // Centre, start and end; counter-clockwise, a full circle when the
    // start is the end.
    const TPoint &c = points[0], &a = points[1], &b = points[2];
    const double r = std::hypot(a.X - c.X, a.Y - c.Y);
    const double from =
        std::atan2(a.Y - c.Y, a.X - c.X) * 180 / 3.14159265358979;
    double sweep =
        std::atan2(b.Y - c.Y, b.X - c.X) * 180 / 3.14159265358979 - from;
    while (sweep <= 0) sweep += 360;
    if (a.Xpm == b.Xpm && a.Ypm == b.Ypm) sweep = 360;
    if (r > 0) outline.push_back(ArcPath(c, r, from, sweep));
  } else if (starts("(arc") && !points.empty()) {
    std::optional<TPicometres> r;
    size_t i = Pos("(radius", body);
    if (i != npos) {
      i += 7;
      while (i < body.size() && IsBlank(body[i])) ++i;
      r = Coordinate(body, i, fileMm);  // in the board's units, as they are
    }
    const auto a = Value(body, "(startAngle");
    const auto sweep = Value(body, "(sweepAngle");
    if (r && a && sweep && *r > 0)
      outline.push_back(
          ArcPath(points[0], static_cast<double>(*r) / kPmPerMm, *a, *sweep));
  } else if ((starts("(poly") || starts("(polygon")) && points.size() >= 2) {
    outline.push_back({points, true});
  }
}

}  // namespace

TBoardPlacements ReadPlacements(std::string_view text) {
  TBoardPlacements out;
  const bool mm = BoardInMm(text);
  const auto layer = OutlineLayer(text);
  const size_t design = Pos("(pcbDesign", text);
  // Inside the outline layer's contents, and how deep.
  bool inOutline = false;
  int depth = 0;
  TOutlinePath polygon;  // the points of the polygon being read
  auto endPolygon = [&] {
    if (polygon.Points.size() > 1) {
      polygon.Closed = true;
      out.Outline.push_back(std::move(polygon));
    }
    polygon = {};
  };
  ForEachLine(text, [&](std::string_view line) {
    // The library's patterns have board-layer graphics of their own, in
    // their own coordinates; the board's come after "(pcbDesign".
    if (!inOutline && layer &&
        static_cast<size_t>(line.data() - text.data()) > design &&
        LayerContentsOf(line) == *layer) {
      inOutline = true;
      depth = 0;
    }
    if (inOutline) {
      ReadOutline(line, mm, polygon, out.Outline, endPolygon);
      for (char c : line) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (depth <= 0) {
        endPolygon();
        inOutline = false;
      }
    }
    if (Pos("(pattern", line) == npos) return;
    const std::string_view key = "(refDesRef \"";
    const size_t at = Pos(key, line);
    if (at == npos) return;
    const size_t from = at + key.size();
    const size_t close =
        from + FirstQuoted(line.substr(from - 1)).size();  // its quote
    if (line.substr(close, 2) != "\")") return;
    size_t i = close + 2;
    if (i >= line.size() || (line[i] != ' ' && line[i] != '\t')) return;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const auto pt = Point(line, i, mm);
    if (!pt) return;
    out.Items.push_back({std::string(line.substr(from, close - from)), *pt,
                         Pos("(isFlipped True)", line) != npos});
  });
  return out;
}

std::optional<TPicometres> ParseMillimetres(std::string_view text) {
  size_t i = 0;
  const auto d = Decimal(text, i, 9);
  if (!d || d->Negative || i != text.size() || d->Scaled <= 0 ||
      d->Scaled > 1000000 * kPmPerMm)
    return std::nullopt;
  return d->Scaled;
}

}  // namespace korvane
