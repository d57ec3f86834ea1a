#include "RenumberView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "PicturePainter.h"
#include "TextCodec.h"
#include "texts/Window.h"

using namespace korvane;
using korvane::texts::T;

TRenumberView::TRenumberView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(false);
  setMinimumSize(320, 240);
  setCursor(Qt::OpenHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TRenumberView::SetPicture(TRenumberPicture picture, bool fit) {
  FPicture = std::move(picture);
  if (fit || FFitted)
    FitToWindow();
  else
    update();
}

QPointF TRenumberView::Offset(size_t panel) const {
  if (!FStacked || panel >= FPicture.Panels.size()) return {};
  // Each strip below the ones before it.
  double y = 0;
  for (size_t i = 0; i < panel; ++i) y += FPicture.Panels[i].Bottom;
  return {-FPicture.Panels[panel].Left, y};
}

QSizeF TRenumberView::ExtentOf(const TRenumberPicture& pic, bool stacked) {
  if (!stacked) return {pic.Width, pic.BoardsBottom};
  double w = 0, h = 0;
  for (const TPicPanel& panel : pic.Panels) {
    w = std::max(w, panel.Width);
    h += panel.Bottom;
  }
  return {w, h};
}

QSizeF TRenumberView::Extent() const { return ExtentOf(FPicture, FStacked); }

double TRenumberView::FitZoomOf(const TRenumberPicture& pic) const {
  double best = 0;
  for (bool stacked : {false, true}) {
    if (stacked && pic.Panels.size() < 2) break;
    const QSizeF e = ExtentOf(pic, stacked);
    best = std::max(best, std::min(width() / std::max(e.width(), 1.0),
                                   height() / std::max(e.height(), 1.0)));
  }
  return best;
}

void TRenumberView::Arrange() {
  auto zoom = [this](bool stacked) {
    const QSizeF e = ExtentOf(FPicture, stacked);
    return std::min(width() / std::max(e.width(), 1.0),
                    height() / std::max(e.height(), 1.0));
  };
  FStacked = FPicture.Panels.size() > 1 && zoom(true) > zoom(false);
}

void TRenumberView::SetPictureRescaled(TRenumberPicture picture) {
  if (FPicture.Panels.empty() ||
      picture.Panels.size() != FPicture.Panels.size())
    return SetPicture(std::move(picture), true);
  const QPointF centre =
      FZoomedAt.value_or(QPointF(width() / 2.0, height() / 2.0));
  const QPointF q = ToPicture(centre);
  // The panel under it.
  size_t n = 0;
  for (size_t i = 0; i < FPicture.Panels.size(); ++i) {
    const QPointF local = q - Offset(i);
    if (FStacked ? local.y() >= 0 : local.x() >= FPicture.Panels[i].Left) n = i;
  }
  const double k = picture.Panels[n].Scale / FPicture.Panels[n].Scale;
  auto anchor = [](const TRenumberPicture& pic, size_t i) {
    return QPointF(pic.Panels[i].Left + pic.Margin, kPicTitle + pic.Margin);
  };
  const QPointF local = q - Offset(n);
  const QPointF moved = (local - anchor(FPicture, n)) * k + anchor(picture, n);
  FPicture = std::move(picture);
  FZoom /= k;
  FOrigin = moved + Offset(n) - centre / FZoom;
  update();
}

void TRenumberView::FitToWindow() {
  Arrange();
  const QSizeF e = Extent();
  const double w = std::max(e.width(), 1.0), h = std::max(e.height(), 1.0);
  FZoom = std::min(width() / w, height() / h);
  // The panels in the middle of the view.
  FOrigin = {w / 2 - width() / FZoom / 2, h / 2 - height() / FZoom / 2};
  FFitted = true;
  update();
}

QPointF TRenumberView::ToView(const QPointF& p, size_t panel) const {
  return (p + Offset(panel) - FOrigin) * FZoom;
}

QPointF TRenumberView::ToPicture(const QPointF& v) const {
  return v / FZoom + FOrigin;
}

QString TRenumberView::DotTip(const QPointF& view) const {
  const TPicDot* best = nullptr;
  double bestDistance = 7;  // view pixels
  for (size_t n = 0; n < FPicture.Panels.size(); ++n)
    for (const TPicDot& d : FPicture.Panels[n].Dots) {
      const QPointF at = ToView({d.At.X, d.At.Y}, n);
      const double distance = std::hypot(at.x() - view.x(), at.y() - view.y());
      if (distance < bestDistance) {
        bestDistance = distance;
        best = &d;
      }
    }
  if (!best) return {};
  const QString old = QString::fromStdString(best->Old);
  if (best->Kept) return old + TextCodec::Word(T::WinPointKept);
  if (best->Old == best->New) return old + TextCodec::Word(T::WinPointSame);
  return old + QStringLiteral(" → ") + QString::fromStdString(best->New);
}

void TRenumberView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.scale(FZoom, FZoom);
  p.translate(-FOrigin);
  std::vector<QPointF> offsets;
  for (size_t n = 0; n < FPicture.Panels.size(); ++n)
    offsets.push_back(Offset(n));
  PaintRenumberPicture(
      p, FPicture,
      QRectF(ToPicture(QPointF(0, 0)), ToPicture(QPointF(width(), height()))),
      offsets);
}

void TRenumberView::wheelEvent(QWheelEvent* e) {
  // The point under the cursor stays where it is.
  const QPointF at = e->position();
  const QPointF before = ToPicture(at);
  const double steps = e->angleDelta().y() / 120.0;
  FZoom = std::clamp(FZoom * std::pow(1.25, steps), 0.02, 40.0);
  FOrigin = before - at / FZoom;
  FZoomedAt = at;
  FFitted = false;
  update();
  e->accept();
  if (OnZoomed) OnZoomed();
}

void TRenumberView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  FDragging = true;
  FDragFrom = e->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
}

void TRenumberView::mouseMoveEvent(QMouseEvent* e) {
  if (!FDragging) return QWidget::mouseMoveEvent(e);
  const QPoint now = e->position().toPoint();
  FOrigin -= QPointF(now - FDragFrom) / FZoom;
  FDragFrom = now;
  FZoomedAt.reset();
  FFitted = false;
  update();
}

void TRenumberView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  FDragging = false;
  setCursor(Qt::OpenHandCursor);
}

void TRenumberView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (FFitted) FitToWindow();
}

bool TRenumberView::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const QString tip = DotTip(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this);
    return true;
  }
  return QWidget::event(e);
}
