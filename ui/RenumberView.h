// The renumbering picture in a widget: the panels side by side or one
// above the other, zoomed and panned, with a tooltip at each dot.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "renumber/PictureModel.h"

class QTimer;
class TBackground;

// The picture, zoomed with the wheel and panned by dragging; a dot's
// tooltip tells its designator before and after. A big picture is drawn
// into an image on a thread of its own and kept: zooming and panning move
// the image drawn, and it is drawn again once the view settles.
class TRenumberView : public QWidget {
  Q_OBJECT
 public:
  explicit TRenumberView(QWidget* parent = nullptr);

  // A new picture keeps the zoom and place unless `fit`.
  void SetPicture(korvane::TRenumberPicture picture, bool fit);
  // The same picture laid out at another scale: what is under the place
  // last zoomed at (else the middle of the view) stays there at the same
  // size on the screen.
  void SetPictureRescaled(korvane::TRenumberPicture picture);
  // Called after the wheel has changed the zoom.
  std::function<void()> OnZoomed;
  const korvane::TRenumberPicture& Picture() const { return FPicture; }
  // The whole board in the view.
  void FitToWindow();
  double Zoom() const { return FZoom; }
  // The zoom at which `picture` would fill the view.
  double FitZoomOf(const korvane::TRenumberPicture& picture) const;
  // The same for a view of `size`.
  static double FitZoomFor(const korvane::TRenumberPicture& picture,
                           const QSizeF& size);
  // Where a point of panel `panel` of the picture is in the view.
  QPointF ToView(const QPointF& picture, size_t panel = 0) const;
  QPointF ToPicture(const QPointF& view) const;
  // Whether the panels stand one above the other, as they do in a view
  // taller than the picture is wide.
  bool Stacked() const { return FStacked; }
  // The tooltip of the dot nearest `view` within a few pixels; empty when
  // none is.
  QString DotTip(const QPointF& view) const;
  // Pictures of at least this many dots are drawn apart and kept.
  static constexpr size_t kKeptFrom = 2000;
  // Whether the image shown is the picture as the view now shows it.
  bool Drawn() const;
  // Until the image is drawn (for tests, and a grab of the view).
  void WaitDrawn();

 protected:
  void paintEvent(QPaintEvent*) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;

 private:
  // The panels side by side or one above the other, whichever shows them
  // larger in the view; the size of what is shown.
  void Arrange();
  QPointF Offset(size_t panel) const;
  QSizeF Extent() const;
  static QSizeF ExtentOf(const korvane::TRenumberPicture& picture,
                         bool stacked);

  size_t DotCount() const;
  // The image of the picture as the view now shows it, asked of the
  // worker.
  void DrawApart();
  void Moved();

  korvane::TRenumberPicture FPicture;
  std::shared_ptr<const korvane::TRenumberPicture> FShared;
  // The kept image, and the zoom and place it was drawn at.
  QImage FImage;
  double FImageZoom = 0;
  QPointF FImageOrigin;
  bool FImageCurrent = false;
  TBackground* FDrawer;
  QTimer* FSettle;
  bool FStacked = false;
  double FZoom = 1;
  QPointF FOrigin;  // the picture point at the view's top-left corner
  QPoint FDragFrom;
  std::optional<QPointF> FZoomedAt;
  bool FDragging = false, FFitted = true;
};
