// The main window's layout: its controls at their places, tied to the
// window's edges as it grows, and the two grid classes.
#include "UfrmMain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolTip>

#include "AppSetup.h"
#include "Colours.h"
#include "Error.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "Version.h"
#include "files/Settings.h"

using namespace korvane;
using namespace korvane::texts;

namespace {

// Has to stay UTF-8, as the © takes two bytes and BuildLayout decodes the line with fromUtf8.
const char kCreditLine[] = "© Korvane";

// The kinds of control the window is made of; each is placed by the table
// of PlaceAtFirstSize.
QLabel* Label(QWidget* parent, const char* text) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  // A glyph may reach left of where its text starts (Tahoma's Cyrillic I,
  // U+0418, does): room for it inside the label, which would cut it.
  l->setContentsMargins(2, 0, 0, 0);
  return l;
}

QLineEdit* Edit(QWidget* parent) { return new QLineEdit(parent); }

QToolButton* Speed(QWidget* parent, const QPixmap& picture, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setIcon(QIcon(picture));
  b->setIconSize({16, 16});
  b->setToolTip(QString::fromUtf8(hint));
  // Reached by Tab (and pressed by Space), but a click leaves the focus
  // where it was, in the grid the button works on.
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

QPushButton* Button(QWidget* parent, const char* text, const QIcon& icon) {
  auto* b = new QPushButton(QString::fromUtf8(text), parent);
  b->setIcon(icon);
  b->setAutoDefault(true);  // Enter presses the button that has the focus
  return b;
}

// A label in the platform's highlight blue, darkened where it would be hard
// to read on the window's background.
void Accent(QLabel* label, const QColor& accent) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, accent);
  label->setPalette(p);
}

}  // namespace

// ---------------------------------------------------------------- TDrawGrid

void TDrawGrid::AdjustColWidths() {
  // Setting a width here leads back through ColWidthsChanged, so FAdjusting stops the method from
  // entering itself. A hidden grid is left alone; ShowingChanged does the fit once it is visible.
  if (FAdjusting || !isVisible()) return;
  FAdjusting = true;
  // Lowers the flag on every way out, an exception included. A flag left up would end all later
  // fitting of the columns.
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{FAdjusting};
  // Two pixels of the client width stay outside the columns. With a client width of 175 and a
  // first column of 80, the second becomes 175 - 2 - 80 = 93. When the sum already fits, no width
  // is set.
  if (ColWidths(0) + ColWidths(1) != ClientWidth() - 2)
    SetColWidths(1, ClientWidth() - 2 - ColWidths(0));
}

bool TDrawGrid::SelectCell(int ACol, int ARow) {
  SetSelectionCells({ACol, ARow}, {ACol, ARow});
  Repaint();
  // The selection has moved and been painted by now. The base class gives the answer, and a
  // refusal doesn't bring the old selection back here.
  return TCustomDrawGrid::SelectCell(ACol, ARow);
}

void TDrawGrid::ColWidthsChanged() {
  // When the first column changes width, the second is refitted before the base class hears of the
  // change. While AdjustColWidths is itself setting a width, the call only passes on.
  if (!FAdjusting) AdjustColWidths();
  TCustomDrawGrid::ColWidthsChanged();
}

void TDrawGrid::Resize() {
  // The base class goes first, so that the fit that follows reads ClientWidth after it has dealt
  // with the new size.
  TCustomDrawGrid::Resize();
  AdjustColWidths();
}

void TDrawGrid::ShowingChanged() {
  TCustomDrawGrid::ShowingChanged();
  // Called for hiding as well as showing. Fits asked for while the grid was hidden were skipped,
  // so this one makes up for them.
  if (isVisible()) AdjustColWidths();
}

// ---------------------------------------------------------------- TGroupBox

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  // Half the font's height puts the top line through the middle of the caption: with a height of
  // 13 the line is at y = 6, and the caption spans 0 to 12.
  const int top = fm.height() / 2;
  const QRect frame = rect().adjusted(0, top, -1, -1);
  // An etched frame: a shadow line, and a light one beside it.
  p.setPen(palette().color(QPalette::Mid));
  // A one-pixel pen draws a rectangle one pixel wider and higher than its size. In a box 393 by 45
  // with top = 6, the dark line runs over x 0 to 391 and y 6 to 43, the light one over x 1 to 392
  // and y 7 to 44, so both stay inside the widget.
  p.drawRect(frame.adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(frame.adjusted(1, 1, 0, 0));
  const QString caption = title();
  const QRect text(8, 0, fm.horizontalAdvance(caption), fm.height());
  // Must come after the frame: the fill wipes out the piece of the top line behind the caption.
  // The gap is exactly as wide as the title, so the spaces at the title's ends are what keep the
  // line off the letters.
  p.fillRect(text, palette().color(QPalette::Window));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, caption);
}

void TfrmMain::BuildLayout() {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  const QFont font = WindowFont();
  setFont(font);
  resize(kFirstWidth, kFirstHeight);
  setMinimumSize(kFirstWidth, kFirstHeight);
  // Files dropped anywhere come to the window; no box takes dropped text.
  setAcceptDrops(true);

  BuildFiles();
  BuildLists();
  BuildBelow();
  BuildDesign();
  BuildTip();
  NameControls();
  PlaceAtFirstSize();
  SetTabOrder();
}

void TfrmMain::BuildFiles() {
  lblSrcFile = Label(this, WindowWord(T::WinSourceLabel));
  edSrcFile = Edit(this);
  edSrcFile->setReadOnly(true);
  // Read-only as the platform shows it: the window's face, not a field to
  // type in.
  {
    QPalette p = edSrcFile->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    edSrcFile->setPalette(p);
  }
  btnSrcFile =
      Speed(this, Pictures::OpenFolder(), WindowWord(T::WinSourceHint));
  QIcon run(Pictures::Run(true));
  run.addPixmap(Pictures::Run(false), QIcon::Disabled);
  btnRun = Button(this, WindowWord(T::WinRunButton), run);
  btnRun->setIconSize({18, 18});
  btnRun->setDefault(true);
  btnHelp = Button(this, WindowWord(T::WinHelpButton), QIcon(Pictures::Help()));
  lblDstFile = Label(this, WindowWord(T::WinResultLabel));
  edDstFile = Edit(this);
  btnDstFile =
      Speed(this, Pictures::OpenFolder(), WindowWord(T::WinResultHint));
  btnClose = Button(this, WindowWord(T::WinCloseButton),
                    style()->standardIcon(QStyle::SP_DialogCancelButton));
}

void TfrmMain::BuildLists() {
  lblComps = Label(this, WindowWord(T::WinCompsLabel));
  lblReplace = Label(this, WindowWord(T::WinReplsLabel));
  for (QLabel* l : {lblComps, lblReplace}) Accent(l, AccentColour());
  FWarningColour = ReadableOn(
      QColor(160, 40, 0), {QColor(Qt::white), palette().color(QPalette::Base),
                           palette().color(QPalette::Highlight)});
  dgComps = new TDrawGrid(this);
  dgComps->SetOption(goRowSelect, true);
  dgComps->SetOption(goRangeSelect, true);
  dgComps->SetOption(goColSizing, true);
  btnInsert = Speed(this, Pictures::InsertOne(), WindowWord(T::WinInsertHint));
  btnInsertAll =
      Speed(this, Pictures::InsertAll(), WindowWord(T::WinInsertAllHint));
  btnDelete = Speed(this, Pictures::DeletePair(), WindowWord(T::WinDeleteHint));
  btnReplaceListOpen =
      Speed(this, Pictures::OpenList(), WindowWord(T::WinOpenListHint));
  btnReplaceListSave =
      Speed(this, Pictures::Diskette(), WindowWord(T::WinSaveListHint));
  btnRenumber =
      Speed(this, Pictures::Renumber(), WindowWord(T::WinRenumberHint));
  btnRenumber->setEnabled(false);
  dgRepls = new TDrawGrid(this);
  // Shift with the arrows, Home, End or a click selects rows, as in the
  // component grid; Del then takes them all.
  dgRepls->SetOption(goRangeSelect, true);
  dgRepls->SetOption(goColSizing, true);
  dgRepls->InplaceEditor()->setValidator(
      new Cp1251Validator(dgRepls->InplaceEditor()));
}

void TfrmMain::BuildBelow() {
  grbInsertOpt = new TGroupBox(TextCodec::Word(T::WinInsertGroup), this);
  lblPrefix = Label(grbInsertOpt, WindowWord(T::WinPrefixLabel));
  edPrefix = Edit(grbInsertOpt);
  edPrefix->setText(QStringLiteral("edPrefix"));
  lblSuffix = Label(grbInsertOpt, WindowWord(T::WinSuffixLabel));
  edSuffix = Edit(grbInsertOpt);
  edSuffix->setText(QStringLiteral("edSuffix"));
  for (QLineEdit* e : {edPrefix, edSuffix})
    e->setValidator(new Cp1251Validator(e));

  chbDelPath = new QCheckBox(TextCodec::Word(T::WinDelPathCheck), this);

  lblEmail = new QLabel(QString::fromUtf8(kCreditLine), this);
  QFont underlined = font();
  underlined.setUnderline(true);
  lblEmail->setFont(underlined);
  lblEmail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Accent(lblEmail, AccentColour());
  lblEmail->setCursor(Qt::PointingHandCursor);
  lblEmail->adjustSize();

  for (QLineEdit* e : {edSrcFile, edDstFile, edPrefix, edSuffix,
                       static_cast<QLineEdit*>(dgRepls->InplaceEditor())})
    e->setAcceptDrops(false);
}

void TfrmMain::BuildTip() {
  // The window's tooltip looks as the platform's does but lets clicks
  // through: the platform's takes the click that was meant for the list.
  FTip = new QLabel(this, Qt::ToolTip | Qt::FramelessWindowHint |
                              Qt::WindowTransparentForInput |
                              Qt::WindowDoesNotAcceptFocus);
  FTip->setObjectName(QStringLiteral("tip"));
  FTip->setAttribute(Qt::WA_TransparentForMouseEvents);
  FTip->setAttribute(Qt::WA_ShowWithoutActivating);
  FTip->setPalette(QToolTip::palette());
  FTip->setFont(QToolTip::font());
  FTip->setForegroundRole(QPalette::ToolTipText);
  FTip->setBackgroundRole(QPalette::ToolTipBase);
  FTip->setAutoFillBackground(true);
  FTip->setFrameStyle(QFrame::Box | QFrame::Plain);
  FTip->setMargin(3);
  FTip->setWordWrap(true);
  FTip->hide();
  FTipTimer = new QTimer(this);
  FTipTimer->setSingleShot(true);
  FTipTimer->setInterval(10000);
  connect(FTipTimer, &QTimer::timeout, FTip, &QWidget::hide);
}

void TfrmMain::NameControls() {
  // A name typed alone shows the whole path it names as the box is left.
  connect(edDstFile, &QLineEdit::editingFinished, this,
          [this] { Guarded([this] { CompleteResult(); }); });

  // Each control is known by its field's name.
  const std::pair<QWidget*, const char*> names[] = {
      {lblSrcFile, "lblSrcFile"},
      {edSrcFile, "edSrcFile"},
      {btnSrcFile, "btnSrcFile"},
      {btnRun, "btnRun"},
      {btnHelp, "btnHelp"},
      {lblDstFile, "lblDstFile"},
      {edDstFile, "edDstFile"},
      {btnDstFile, "btnDstFile"},
      {btnClose, "btnClose"},
      {lblComps, "lblComps"},
      {lblReplace, "lblReplace"},
      {dgComps, "dgComps"},
      {btnInsert, "btnInsert"},
      {btnInsertAll, "btnInsertAll"},
      {btnDelete, "btnDelete"},
      {btnReplaceListOpen, "btnReplaceListOpen"},
      {btnReplaceListSave, "btnReplaceListSave"},
      {btnRenumber, "btnRenumber"},
      {dgRepls, "dgRepls"},
      {grbInsertOpt, "grbInsertOpt"},
      {lblPrefix, "lblPrefix"},
      {edPrefix, "edPrefix"},
      {lblSuffix, "lblSuffix"},
      {edSuffix, "edSuffix"},
      {chbDelPath, "chbDelPath"},
      {lblEmail, "lblEmail"},
      {btnDesign, "btnDesign"},
      {pnlDesign, "pnlDesign"},
      {lblDesign, "lblDesign"},
      {edDesign, "edDesign"},
      {btnDesignOpen, "btnDesignOpen"},
      {btnDesignDrop, "btnDesignDrop"},
      {lblDesignResult, "lblDesignResult"},
      {lblAgreement, "lblAgreement"},
      {btnSync, "btnSync"},
  };
  for (const auto& [widget, name] : names)
    widget->setObjectName(QLatin1String(name));
}

void TfrmMain::SetTabOrder() {
  // Left to right, top to bottom: each box and its button, the component
  // grid and the buttons that work on the list, the list, what lies below,
  // then the command buttons.
  QWidget* const order[] = {btnDesign,
                            edSrcFile,
                            btnSrcFile,
                            edDstFile,
                            btnDstFile,
                            dgComps,
                            btnInsert,
                            btnInsertAll,
                            btnDelete,
                            btnReplaceListOpen,
                            btnReplaceListSave,
                            btnRenumber,
                            dgRepls,
                            edPrefix,
                            edSuffix,
                            chbDelPath,
                            edDesign,
                            btnDesignOpen,
                            btnDesignDrop,
                            btnSync,
                            btnRun,
                            btnHelp,
                            btnClose};
  for (size_t i = 0; i + 1 < std::size(order); ++i)
    setTabOrder(order[i], order[i + 1]);
  edSrcFile->setFocus();
}

QColor TfrmMain::AccentColour() const {
  return ReadableOn(palette().color(QPalette::Highlight),
                    {palette().color(QPalette::Window)});
}

void TfrmMain::BindEvents() {
  auto bind = [this](QAbstractButton* b, void (TfrmMain::*handler)()) {
    connect(b, &QAbstractButton::clicked, this,
            [this, handler] { Guarded([&] { (this->*handler)(); }); });
  };
  bind(btnSrcFile, &TfrmMain::btnSrcFileClick);
  bind(btnDstFile, &TfrmMain::btnDstFileClick);
  bind(btnRun, &TfrmMain::btnRunClick);
  bind(btnHelp, &TfrmMain::btnHelpClick);
  bind(btnClose, &TfrmMain::btnCloseClick);
  bind(btnInsert, &TfrmMain::btnInsertClick);
  bind(btnInsertAll, &TfrmMain::btnInsertAllClick);
  bind(btnDelete, &TfrmMain::btnDeleteClick);
  bind(btnReplaceListOpen, &TfrmMain::btnReplaceListOpenClick);
  bind(btnReplaceListSave, &TfrmMain::btnReplaceListSaveClick);
  bind(btnRenumber, &TfrmMain::btnRenumberClick);
  bind(btnDesign, &TfrmMain::btnDesignChooseClick);
  bind(btnDesignOpen, &TfrmMain::btnDesignChooseClick);
  bind(btnDesignDrop, &TfrmMain::btnDesignDropClick);
  bind(btnSync, &TfrmMain::btnSyncClick);
  connect(actDesignPropose, &QAction::triggered, this, [this](bool on) {
    Guarded([&] { FModel.SetProposesSchematic(on, WindowSettings()); });
  });
  for (QWidget* w :
       {static_cast<QWidget*>(edSrcFile), static_cast<QWidget*>(edDstFile),
        static_cast<QWidget*>(edPrefix), static_cast<QWidget*>(edSuffix),
        static_cast<QWidget*>(dgRepls->InplaceEditor())})
    w->installEventFilter(this);
  lblEmail->installEventFilter(this);
  for (TDrawGrid* g : {dgComps, dgRepls}) {
    g->installEventFilter(this);
    g->viewport()->installEventFilter(this);
  }
  // The usual keys of a Windows program; Enter and Esc stay the run's and
  // the close button's.
  const std::pair<QKeySequence, QAbstractButton*> keys[] = {
      {QKeySequence(Qt::Key_F1), btnHelp},
      {QKeySequence(Qt::CTRL | Qt::Key_O), btnSrcFile},
      {QKeySequence(Qt::CTRL | Qt::Key_S), btnReplaceListSave},
      {QKeySequence(Qt::CTRL | Qt::Key_L), btnReplaceListOpen},
      {QKeySequence(Qt::Key_Insert), btnInsert},
      {QKeySequence(Qt::CTRL | Qt::Key_Insert), btnInsertAll},
      {QKeySequence(Qt::CTRL | Qt::Key_R), btnRenumber}};
  for (const auto& [key, button] : keys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, button, &QAbstractButton::click);
  }
  // Undo and redo of the list, by both systems' keys.
  const std::pair<QKeySequence, bool> undoKeys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Z), false},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), true},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true}};
  for (const auto& [key, redo] : undoKeys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this,
            [this, redo = redo] { Guarded([&] { UndoListChange(redo); }); });
  }
  FFocusWatch =
      connect(qApp, &QApplication::focusChanged, this,
              [this](QWidget*, QWidget* now) { KeepDefaultButton(now); });

  AttachDrawCell(dgComps, true);
  AttachDrawCell(dgRepls, true);
  dgRepls->OnSelectCell = [this](int c, int r, bool& can) {
    dgReplsSelectCell(c, r, can);
  };
  dgRepls->OnGetEditText = [this](int c, int r, QString& v) {
    dgReplsGetEditText(c, r, v);
  };
  dgRepls->OnSetEditText = [this](int c, int r, const QString& v) {
    dgReplsSetEditText(c, r, v);
  };
  dgRepls->OnEndEdit = [this] { FModel.EndEdit(); };
  dgRepls->OnKeyPress = [this](char& k) { dgReplsKeyPress(k); };
}

void TfrmMain::AttachDrawCell(TDrawGrid* grid, bool attach) {
  if (!attach) {
    // An empty callback takes the window's drawing off the grid, so that the grid no longer calls
    // into it.
    grid->OnDrawCell = nullptr;
  } else if (grid == dgComps) {
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rc,
                              TGridDrawState s) {
      dgCompsDrawCell(p, c, r, rc, s);
    };
  } else {
    // Any grid other than dgComps gets the replacement list's drawing.
    grid->OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rc,
                              TGridDrawState s) {
      dgReplsDrawCell(p, c, r, rc, s);
    };
  }
}

void TfrmMain::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  PlaceControls();
}

void TfrmMain::PlaceAtFirstSize() {
  using F = TFollow;
  const int credit = lblEmail->width();
  // Where each control stands at the first size, and how it follows the
  // window as it grows: the path boxes and the group take the width
  // gained, the grids share it (the buttons between them keep to the
  // middle), the buttons on the right keep to the right edge, the grids
  // take the height gained, and what lies below them keeps to the bottom.
  FPlaces = {
      {lblSrcFile, {8, 8, 83, 13}, F::Stay, F::Stay},
      {edSrcFile, {8, 24, 179, 21}, F::Stretch, F::Stay},
      {btnSrcFile, {192, 24, 23, 22}, F::Right, F::Stay},
      {btnRun, {312, 22, 91, 25}, F::Right, F::Stay},
      {btnHelp, {312, 50, 91, 25}, F::Right, F::Stay},
      {lblDstFile, {8, 52, 119, 13}, F::Stay, F::Stay},
      {edDstFile, {8, 68, 179, 21}, F::Stretch, F::Stay},
      {btnDstFile, {192, 68, 23, 22}, F::Right, F::Stay},
      {btnClose, {312, 78, 91, 25}, F::Right, F::Stay},
      {lblComps, {8, 112, 67, 13}, F::Stay, F::Stay},
      {lblReplace, {224, 112, 75, 13}, F::Middle, F::Stay},
      {dgComps, {8, 128, 179, 281}, F::LeftHalf, F::Stretch},
      {btnInsert, {192, 128, 23, 22}, F::Middle, F::Stay},
      {btnInsertAll, {192, 152, 23, 22}, F::Middle, F::Stay},
      {btnDelete, {192, 184, 23, 22}, F::Middle, F::Stay},
      {btnReplaceListOpen, {192, 216, 23, 22}, F::Middle, F::Stay},
      {btnReplaceListSave, {192, 240, 23, 22}, F::Middle, F::Stay},
      {btnRenumber, {192, 272, 23, 22}, F::Middle, F::Stay},
      {dgRepls, {222, 128, 179, 281}, F::RightHalf, F::Stretch},
      {grbInsertOpt, {8, 416, 393, 45}, F::Stretch, F::Bottom},
      // Inside the group, which takes the width gained: the suffix half
      // keeps to the list it fills.
      {lblPrefix, {8, 20, 60, 13}, F::Stay, F::Stay},
      {edPrefix, {96, 16, 81, 21}, F::Stay, F::Stay},
      {lblSuffix, {224, 20, 60, 13}, F::Middle, F::Stay},
      {edSuffix, {304, 16, 81, 21}, F::Middle, F::Stay},
      {chbDelPath, {8, 470, 241, 17}, F::Stay, F::Bottom},
      {lblEmail, {401 - credit, 472, credit, 13}, F::Right, F::Bottom},
      // Above the source's box, at its right end, on its label's row.
      {btnDesign,
       {187 - DesignButtonWidth(), 2, DesignButtonWidth(), 20},
       F::Right,
       F::Stay},
  };
  PlaceControls();
}

int TfrmMain::DesignButtonWidth() const {
  // From the source's label to the end of its box, no wider than its
  // caption and menu arrow need.
  const int from = 8 + lblSrcFile->sizeHint().width() + 4;
  const QString caption = QString(btnDesign->text()).remove('&');
  return std::min(btnDesign->fontMetrics().horizontalAdvance(caption) + 30,
                  187 - from);
}

void TfrmMain::PlaceControls() {
  // The schematic's row, while it shows, lies below what the window had.
  const int row = pnlDesign->isHidden() ? 0 : kDesignRow;
  const int dx = std::max(0, width() - kFirstWidth),
            dy = std::max(0, height() - row - kFirstHeight);
  const int left = dx / 2;
  for (const TControlPlace& c : FPlaces) {
    QRect r = c.First;
    switch (c.Across) {
      case TFollow::Stretch:
        r.setWidth(r.width() + dx);
        break;
      case TFollow::Right:
        r.translate(dx, 0);
        break;
      case TFollow::LeftHalf:
        r.setWidth(r.width() + left);
        break;
      case TFollow::Middle:
        r.translate(left, 0);
        break;
      case TFollow::RightHalf:
        r.translate(left, 0);
        r.setWidth(r.width() + dx - left);
        break;
      default:
        break;
    }
    if (c.Down == TFollow::Stretch) r.setHeight(r.height() + dy);
    if (c.Down == TFollow::Bottom) r.translate(0, dy);
    // A label is as wide as its text needs, where that is more.
    if (qobject_cast<QLabel*>(c.Control) && c.Control != lblEmail)
      r.setWidth(std::max(r.width(), c.Control->sizeHint().width()));
    c.Control->setGeometry(r);
  }
  PlaceDesign();
}

void TfrmMain::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Showing the window again after it was hidden or minimized must not move it from where the user
  // put it.
  if (FShown) return;
  FShown = true;
  // Where it was last, when that is on a screen now; else the centre.
  const auto place =
      korvane::LoadWindowPlace(TextCodec::ToPath(SettingsFileName()));
  bool placed = false;
  if (place) {
    // A saved size below the first one is raised to it: 300 by 200 becomes 409 by 493.
    const QRect was(place->Left, place->Top,
                    std::max(place->Width, kFirstWidth),
                    std::max(place->Height, kFirstHeight));
    for (const QScreen* s : QGuiApplication::screens()) {
      // The title's corner must be on a screen to be taken again.
      const QRect area = s->availableGeometry();
      // Both points must lie on the same screen. On an area of 1920 by 1040 at (0, 0), a saved
      // left of 1900 fails, as 1900 + 64 = 1964 is past the edge. Negative places pass when a
      // screen really lies there.
      if (area.contains(was.topLeft()) &&
          area.contains(QPoint(was.left() + 64, was.top() + 16))) {
        setGeometry(was);
        placed = true;
        break;
      }
    }
  }
  // Taking the window's own centre from the screen's gives the top left corner: for 409 by 493 on
  // 1920 by 1040, (959, 519) - (204, 246) = (755, 273). With no screen known, the window stays
  // where the system puts it.
  if (!placed)
    if (QScreen* s = screen())
      move(s->availableGeometry().center() - rect().center());
  edSrcFile->setFocus();
}
