/*
 * Shows a picture through two values, FZoom and FOrigin, which painting, tooltips and the mouse
 * all share. Changes of the view end in Moved, which repaints and, for a picture of kKeptFrom dots
 * or more, restarts the timer that leads to DrawApart. Smaller pictures are painted directly in
 * paintEvent; for big ones it shifts and stretches the last finished image until the next arrives.
 * While FFitted holds, a resize or a new picture fits the view again; zooming or dragging ends
 * that.
 */
#include "RenumberView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Background.h"
#include "PicturePainter.h"
#include "TextCodec.h"
#include "texts/Window.h"

using namespace korvane;
using korvane::texts::T;

TRenumberView::TRenumberView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(false);
  setMinimumSize(320, 240);
  setCursor(Qt::OpenHandCursor);
  // Holds because paintEvent fills the whole widget white first; without that fill, old pixels
  // could remain.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FDrawer = new TBackground(this);
  FSettle = new QTimer(this);
  FSettle->setSingleShot(true);
  connect(FSettle, &QTimer::timeout, this, [this] { DrawApart(); });
}

void TRenumberView::SetPicture(TRenumberPicture picture, bool fit) {
  FPicture = std::move(picture);
  // Dropping the shared copy makes the next DrawApart take a new one, and makes results still on
  // their way for the old picture fail the check there.
  FShared.reset();
  FImageCurrent = false;
  if (fit || FFitted)
    FitToWindow();
  else
    Moved();
  if (DotCount() >= kKeptFrom) DrawApart();
}

size_t TRenumberView::DotCount() const {
  size_t n = 0;
  for (const TPicPanel& panel : FPicture.Panels) n += panel.Dots.size();
  return n;
}

// Zoom and origin can be compared exactly, as the image keeps copies of the very values it was
// drawn with.
bool TRenumberView::Drawn() const {
  return DotCount() < kKeptFrom ||
         (FImageCurrent && FImageZoom == FZoom && FImageOrigin == FOrigin &&
          FImage.size() == size() * devicePixelRatio());
}

void TRenumberView::WaitDrawn() {
  if (Drawn()) return;
  FSettle->stop();
  DrawApart();
  FDrawer->Wait();
}

void TRenumberView::Moved() {
  update();
  // Starting a running timer restarts it, so a run of wheel steps or drag moves leads to one
  // drawing, 120 ms after the last.
  if (DotCount() >= kKeptFrom) FSettle->start(120);
}

void TRenumberView::DrawApart() {
  // One constant copy serves all drawings of the same picture, so FPicture can be replaced while a
  // drawing is under way.
  if (!FShared) FShared = std::make_shared<const TRenumberPicture>(FPicture);
  std::vector<QPointF> offsets;
  for (size_t n = 0; n < FPicture.Panels.size(); ++n)
    offsets.push_back(Offset(n));
  // The view's state is copied here, so the drawing job reads no members; only the function it
  // returns touches the widget.
  const double ratio = devicePixelRatio(), zoom = FZoom;
  const QPointF origin = FOrigin;
  const QSize size = this->size();
  const QFont font = this->font();
  FDrawer->Ask([=, picture = FShared]() -> TBackground::TResult {
    // The image is sized in device pixels but painted in widget units: a view of 800 x 600 at
    // ratio 2 gets 1600 x 1200 pixels.
    auto image = std::make_shared<QImage>(size * ratio, QImage::Format_RGB32);
    image->setDevicePixelRatio(ratio);
    image->fill(Qt::white);
    QPainter p(image.get());
    p.setFont(font);
    p.scale(zoom, zoom);
    p.translate(-origin);
    PaintRenumberPicture(
        p, *picture,
        QRectF(origin, origin + QPointF(size.width(), size.height()) / zoom),
        offsets);
    p.end();
    return [this, image, zoom, origin, picture] {
      // The job holds its picture, so the address can't be reused and comparing pointers is
      // enough. An image of the same picture at an older zoom is still taken, since paintEvent can
      // stretch it.
      if (picture != FShared) return;  // a picture since
      FImage = std::move(*image);
      FImageZoom = zoom;
      FImageOrigin = origin;
      FImageCurrent = true;
      update();
    };
  });
}

// Side by side needs no offset, as the model's coordinates already place the panels so. Stacked, a
// second panel with Left 500 under a first with Bottom 300 moves by (-500, 300).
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
  return FitZoomFor(pic, size());
}

// Tries both arrangements and keeps the larger zoom. Two panels of 500 x 300 in a view of 800 x
// 600 give 0.8 side by side and 1 stacked, so 1. The floor of 1.0 avoids dividing by zero for an
// empty picture.
double TRenumberView::FitZoomFor(const TRenumberPicture& pic,
                                 const QSizeF& size) {
  double best = 0;
  for (bool stacked : {false, true}) {
    if (stacked && pic.Panels.size() < 2) break;
    const QSizeF e = ExtentOf(pic, stacked);
    best = std::max(best, std::min(size.width() / std::max(e.width(), 1.0),
                                   size.height() / std::max(e.height(), 1.0)));
  }
  return best;
}

// Called only when fitting, so the panels don't change places while the user zooms or drags. A tie
// leaves them side by side.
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
  // The last panel that starts at or before the point wins; a point before all of them counts as
  // the first's.
  for (size_t i = 0; i < FPicture.Panels.size(); ++i) {
    const QPointF local = q - Offset(i);
    if (FStacked ? local.y() >= 0 : local.x() >= FPicture.Panels[i].Left) n = i;
  }
  const double k = picture.Panels[n].Scale / FPicture.Panels[n].Scale;
  // Title and margin keep their size at any scale, so only the distance from this corner is
  // multiplied. With Scale going from 2 to 3, k is 1.5: a point 10 from the corner moves to 15 and
  // the zoom is divided by 1.5, which leaves its size on the screen unchanged.
  auto anchor = [](const TRenumberPicture& pic, size_t i) {
    return QPointF(pic.Panels[i].Left + pic.Margin, kPicTitle + pic.Margin);
  };
  const QPointF local = q - Offset(n);
  const QPointF moved = (local - anchor(FPicture, n)) * k + anchor(picture, n);
  // `moved` needs the old picture and is worked out before this; the Offset below needs the new
  // one, and the origin needs the new zoom.
  FPicture = std::move(picture);
  FZoom /= k;
  FOrigin = moved + Offset(n) - centre / FZoom;
  FShared.reset();
  FImageCurrent = false;
  Moved();
  if (DotCount() >= kKeptFrom) DrawApart();
}

void TRenumberView::FitToWindow() {
  Arrange();
  const QSizeF e = Extent();
  const double w = std::max(e.width(), 1.0), h = std::max(e.height(), 1.0);
  FZoom = std::min(width() / w, height() / h);
  // The panels in the middle of the view.
  FOrigin = {w / 2 - width() / FZoom / 2, h / 2 - height() / FZoom / 2};
  FFitted = true;
  Moved();
}

QPointF TRenumberView::ToView(const QPointF& p, size_t panel) const {
  return (p + Offset(panel) - FOrigin) * FZoom;
}

// Undoes zoom and origin but not a panel's Offset, which the caller subtracts when it needs the
// panel's own coordinates.
QPointF TRenumberView::ToPicture(const QPointF& v) const {
  return v / FZoom + FOrigin;
}

QString TRenumberView::DotTip(const QPointF& view) const {
  const TPicDot* best = nullptr;
  double bestDistance = 7;  // view pixels
  for (size_t n = 0; n < FPicture.Panels.size(); ++n)
    for (const TPicDot& d : FPicture.Panels[n].Dots) {
      // Measured in the view, so the reach is 7 pixels at any zoom.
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
  if (DotCount() >= kKeptFrom) {
    // The kept image where the view has moved it since it was drawn.
    if (FImage.isNull()) return;
    // An image drawn at zoom 1 and shown at 1.25 is stretched by 1.25 and placed where its origin
    // now lies; parts it doesn't cover stay white.
    const double k = FZoom / FImageZoom;
    const QPointF at = (FImageOrigin - FOrigin) * FZoom;
    p.setRenderHint(QPainter::SmoothPixmapTransform, k != 1);
    p.drawImage(QRectF(at, QSizeF(FImage.deviceIndependentSize()) * k), FImage);
    return;
  }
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
  // A usual wheel notch is 120, so one notch zooms by 1.25 and two by about 1.56.
  const double steps = e->angleDelta().y() / 120.0;
  FZoom = std::clamp(FZoom * std::pow(1.25, steps), 0.02, 40.0);
  // Uses the zoom after clamping, so the point under the cursor also holds at the limits.
  FOrigin = before - at / FZoom;
  FZoomedAt = at;
  FFitted = false;
  Moved();
  e->accept();
  // Called last, with zoom, origin and FZoomedAt already set, so the handler can hand in a
  // rescaled picture.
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
  // The origin moves against the mouse: 30 pixels to the right at zoom 2 takes 15 off its x.
  FOrigin -= QPointF(now - FDragFrom) / FZoom;
  FDragFrom = now;
  // After a drag the place last zoomed at no longer counts, and a rescaled picture is held at the
  // middle of the view.
  FZoomedAt.reset();
  FFitted = false;
  Moved();
}

void TRenumberView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  FDragging = false;
  setCursor(Qt::OpenHandCursor);
}

void TRenumberView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (FFitted)
    FitToWindow();
  else
    Moved();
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
