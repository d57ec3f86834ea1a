#include "PicturePainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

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

QString PanelTitleRu(TPanelView view) {
  switch (view) {
    case TPanelView::Top:
      return QStringLiteral("Верхняя сторона");
    case TPanelView::BottomFromAbove:
      return QStringLiteral("Нижняя сторона, вид сверху");
    case TPanelView::BottomFromBelow:
      break;
  }
  return QStringLiteral("Нижняя сторона, вид снизу");
}

QColor StyleColour(const TRenumberPicture& pic, size_t style) {
  return style < pic.Styles.size()
             ? QColor(QString::fromLatin1(pic.Styles[style].Colour.c_str()))
             : QColor(Qt::black);
}

void PaintRenumberPicture(QPainter& p, const TRenumberPicture& pic,
                          const QRectF& visible) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF near = visible.adjusted(-60, -20, 60, 20);
  QFont title = p.font();
  title.setPixelSize(14);
  title.setBold(true);
  QFont normal = p.font();
  normal.setPixelSize(static_cast<int>(kPicFont));
  normal.setBold(false);
  QFont bold = normal;
  bold.setBold(true);
  const QColor kept(QString::fromLatin1(kKeptColour));

  for (const TPicPanel& panel : pic.Panels) {
    p.setFont(title);
    p.setPen(Qt::black);
    p.drawText(Pt(panel.TitleAt), PanelTitleRu(panel.View));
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

    p.setPen(QPen(kept, 1.2));
    p.setBrush(Qt::white);
    for (const TPicDot& d : panel.Dots)
      if (d.Kept && near.contains(Pt(d.At)))
        p.drawEllipse(Pt(d.At), kPicDot, kPicDot);

    for (const TPicTrack& track : panel.Tracks) {
      const TPicStyle& style = pic.Styles[track.Style];
      const QColor colour = StyleColour(pic, track.Style);
      if (track.Dots.size() > 1) {
        QPolygonF line;
        for (size_t i : track.Dots) line << Pt(panel.Dots[i].At);
        p.setPen(StylePen(style, 1.5, 0.75));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (const TPicArrow& a : track.Arrows)
          if (near.contains(Pt(a.Tip)))
            p.drawPolygon(QPolygonF({Pt(a.Tip), Pt(a.Left), Pt(a.Right)}));
      }
      for (size_t i : track.Dots) {
        const TPicDot& d = panel.Dots[i];
        if (!near.contains(Pt(d.At))) continue;
        if (d.First) {
          p.setPen(QPen(colour, 2));
          p.setBrush(Qt::NoBrush);
          p.drawEllipse(Pt(d.At), kPicRing, kPicRing);
        }
        p.setPen(QPen(colour, 1.5));
        p.setBrush(d.Bottom ? QColor(Qt::white) : colour);
        p.drawEllipse(Pt(d.At), kPicDot, kPicDot);
      }
    }

    for (const TPicLabel& l : panel.Labels) {
      const TPicDot& d = panel.Dots[l.Dot];
      if (!near.contains(Pt(l.At)) && !near.contains(Pt(d.At))) continue;
      const QColor colour = d.Kept ? kept : StyleColour(pic, d.Style);
      if (l.Leader) {
        p.setPen(QPen(colour, 0.75));
        p.drawLine(Pt(d.At), Pt(l.LeaderTo));
      }
      p.setPen(colour);
      p.setFont(l.Bold ? bold : normal);
      p.drawText(Pt(l.At), QString::fromStdString(d.New));
    }
  }
  p.restore();
}
