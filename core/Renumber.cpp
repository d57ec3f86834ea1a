/*
 * Gives components new numbers in the order in which they lie on the board and draws the result as
 * an SVG picture. ReadPlacements takes positions and outline lines from the board text; Renumber
 * groups the component list by prefix, sorts each group by side, row and position, and hands out
 * free numbers; Pairs and RenumberSvg both work from that result. The parsing helpers take an
 * index by reference and move it only on success, so a caller can read on from there. Ordering
 * uses whole picometres, while the drawing uses the double coordinates.
 */
#include "Renumber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "Cp1251.h"
#include "LineList.h"
#include "Text.h"

namespace korvane {

namespace {

// Compares plain chars, so a Windows-1251 byte above 127 is no digit, whatever the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Why a designator has no prefix and number to renumber by.
std::string NoNumberWhy(std::string_view refdes) {
  size_t cut = refdes.size();
  while (cut > 0 && IsDigit(refdes[cut - 1])) --cut;
  // The same shape test as in SplitRefdes, which returns nothing for either reason. A designator
  // that passes here, such as "R" with thirty digits, can only have failed there on the size of
  // its number.
  const bool shaped = cut > 0 && cut < refdes.size() &&
                      std::none_of(refdes.begin(), refdes.begin() + cut,
                                   [](char c) { return IsDigit(c); });
  return shaped ? "its number is too large" : "no prefix and number";
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A decimal number at `i` (sign, digits, a point and digits), as an
// integer count of 10^-`places` and the digits read; nothing when there
// are no digits or too many before the point.
struct TDecimal {
  // The magnitude alone; the sign is kept apart in Negative.
  long long Scaled = 0;
  bool Negative = false;
};
// With 9 places "12.5" gives 12500000000. `i` moves only when a number was read.
std::optional<TDecimal> Decimal(std::string_view s, size_t& i, int places) {
  size_t j = i;
  TDecimal d;
  if (j < s.size() && (s[j] == '-' || s[j] == '+')) d.Negative = s[j++] == '-';
  size_t digits = 0, whole = 0;
  long long value = 0;
  while (j < s.size() && IsDigit(s[j])) {
    // A tenth whole digit is refused, leading zeros included. Nine whole digits and nine places
    // stay below 10^18, which fits a long long.
    if (++whole > 9) return std::nullopt;  // over a kilometre
    value = value * 10 + (s[j++] - '0');
    ++digits;
  }
  int kept = 0;
  if (j < s.size() && s[j] == '.') {
    ++j;
    // Digits past `places` are read over but dropped, so the value is cut, not rounded.
    for (; j < s.size() && IsDigit(s[j]); ++j, ++digits)
      if (kept < places) {
        value = value * 10 + (s[j] - '0');
        ++kept;
      }
  }
  // "5." and ".5" pass; a lone sign or point doesn't.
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
  // A unit counts only after exactly one blank and when no letter follows it. Otherwise `j` stays
  // right behind the digits, and the blank is left for Point, which requires one between X and Y.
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
  // Divided before multiplied, since 254 times the full value could overflow. "100 mil" is read as
  // 10^11, becomes 10^7 and then 2540000000 pm, that is 2.54 mm.
  const TPicometres pm = inMm ? d->Scaled : d->Scaled / 10000 * 254;
  return d->Negative ? -pm : pm;
}

// Keeps the exact picometres beside the rounded doubles, so that sorting never depends on floating
// point.
TPoint At(TPicometres x, TPicometres y) {
  return TPoint{static_cast<double>(x) / kPmPerMm,
                static_cast<double>(y) / kPmPerMm, x, y};
}

// "(pt X Y)" at `i`, with blanks or TABs between its parts.
std::optional<TPoint> Point(std::string_view s, size_t& i, bool fileMm) {
  // `i` may equal the length of `s` but not exceed it, or substr throws.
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
  // Just past the closing parenthesis, so that the second point of a line can be read from here.
  i = j + 1;
  return At(*x, *y);
}

bool BoardInMm(std::string_view text) {
  const size_t at = Pos("(fileUnits ", text);
  if (at == npos) return false;
  // The unit is tested first: two matching letters prove that at + 13 is within the text, so the
  // second substr can't throw. Any other unit, or none, makes mil the default.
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
  // Kept as text because it only goes into a search key.
  return std::string(text.substr(num + 10, e - num - 10));
}

}  // namespace

TBoardPlacements ReadPlacements(std::string_view text) {
  TBoardPlacements out;
  const bool mm = BoardInMm(text);
  const auto layer = OutlineLayer(text);
  // The closing parenthesis belongs to the key, so that layer 1 doesn't match layer 10. The key
  // stays empty without an outline layer, and then no outline is collected.
  const std::string outlineKey =
      layer ? "(layerContents (layerNumRef " + *layer + ")" : std::string();
  // Inside the outline layer's contents, and how deep.
  bool inOutline = false;
  int depth = 0;
  ForEachLine(text, [&](std::string_view line) {
    // The opening line is itself counted below: "(layerContents (layerNumRef 3)" leaves depth at
    // 1, and the parenthesis that closes the contents brings it to 0.
    if (!inOutline && !outlineKey.empty() && Pos(outlineKey, line) != npos) {
      inOutline = true;
      depth = 0;
    }
    if (inOutline) {
      size_t i = Pos("(line (pt ", line);
      if (i != npos) {
        // Skips "(line " to stand on the first "(pt".
        i += 6;
        auto a = Point(line, i, mm);
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (a)
          if (auto b = Point(line, i, mm)) out.Outline.push_back({*a, *b});
      }
      for (char c : line) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
      if (depth <= 0) inOutline = false;
    }
    // A placement must stand on one line, with its point directly behind the designator: (pattern
    // (refDesRef "R1") (pt 10 20)). A line of another form is passed over.
    if (Pos("(pattern", line) == npos) return;
    const std::string_view key = "(refDesRef \"";
    const size_t at = Pos(key, line);
    if (at == npos) return;
    const size_t from = at + key.size();
    const size_t close = line.find('"', from);
    if (close == npos || line.substr(close, 2) != "\")") return;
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
  // The whole text must be the number, so "1.27 mm" is refused. So is a value that becomes zero
  // once cut to nine places.
  if (!d || d->Negative || i != text.size() || d->Scaled <= 0 ||
      d->Scaled > 1000000 * kPmPerMm)
    return std::nullopt;
  return d->Scaled;
}

// "R12" gives "R" and 12. "R", "12", "U1A" and "X1Y2" give nothing. Leading zeros are lost: "R007"
// has the number 7.
std::optional<TRefdesParts> SplitRefdes(std::string_view refdes) {
  size_t cut = refdes.size();
  while (cut > 0 && IsDigit(refdes[cut - 1])) --cut;
  if (cut == refdes.size() || cut == 0) return std::nullopt;
  const std::string_view prefix = refdes.substr(0, cut);
  if (std::any_of(prefix.begin(), prefix.end(), IsDigit)) return std::nullopt;
  unsigned long long n = 0;
  for (char c : refdes.substr(cut)) {
    // Tested before the multiplication, so that n * 10 + 9 still fits: the largest n let through
    // is 1844674407370955160.
    if (n > (~0ull - 9) / 10) return std::nullopt;  // too long to number
    n = n * 10 + static_cast<unsigned>(c - '0');
  }
  return TRefdesParts{std::string(prefix), n};
}

bool MatchesPattern(std::string_view refdes, std::string_view pattern) {
  // Greedy matching with one point to return to: the last "*" seen.
  size_t r = 0, p = 0, starP = npos, starR = 0;
  while (r < refdes.size()) {
    // Tested before the literal comparison, so that "*" in a pattern is a wildcard even where the
    // designator has a "*" too.
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starR = r;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || pattern[p] == refdes[r])) {
      ++p;
      ++r;
    } else if (starP != npos) {
      // Lets the last "*" take one more byte and tries again. "R12" against "R*2": "1" isn't "2",
      // so the star takes "1" and the "2"s meet. Earlier stars needn't be revisited, as the last
      // one can take whatever they would have.
      p = starP + 1;
      r = ++starR;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<TReplPair> TRenumberResult::Pairs() const {
  std::vector<TReplPair> pairs;
  // Swaps can occur, such as R1 to R2 beside R2 to R1, because the old numbers of renumbered
  // components are free to be given again.
  for (const auto& [prefix, items] : ByPrefix)
    for (const TRenumbered& r : items)
      if (r.Old != r.New) pairs.push_back({r.Old, r.New});
  return pairs;
}

TRenumberResult Renumber(const std::vector<std::string>& comps,
                         const TBoardPlacements& placements,
                         const TRenumberOptions& options) {
  std::unordered_map<std::string, size_t> compCount, placeCount;
  for (const auto& c : comps) ++compCount[c];
  std::unordered_map<std::string, const TPlacement*> placed;
  for (const auto& p : placements.Items) {
    ++placeCount[p.Refdes];
    // Points into `placements`, which must outlive the sort. With several placements the last one
    // wins here, but such a designator is left alone below.
    placed[p.Refdes] = &p;
  }
  auto selected = [&](const std::string& prefix) {
    return options.Only.empty() ||
           std::find(options.Only.begin(), options.Only.end(), prefix) !=
               options.Only.end();
  };

  // `at` is never null: a part is added only when exactly one placement was counted.
  struct Part {
    std::string refdes;
    unsigned long long number;
    const TPlacement* at;
  };
  // Prefixes in order of first appearance in `comps`; the maps would give them in byte order.
  std::vector<std::string> prefixOrder;
  std::map<std::string, std::vector<Part>> parts;
  // Per prefix, the numbers that must not be given out, because a designator that keeps its name
  // bears them.
  std::map<std::string, std::set<unsigned long long>> used;
  TRenumberResult result;
  std::set<std::string> seen;
  auto skipped = [&](const std::string& refdes) {
    return std::any_of(
        options.Skip.begin(), options.Skip.end(),
        [&](const std::string& p) { return MatchesPattern(refdes, p); });
  };
  for (const std::string& c : comps) {
    // Reports a repeated designator once. `seen` also serves the Elsewhere loop, so a designator
    // from `comps` isn't reported twice.
    if (!seen.insert(c).second) continue;
    const auto split = SplitRefdes(c);
    if (!split) {
      result.LeftAlone.push_back({c, NoNumberWhy(c)});
      continue;
    }
    // Needs no reservation: a number under this prefix can't clash with a name under another.
    if (!selected(split->Prefix)) continue;
    if (skipped(c)) {
      result.Skipped.push_back(c);
      used[split->Prefix].insert(split->Number);
      continue;
    }
    // The lookup adds a zero for a designator without a placement, which gives "not placed" below.
    const size_t n = compCount[c], p = placeCount[c];
    std::string why;
    if (n > 1)
      why = std::to_string(n) + " components bear it";
    else if (p == 0)
      why = "not placed";
    else if (p > 1)
      why = std::to_string(p) + " placements";
    if (!why.empty()) {
      result.LeftAlone.push_back({c, why});
      used[split->Prefix].insert(split->Number);
      continue;
    }
    // Must come before the next line, which creates the entry.
    if (!parts.count(split->Prefix)) prefixOrder.push_back(split->Prefix);
    parts[split->Prefix].push_back({c, split->Number, placed[c]});
  }
  // These designators aren't in `comps`, but their numbers are reserved so that no new name
  // repeats one.
  for (const auto& [refdes, where] : options.Elsewhere) {
    if (!seen.insert(refdes).second) continue;
    const auto split = SplitRefdes(refdes);
    if (!split || !selected(split->Prefix)) continue;
    result.LeftAlone.push_back({refdes, "only in " + where});
    used[split->Prefix].insert(split->Number);
  }

  // Must be above zero, as it becomes a divisor.
  const TPicometres g = options.GridPm;
  // floor(a / b) for b > 0, also for negative a.
  auto floorDiv = [](TPicometres a, TPicometres b) {
    // Plain division rounds towards zero: -1 / 4 is 0, while this gives -((1 + 3) / 4) = -1.
    // Without it the rows around zero would merge.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
  };
  const bool fromTop =
      options.From == TCorner::TopLeft || options.From == TCorner::TopRight;
  const bool fromLeft =
      options.From == TCorner::TopLeft || options.From == TCorner::BottomLeft;
  for (const std::string& prefix : prefixOrder) {
    auto& list = parts[prefix];
    auto key = [&](const Part& p) {
      // Negated X orders the bottom side as it looks when the board is turned over.
      const TPicometres x =
          p.at->Bottom && options.MirrorBottom ? -p.at->At.Xpm : p.at->At.Xpm;
      const TPicometres y = p.at->At.Ypm;
      // Primary: the row (or column) on the grid, from the chosen side;
      // secondary: along it, from the chosen side. The row is
      // floor(across / g + 1/2), that is floor((2 across + g) / 2g),
      // in whole picometres.
      const TPicometres along = options.By == TOrderBy::Rows ? x : y;
      const TPicometres across = options.By == TOrderBy::Rows ? y : x;
      // With a 1 mm grid, 2.4 mm falls in row 2 and 2.6 mm in row 3; a half goes up, so 2.5 mm is
      // in row 3 too.
      TPicometres band = floorDiv(2 * across + g, 2 * g);
      TPicometres pos = along;
      if (options.By == TOrderBy::Rows) {
        // The sort is ascending and Y grows upwards, so negating puts the top row first. The other
        // corners work the same way.
        if (fromTop) band = -band;
        if (!fromLeft) pos = -pos;
      } else {
        if (!fromLeft) band = -band;
        if (fromTop) pos = -pos;
      }
      // False sorts before true, so the top side comes first. The old number settles equal
      // positions, and the stable sort keeps list order for equal numbers such as R7 and R07.
      return std::make_tuple(p.at->Bottom, band, pos, p.number);
    };
    std::stable_sort(
        list.begin(), list.end(),
        [&](const Part& a, const Part& b) { return key(a) < key(b); });
    auto& taken = used[prefix];
    const auto start = options.StartOf.find(prefix);
    unsigned long long next =
        start != options.StartOf.end() ? start->second : options.Start;
    bool bottomStarted = false;
    std::vector<TRenumbered> out;
    for (const Part& p : list) {
      const bool bottomStarts = p.at->Bottom && !bottomStarted;
      if (bottomStarts) {
        bottomStarted = true;
        // May set `next` back among numbers given on the top side; the loop below then steps past
        // them. Without a bottom start the numbering runs on.
        if (options.BottomStart) next = *options.BottomStart;
      }
      while (taken.count(next)) ++next;
      // With R1 to R120 on top and a bottom start of 101, the first bottom part becomes R121 and
      // this warning is given.
      if (bottomStarts && options.BottomStart && next != *options.BottomStart)
        result.Warnings.push_back(
            Cp1251ToUtf8(prefix) + ": the bottom side starts at " +
            Cp1251ToUtf8(prefix) + std::to_string(next) + ", not at " +
            Cp1251ToUtf8(prefix) + std::to_string(*options.BottomStart) +
            ": the numbers between are taken on the top side or kept");
      // Records given numbers beside the reserved ones, for when the bottom start sets `next`
      // back.
      taken.insert(next);
      out.push_back(
          {p.refdes, prefix + std::to_string(next), p.at->At, p.at->Bottom});
      ++next;
    }
    result.ByPrefix.emplace_back(prefix, std::move(out));
  }
  return result;
}

namespace {

// Designators are Windows-1251 bytes; the picture is UTF-8 XML.
std::string Xml(std::string_view cp1251) {
  std::string out;
  // Going byte by byte is sound because the bytes of a multi-byte UTF-8 character are all above
  // 127 and can't look like markup.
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

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

std::string RenumberSvg(const TRenumberResult& result,
                        const TBoardPlacements& placements) {
  static const char* const colours[] = {
      "#1f77b4", "#d62728", "#2ca02c", "#9467bd", "#ff7f0e",
      "#8c564b", "#e377c2", "#17becf", "#7f7f7f", "#bcbd22"};
  // The drawing's extent: the outline, or the components' bounding box.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  auto take = [&](const TPoint& p) {
    x0 = std::min(x0, p.X);
    y0 = std::min(y0, p.Y);
    x1 = std::max(x1, p.X);
    y1 = std::max(y1, p.Y);
  };
  for (const auto& [a, b] : placements.Outline) take(a), take(b);
  const bool outline = !placements.Outline.empty();
  for (const auto& [prefix, items] : result.ByPrefix)
    for (const auto& r : items) take(r.At);
  // True only when nothing was taken; a 10 by 10 area then stands in for the board.
  if (x0 > x1) x0 = y0 = 0, x1 = y1 = 10;
  // At least 1, so that a single component doesn't lead to a division by zero.
  const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
  // The longer side becomes 1000 units: a 100 by 50 mm board is drawn 1000 by 500.
  const double scale = 1000 / std::max(w, h);
  // Room around the board for the labels, and below it for the legend.
  const double width = w * scale + 100;
  // Two legend lines more than there are prefixes, for the top and bottom dots.
  const double height = h * scale + 60 + 24.0 * (result.ByPrefix.size() + 2);
  auto sx = [&](double x) { return Num((x - x0) * scale + 20); };
  // SVG's Y grows downwards, so it is measured from the board's top edge.
  auto sy = [&](double y) { return Num((y1 - y) * scale + 20); };

  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      Num(width) + "\" height=\"" + Num(height) + "\" viewBox=\"0 0 " +
      Num(width) + " " + Num(height) +
      "\" font-family=\"sans-serif\" font-size=\"11\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<g stroke=\"#555\" stroke-width=\"1.5\" fill=\"none\">\n";
  if (outline) {
    for (const auto& [a, b] : placements.Outline)
      svg += "<line x1=\"" + sx(a.X) + "\" y1=\"" + sy(a.Y) + "\" x2=\"" +
             sx(b.X) + "\" y2=\"" + sy(b.Y) + "\"/>\n";
  } else {
    svg += "<rect x=\"" + sx(x0) + "\" y=\"" + sy(y1) + "\" width=\"" +
           Num(w * scale) + "\" height=\"" + Num(h * scale) +
           "\" stroke-dasharray=\"6 4\"/>\n";
  }
  svg += "</g>\n";
  size_t k = 0;
  for (const auto& [prefix, items] : result.ByPrefix) {
    const std::string colour =
        colours[k++ % (sizeof colours / sizeof *colours)];
    svg += "<g class=\"prefix\" data-prefix=\"" + Xml(prefix) + "\">\n";
    // The line joins the components in numbering order; a single one has nothing to join.
    if (items.size() > 1) {
      svg += "<polyline fill=\"none\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\" stroke-opacity=\"0.7\" points=\"";
      for (const auto& r : items) svg += sx(r.At.X) + "," + sy(r.At.Y) + " ";
      svg += "\"/>\n";
    }
    for (const auto& r : items) {
      svg += "<circle cx=\"" + sx(r.At.X) + "\" cy=\"" + sy(r.At.Y) +
             "\" r=\"4\" stroke=\"" + colour +
             "\" stroke-width=\"1.5\" fill=\"" +
             (r.Bottom ? std::string("white") : colour) + "\"/>\n";
      // Six units right of the dot's centre and four above it.
      svg += "<text x=\"" + Num((r.At.X - x0) * scale + 26) + "\" y=\"" +
             Num((y1 - r.At.Y) * scale + 16) + "\" fill=\"" + colour + "\">" +
             Xml(r.New) + "</text>\n";
    }
    svg += "</g>\n";
  }
  // The legend: one line per prefix, then what the dots mean.
  double ly = h * scale + 50;
  // Starts over, so that the legend gives each prefix the colour it has in the drawing.
  k = 0;
  for (const auto& [prefix, items] : result.ByPrefix) {
    const std::string colour =
        colours[k++ % (sizeof colours / sizeof *colours)];
    svg += "<line x1=\"20\" y1=\"" + Num(ly) + "\" x2=\"50\" y2=\"" + Num(ly) +
           "\" stroke=\"" + colour + "\" stroke-width=\"3\"/>\n";
    svg += "<text x=\"58\" y=\"" + Num(ly + 4) + "\">" + Xml(prefix) + " (" +
           std::to_string(items.size()) + ")</text>\n";
    ly += 24;
  }
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"4\" fill=\"#333\"/><text x=\"58\" y=\"" + Num(ly + 4) +
         "\">top side</text>\n";
  ly += 24;
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"4\" fill=\"white\" stroke=\"#333\"/><text x=\"58\" y=\"" +
         Num(ly + 4) + "\">bottom side</text>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace korvane
