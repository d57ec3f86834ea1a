#include "PicturePainter.h"

#include "renumber/RenumberPicture.h"
#include "texts/Say.h"
#include "texts/Window.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

using namespace korvane;

namespace {

QPointF Pt(const TPicXY& p) { return {p.X, p.Y}; }

QPen StylePen(const TPicStyle& style, double width, double opacity) {
  QColor c(QString::fromLatin1(style.Colour.c_str()));
  c.setAlphaF(static_cast<float>(opacity));
  QPen pen(c, width);
  if (!style.Dash.empty()) {
    // Qt counts dashes in pen widths, the model in pixels.
    QVector<qreal> dash;
    for (double d : style.Dash) dash << d / width;
    pen.setDashPattern(dash);
  }
  pen.setCapStyle(Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

}  // namespace

QString PanelTitle(TPanelView view) {
  return QString::fromUtf8(
      korvane::texts::PictureWords(korvane::texts::WindowLanguage())
          .Title(view));
}

QFont PanelTitleFont(const QFont& base) {
  QFont title = base;
  title.setPixelSize(14);
  title.setBold(true);
  return title;
}

QStringList TitleLines(const QString& title, const QFontMetricsF& metrics,
                       double width) {
  if (metrics.horizontalAdvance(title) <= width) return {title};
  // After the comma where the words before it fit, else the break that
  // keeps most on the first line.
  if (const qsizetype comma = title.indexOf(QStringLiteral(", "));
      comma > 0 && metrics.horizontalAdvance(title.left(comma + 1)) <= width)
    return {title.left(comma + 1),
            metrics.elidedText(title.mid(comma + 2), Qt::ElideRight, width)};
  for (qsizetype at = title.lastIndexOf(' '); at > 0;
       at = title.lastIndexOf(' ', at - 1)) {
    const QString first = title.left(at);
    if (metrics.horizontalAdvance(first) <= width)
      return {first,
              metrics.elidedText(title.mid(at + 1), Qt::ElideRight, width)};
  }
  const qsizetype blank = title.indexOf(' ');
  if (blank < 0) return {metrics.elidedText(title, Qt::ElideRight, width)};
  return {metrics.elidedText(title.left(blank), Qt::ElideRight, width),
          metrics.elidedText(title.mid(blank + 1), Qt::ElideRight, width)};
}

QColor StyleColour(const TRenumberPicture& pic, size_t style) {
  return style < pic.Styles.size()
             ? QColor(QString::fromLatin1(pic.Styles[style].Colour.c_str()))
             : QColor(Qt::black);
}

namespace {

// What every panel is painted with: its fonts, the grey of the parts kept,
// and what this zoom can make out.
struct TPaintKit {
  QFont Title, Normal, Bold;
  QColor Kept;
  double Zoom = 1;
  bool Labels = true, Arrows = true;
};
constexpr int kManySteps = 2000;

// The panel's title, on two lines where a small panel's would run into its
// neighbour (there is room for them above the board), and the board's
// outline, or its box.
void PaintFrame(QPainter& p, const TPicPanel& panel, const TPaintKit& kit) {
  p.setFont(kit.Title);
  p.setPen(Qt::black);
  const QFontMetricsF metrics(kit.Title);
  const QStringList lines =
      TitleLines(PanelTitle(panel.View), metrics,
                 std::max(panel.Width - (panel.TitleAt.X - panel.Left), 20.0));
  for (qsizetype i = 0; i < lines.size(); ++i)
    p.drawText(Pt(panel.TitleAt) + QPointF(0, double(i) * metrics.height()),
               lines[i]);
  QPen outline(QColor(0x55, 0x55, 0x55), 1.5);
  p.setBrush(Qt::NoBrush);
  for (const TPicOutline& path : panel.Outline) {
    QPolygonF poly;
    for (const TPicXY& pt : path.Points) poly << Pt(pt);
    p.setPen(outline);
    if (path.Closed)
      p.drawPolygon(poly);
    else
      p.drawPolyline(poly);
  }
  if (panel.BoxOnly) {
    outline.setDashPattern({6 / 1.5, 4 / 1.5});
    p.setPen(outline);
    p.drawRect(
        QRectF(Pt(panel.BoxAt), QSizeF(panel.BoxWidth, panel.BoxHeight)));
  }
}

// A prefix's steps in view: step by step rather than as one polyline (a
// long path that crosses itself many times is slow to stroke as one
// translucent shape), and its arrowheads.
void PaintSteps(QPainter& p, const TRenumberPicture& pic,
                const TPicPanel& panel, const TPicTrack& track,
                const QRectF& inView, const TPaintKit& kit) {
  const TPicStyle& style = pic.Styles[track.Style];
  const QColor colour = StyleColour(pic, track.Style);
  // Arrowheads among thousands of steps are too many to make out.
  const bool trackArrows = kit.Arrows && track.Arrows.size() <= kManySteps;
  QVector<QLineF> steps;
  steps.reserve(static_cast<int>(track.Dots.size()));
  for (size_t i = 1; i < track.Dots.size(); ++i) {
    const QLineF step(Pt(panel.Dots[track.Dots[i - 1]].At),
                      Pt(panel.Dots[track.Dots[i]].At));
    // A level or upright step has an empty box; widened, it counts.
    if (inView.intersects(
            QRectF(step.p1(), step.p2()).normalized().adjusted(-1, -1, 1, 1)))
      steps << step;
  }
  p.setBrush(Qt::NoBrush);
  // Thousands of steps in view (far out, or a board of thousands of parts
  // shown whole) are drawn the plain way.
  if (kit.Zoom >= 0.5 && steps.size() <= kManySteps) {
    p.setPen(StylePen(style, 1.5, 0.75));
    p.drawLines(steps);
  } else {
    // Far out, thousands of steps may cross the view: one plain pixel wide
    // in the colour as it shows on white, which Qt draws many times faster
    // and looks the same at this size.
    QColor c = colour;
    c.setRgbF(c.redF() * 0.75f + 0.25f, c.greenF() * 0.75f + 0.25f,
              c.blueF() * 0.75f + 0.25f);
    QPen thin(c, 0);
    thin.setCosmetic(true);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(thin);
    p.drawLines(steps);
    p.setRenderHint(QPainter::Antialiasing);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (const TPicArrow& a : track.Arrows)
    if (trackArrows && inView.contains(Pt(a.Tip)))
      p.drawPolygon(QPolygonF({Pt(a.Tip), Pt(a.Left), Pt(a.Right)}));
}

// The parts kept, grey, then each prefix's steps, its first part's ring
// and its dots.
// A dot of radius `r` in `fill` with a rim `rim` wide in `edge`, as the
// stroked circle would draw it, from filled discs: a board's thousands of
// stroked circles cost the stroker many times what their fills cost.
void Dot(QPainter& p, const QPointF& at, double r, const QColor& edge,
         double rim, const QColor& fill) {
  p.setBrush(edge);
  p.drawEllipse(at, r + rim / 2, r + rim / 2);
  if (fill == edge) return;
  p.setBrush(fill);
  p.drawEllipse(at, r - rim / 2, r - rim / 2);
}

void PaintTracks(QPainter& p, const TRenumberPicture& pic,
                 const TPicPanel& panel, const QRectF& inView,
                 const TPaintKit& kit) {
  p.setPen(Qt::NoPen);
  for (const TPicDot& d : panel.Dots)
    if (d.Kept && inView.contains(Pt(d.At)))
      Dot(p, Pt(d.At), kPicDot, kit.Kept, 1.2, Qt::white);
  for (const TPicTrack& track : panel.Tracks) {
    const QColor colour = StyleColour(pic, track.Style);
    if (track.Dots.size() > 1) PaintSteps(p, pic, panel, track, inView, kit);
    p.setPen(Qt::NoPen);
    for (size_t i : track.Dots) {
      const TPicDot& d = panel.Dots[i];
      if (!inView.contains(Pt(d.At))) continue;
      if (d.First) {
        p.setPen(QPen(colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(Pt(d.At), kPicRing, kPicRing);
        p.setPen(Qt::NoPen);
      }
      Dot(p, Pt(d.At), kPicDot, colour, 1.5,
          d.Bottom ? QColor(Qt::white) : colour);
    }
  }
}

// The new designators in view, a leader where one is laid.
void PaintLabels(QPainter& p, const TRenumberPicture& pic,
                 const TPicPanel& panel, const QRectF& inView,
                 const TPaintKit& kit) {
  if (!kit.Labels) return;
  for (const TPicLabel& l : panel.Labels) {
    const TPicDot& d = panel.Dots[l.Dot];
    if (!inView.contains(Pt(l.At)) && !inView.contains(Pt(d.At))) continue;
    const QColor colour = d.Kept ? kit.Kept : StyleColour(pic, d.Style);
    if (l.Leader) {
      p.setPen(QPen(colour, 0.75));
      p.drawLine(Pt(d.At), Pt(l.LeaderTo));
    }
    p.setPen(colour);
    p.setFont(l.Bold ? kit.Bold : kit.Normal);
    p.drawText(Pt(l.At), QString::fromStdString(d.New));
  }
}

}  // namespace

void PaintRenumberPicture(QPainter& p, const TRenumberPicture& pic,
                          const QRectF& visible,
                          const std::vector<QPointF>& offsets) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  TPaintKit kit;
  kit.Title = PanelTitleFont(p.font());
  kit.Normal = p.font();
  kit.Normal.setPixelSize(static_cast<int>(kPicFont));
  kit.Normal.setBold(false);
  kit.Bold = kit.Normal;
  kit.Bold.setBold(true);
  kit.Kept = QColor(QString::fromLatin1(kKeptColour));
  // What can't be made out at this zoom isn't drawn: labels below a few
  // pixels' height, arrowheads below a couple of pixels.
  kit.Zoom = std::abs(p.worldTransform().m11());
  kit.Labels = kit.Zoom * kPicFont >= 5;
  kit.Arrows = kit.Zoom * 7 >= 2.5;
  for (size_t n = 0; n < pic.Panels.size(); ++n) {
    const TPicPanel& panel = pic.Panels[n];
    const QPointF offset = n < offsets.size() ? offsets[n] : QPointF();
    p.save();
    p.translate(offset);
    const QRectF inView =
        visible.translated(-offset).adjusted(-60, -20, 60, 20);
    PaintFrame(p, panel, kit);
    PaintTracks(p, pic, panel, inView, kit);
    PaintLabels(p, pic, panel, inView, kit);
    p.restore();
  }
  p.restore();
}
