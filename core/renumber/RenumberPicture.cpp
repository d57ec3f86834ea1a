/*
 * Writes an already laid-out TRenumberPicture as one SVG document, by appending markup to a single
 * string. No positions are worked out here except the legend's rows; panels, dots, tracks and
 * labels come placed, and refer to one another by index into Dots and Styles, which must be in
 * range. PictureSvg opens the document and runs the four Svg functions in painting order, since
 * SVG draws later elements over earlier ones.
 */
#include "renumber/RenumberPicture.h"

#include <cmath>

namespace korvane {

namespace {

// Text of the picture (UTF-8) as XML character data.
std::string Xml(std::string_view utf8) {
  // Prefixes and designators pass through here, both as element text and inside a quoted
  // attribute, which is why the double quote is escaped too.
  std::string out;
  for (char c : utf8) {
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
      // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
      // negative there, compare below 0x20 and turn into spaces.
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
  // Rounding first to whole tenths keeps the rest in integers, so the decimal sign is a point in
  // any locale. For example -12.34 becomes -123 tenths, then "-12.3"; -0.04 rounds to 0 and gives
  // "0.0" without a sign. The sign is taken off before the division because % of a negative number
  // is negative and would spoil the digit.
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

std::string Xy(const TPicXY& p) { return Num(p.X) + "," + Num(p.Y); }

std::string DashAttribute(const std::vector<double>& dash) {
  // A solid line gets no attribute at all. Otherwise the result starts with a space, so callers
  // append it straight after the previous attribute; {6, 3} gives stroke-dasharray="6 3", in whole
  // pixels.
  if (dash.empty()) return "";
  std::string out = " stroke-dasharray=\"";
  for (size_t i = 0; i < dash.size(); ++i)
    out += (i ? " " : "") + std::to_string(std::lround(dash[i]));
  return out + "\"";
}

}  // namespace

const char* TPictureWords::Title(TPanelView view) const {
  switch (view) {
    case TPanelView::Top:
      return Top;
    case TPanelView::BottomFromAbove:
      return BottomFromAbove;
    // Leaves the switch for the return below it, so that the function ends in a return on every
    // path.
    case TPanelView::BottomFromBelow:
      break;
  }
  return BottomFromBelow;
}

namespace {

// Each panel's title and the board's outline (or its box).
void SvgOutlines(const TRenumberPicture& pic, const TPictureWords& words,
                 std::string& svg) {
  for (const TPicPanel& panel : pic.Panels) {
    // The group opened after the title hands its stroke and fill="none" down to the outlines and
    // the box; without that fill, SVG would paint closed shapes solid black.
    svg += "<text x=\"" + Num(panel.TitleAt.X) + "\" y=\"" +
           std::to_string(std::lround(panel.TitleAt.Y)) +
           "\" font-size=\"14\" font-weight=\"bold\">" +
           words.Title(panel.View) +
           "</text>\n<g stroke=\"#555\" stroke-width=\"1.5\" fill=\"none\">\n";
    for (const TPicOutline& path : panel.Outline) {
      svg += std::string(path.Closed ? "<polygon" : "<polyline") + " points=\"";
      for (const TPicXY& p : path.Points) svg += Xy(p) + " ";
      svg += "\"/>\n";
    }
    if (panel.BoxOnly)
      svg += "<rect x=\"" + Num(panel.BoxAt.X) + "\" y=\"" +
             Num(panel.BoxAt.Y) + "\" width=\"" + Num(panel.BoxWidth) +
             "\" height=\"" + Num(panel.BoxHeight) +
             "\" stroke-dasharray=\"6 4\"/>\n";
    svg += "</g>\n";
  }
}

// The parts kept grey, then each prefix's line through its parts, its
// steps, its first part's ring and its dots.
void SvgTracks(const TRenumberPicture& pic, std::string& svg) {
  for (const TPicPanel& panel : pic.Panels) {
    // The group is opened at the first kept dot, so a panel without kept parts gets no empty
    // group. Testing Kept on each dot means this loop doesn't rely on kept dots coming first.
    bool keptOpen = false;
    for (const TPicDot& d : panel.Dots) {
      if (!d.Kept) continue;
      if (!keptOpen)
        svg += "<g class=\"kept\" stroke=\"" + std::string(kKeptColour) +
               "\" stroke-width=\"1.2\" fill=\"white\">\n";
      keptOpen = true;
      svg += "<circle cx=\"" + Num(d.At.X) + "\" cy=\"" + Num(d.At.Y) +
             "\" r=\"" + Num(kPicDot) + "\"/>\n";
    }
    if (keptOpen) svg += "</g>\n";
    for (const TPicTrack& track : panel.Tracks) {
      const TPicStyle& style = pic.Styles[track.Style];
      svg += "<g class=\"prefix\" data-prefix=\"" + Xml(track.Prefix) + "\">\n";
      // A path needs two points, so a prefix with a single part on this panel gets its ring and
      // dot but no line or arrowheads.
      if (track.Dots.size() > 1) {
        svg += "<polyline fill=\"none\" stroke=\"" + style.Colour +
               "\" stroke-width=\"1.5\" stroke-opacity=\"0.75\"" +
               DashAttribute(style.Dash) + " points=\"";
        for (size_t i : track.Dots) svg += Xy(panel.Dots[i].At) + " ";
        svg += "\"/>\n";
        for (const TPicArrow& a : track.Arrows)
          svg += "<path class=\"step\" fill=\"" + style.Colour + "\" d=\"M" +
                 Xy(a.Tip) + " L" + Xy(a.Left) + " L" + Xy(a.Right) +
                 " Z\"/>\n";
      }
      // Dots come after the line so that they cover it: the white fill of a bottom part hides the
      // line beneath and makes the dot look open. The ring is unfilled and leaves the line
      // visible; with radius 7.5 and stroke 2 its inner edge is at 6.5, clear of the dot's outer
      // edge at 3.5 + 0.75 = 4.25.
      for (size_t i : track.Dots) {
        const TPicDot& d = panel.Dots[i];
        if (d.First)
          svg += "<circle class=\"first\" cx=\"" + Num(d.At.X) + "\" cy=\"" +
                 Num(d.At.Y) + "\" r=\"" + Num(kPicRing) +
                 "\" fill=\"none\" stroke=\"" + style.Colour +
                 "\" stroke-width=\"2\"/>\n";
        svg += "<circle cx=\"" + Num(d.At.X) + "\" cy=\"" + Num(d.At.Y) +
               "\" r=\"" + Num(kPicDot) + "\" stroke=\"" + style.Colour +
               "\" stroke-width=\"1.5\" fill=\"" +
               (d.Bottom ? std::string("white") : style.Colour) + "\"/>\n";
      }
      svg += "</g>\n";
    }
  }
}

// The new designators beside their dots, a leader where one is needed.
void SvgLabels(const TRenumberPicture& pic, std::string& svg) {
  svg += "<g class=\"labels\">\n";
  for (const TPicPanel& panel : pic.Panels)
    for (const TPicLabel& label : panel.Labels) {
      const TPicDot& d = panel.Dots[label.Dot];
      // A kept dot belongs to no track, so its Style is not looked up.
      const std::string colour =
          d.Kept ? kKeptColour : pic.Styles[d.Style].Colour;
      if (label.Leader)
        svg += "<line x1=\"" + Num(d.At.X) + "\" y1=\"" + Num(d.At.Y) +
               "\" x2=\"" + Num(label.LeaderTo.X) + "\" y2=\"" +
               Num(label.LeaderTo.Y) + "\" stroke=\"" + colour +
               "\" stroke-width=\"0.75\"/>\n";
      svg += "<text x=\"" + Num(label.At.X) + "\" y=\"" + Num(label.At.Y) +
             "\" fill=\"" + colour + "\"" +
             (label.Bold ? " font-weight=\"bold\"" : "") + ">" + Xml(d.New) +
             "</text>\n";
    }
  svg += "</g>\n";
}

void SvgLegend(const TRenumberPicture& pic, const TPictureWords& words,
               std::string& svg) {
  // The legend: one line per prefix, then what the marks mean.
  double ly = pic.BoardsBottom;
  // Rows are 22 px apart, and each text's baseline lies 4 px below its mark's centre, so that the
  // two look level. Three prefixes with kept parts make eight rows, the last at BoardsBottom +
  // 154. The picture's Height has to leave room for them, as nothing here enlarges it.
  for (const TPicLegendRow& row : pic.Legend) {
    const TPicStyle& style = pic.Styles[row.Style];
    svg += "<line x1=\"20\" y1=\"" + Num(ly) + "\" x2=\"50\" y2=\"" + Num(ly) +
           "\" stroke=\"" + style.Colour + "\" stroke-width=\"3\"" +
           DashAttribute(style.Dash) + "/>\n";
    svg += "<text x=\"58\" y=\"" + Num(ly + 4) + "\">" + Xml(row.Prefix) +
           " (" + std::to_string(row.Count) + ")</text>\n";
    ly += 22;
  }
  // The radii 3.5 and 7.5 in the legend are written out and equal kPicDot and kPicRing; a change
  // to those constants has to be repeated here.
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"3.5\" fill=\"#333\"/><text x=\"58\" y=\"" + Num(ly + 4) +
         "\">" + std::string(words.TopPart) + "</text>\n";
  ly += 22;
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"3.5\" fill=\"white\" stroke=\"#333\"/><text x=\"58\" y=\"" +
         Num(ly + 4) + "\">" + std::string(words.BottomPart) + "</text>\n";
  ly += 22;
  if (pic.AnyKept) {
    svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
           "\" r=\"3.5\" fill=\"white\" " + "stroke=\"" + kKeptColour +
           "\"/><text x=\"58\" y=\"" + Num(ly + 4) + "\">" +
           std::string(words.KeptPart) + "</text>\n";
    ly += 22;
  }
  svg += "<circle cx=\"35\" cy=\"" + Num(ly) +
         "\" r=\"7.5\" fill=\"none\" stroke=\"#333\" stroke-width=\"2\"/>"
         "<text x=\"58\" y=\"" +
         Num(ly + 4) + "\">" + std::string(words.Start) + "</text>\n";
  ly += 22;
  // The shaft ends at x = 40, inside the head that spans 32 to 45, so no gap shows between them
  // and the tip stays sharp.
  svg += "<path d=\"M45," + Num(ly) + " L32," + Num(ly - 4) + " L32," +
         Num(ly + 4) + " Z\" fill=\"#333\"/><line x1=\"20\" y1=\"" + Num(ly) +
         "\" x2=\"40\" y2=\"" + Num(ly) +
         "\" stroke=\"#333\" stroke-width=\"1.5\"/><text x=\"58\" y=\"" +
         Num(ly + 4) + "\">" + std::string(words.Way) + "</text>\n";
}

}  // namespace

std::string PictureSvg(const TRenumberPicture& pic,
                       const TPictureWords& words) {
  // The viewBox equals the size in pixels, so one unit of the model is one pixel. The font size is
  // inherited by labels and legend and must agree with kPicFont, the label height of the model.
  // The white rectangle comes first, as an SVG has no background of its own.
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      Num(pic.Width) + "\" height=\"" + Num(pic.Height) + "\" viewBox=\"0 0 " +
      Num(pic.Width) + " " + Num(pic.Height) +
      "\" font-family=\"sans-serif\" font-size=\"11\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

  SvgOutlines(pic, words, svg);
  SvgTracks(pic, svg);
  SvgLabels(pic, svg);
  SvgLegend(pic, words, svg);
  svg += "</svg>\n";
  return svg;
}

}  // namespace korvane
