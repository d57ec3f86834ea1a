/*
 * Runs the renumbering dialog: options at the left, a picture of the outcome at the right, a
 * summary below the options. A changed option goes through Recompute, which hands all typed
 * settings to FModel, and ShowModel then brings the buttons, picture and summary in line with it.
 * FSide is the size the shown picture was laid out for, and the fit and zoom paths change it
 * together with the picture. Small boards are laid out at once; big ones go through FLayout on a
 * copy of the model, and the function that work returns updates the window. Three single-shot
 * timers, FRefit, FRelayout and FTyped, merge bursts of resizing, zooming and typing into one
 * layout.
 */
#include "UfrmRenumber.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include "Background.h"

#include "Error.h"
#include "Messages.h"
#include "PicturePainter.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "board/BoardReader.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "renumber/RenumberPicture.h"
#include "renumber/RenumberSettings.h"
#include "run/Judgement.h"
#include "text/Cp1251.h"
#include "texts/RenumberWords.h"
#include "texts/Say.h"
#include "texts/Window.h"

using namespace korvane;
using korvane::texts::T;
using korvane::texts::WindowWord;

// ------------------------------------------------------------- TfrmRenumber

namespace {

// The position in this table is the index in cbOrder, so the names must stay in the order
// CreateControls adds the items. Typed clamps to 0..2 and must follow if an entry is added.
const char* const kOrders[] = {"rows", "columns", "number"};
// Tied to the items of cbCorner in the same way, with the clamp 0..3 in Typed.
const char* const kCorners[] = {"top-left", "top-right", "bottom-left",
                                "bottom-right"};

// Turns a settings name into a combo box index: "number" in kOrders gives 2. A name not in the
// table gives 0, so the box always has a valid first choice.
template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return 0;
}

QString Html(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

// The order of the steps matters. The timers, FLayout and FBig must be set before Recompute,
// because it reaches ShowModel and ShowPicture, which use them, and the controls must exist
// because Typed reads every one of them.
TfrmRenumber::TfrmRenumber(TUserDialogs& dialogs,
                           std::vector<std::string> comps,
                           const TDesign& design,
                           const TBoardPlacements& placements,
                           const TRenumberSettings& settings,
                           std::string boardPath, QWidget* parent)
    : QDialog(parent),
      FDialogs(dialogs),
      FModel(std::move(comps), design, placements, settings,
             std::move(boardPath)) {
  setWindowTitle(TextCodec::Word(T::WinRenumberTitle));
  FRefit = new QTimer(this);
  FRefit->setSingleShot(true);
  connect(FRefit, &QTimer::timeout, this, [this] { FitPictureToView(); });
  FRelayout = new QTimer(this);
  FRelayout->setSingleShot(true);
  connect(FRelayout, &QTimer::timeout, this, [this] { RelayoutForZoom(); });
  FTyped = new QTimer(this);
  FTyped->setSingleShot(true);
  // The typing pause is over. If the text typed last left a problem, no layout is made and the
  // earlier picture stays.
  connect(FTyped, &QTimer::timeout, this, [this] {
    if (!FModel.Problem()) ShowPicture(false);
  });
  FLayout = new TBackground(this);
  // Decided once from the number of placements; from kKeptFrom items on, each layout for the view
  // goes through FLayout.
  FBig = placements.Items.size() >= TRenumberView::kKeptFrom;
  BuildLayout(settings);
  Recompute();
}

// A hook shared by all dialogs of this class; when set, it runs at the start of each piece of work
// given to FLayout, before the picture is laid out.
std::function<void()> TfrmRenumber::BeforeLayout;

// Copies the whole model, so that work waiting in FLayout keeps the settings it was asked with
// while further typing changes FModel.
std::shared_ptr<const TRenumberModel> TfrmRenumber::Snapshot() const {
  return std::make_shared<const TRenumberModel>(FModel);
}

// Lays out the picture at the present size; `fit` is passed on to the view. A small board is done
// on return. For a big one the old picture is still in place on return, and the summary is written
// again on delivery because it reads colours and the hidden label count from the view's picture.
void TfrmRenumber::ShowPicture(bool fit) {
  if (!FBig) {
    View->SetPicture(Laid(), fit);
    return;
  }
  const auto model = Snapshot();
  const double side = FSide;
  // The outer function works on the captured copies alone; FSide, View and the summary are touched
  // in the function it returns. Keep that split when adding to either.
  FLayout->Ask([this, model, side, fit]() -> TBackground::TResult {
    if (BeforeLayout) BeforeLayout();
    auto pic = std::make_shared<TRenumberPicture>(model->Picture(side, true));
    return [this, pic, fit, side] {
      FSide = side;
      View->SetPicture(std::move(*pic), fit);
      ShowSummary();
    };
  });
}

// Brings the view up to date before returning. A layout still held back by the typing pause is
// asked for now, then the layout is waited for, then the drawing; in another order the waits could
// end before the last picture was even requested.
void TfrmRenumber::WaitPicture() {
  if (FTyped->isActive()) {
    FTyped->stop();
    if (!FModel.Problem()) ShowPicture(false);
  }
  FLayout->Wait();
  View->WaitDrawn();
}

// Signals are connected last: filling the controls earlier would otherwise call Recompute while
// some of them do not exist yet. The name table reads the pointers, so it has to come after both
// creating steps.
void TfrmRenumber::BuildLayout(const TRenumberSettings& s) {
  CreateControls(s);
  ArrangeWindow(OptionsPanel());
  const std::pair<QWidget*, const char*> names[] = {
      {edGrid, "edGrid"},
      {lblGridMil, "lblGridMil"},
      {cbOrder, "cbOrder"},
      {cbCorner, "cbCorner"},
      {chbBottomOwn, "chbBottomOwn"},
      {edBottomStart, "edBottomStart"},
      {chbMirrorBottom, "chbMirrorBottom"},
      {edStart, "edStart"},
      {edOnly, "edOnly"},
      {edSkip, "edSkip"},
      {edSchematic, "edSchematic"},
      {btnSchematic, "btnSchematic"},
      {btnNoSchematic, "btnNoSchematic"},
      {View, "View"},
      {btnFit, "btnFit"},
      {memSummary, "memSummary"},
      {btnToList, "btnToList"},
      {btnSavePicture, "btnSavePicture"},
      {btnCancel, "btnCancel"}};
  for (const auto& [widget, name] : names) widget->setObjectName(name);
  ConnectControls();
}

// The option controls, holding the options `s` gives.
void TfrmRenumber::CreateControls(const TRenumberSettings& s) {
  auto edit = [this](const std::string& text, const char* placeholder) {
    auto* e = new QLineEdit(TextCodec::FromCp1251(text), this);
    e->setPlaceholderText(QString::fromUtf8(placeholder));
    e->setValidator(new Cp1251Validator(e));
    return e;
  };
  edGrid = edit(s.Grid, "2.54");
  edGrid->setMaximumWidth(90);
  lblGridMil = new QLabel(this);
  cbOrder = new QComboBox(this);
  cbOrder->addItems({TextCodec::Word(T::WinOrderRows),
                     TextCodec::Word(T::WinOrderColumns),
                     TextCodec::Word(T::WinOrderNumbers)});
  // The stored names are matched through the tables, not through the translated captions, so the
  // choice does not depend on the window's language.
  cbOrder->setCurrentIndex(IndexOf(kOrders, s.By));
  cbCorner = new QComboBox(this);
  cbCorner->addItems({TextCodec::Word(T::WinCornerTopLeft),
                      TextCodec::Word(T::WinCornerTopRight),
                      TextCodec::Word(T::WinCornerBottomLeft),
                      TextCodec::Word(T::WinCornerBottomRight)});
  cbCorner->setCurrentIndex(IndexOf(kCorners, s.From));
  chbBottomOwn = new QCheckBox(TextCodec::Word(T::WinBottomOwnCheck), this);
  chbBottomOwn->setChecked(s.BottomOwn);
  edBottomStart = edit(s.BottomStart, "101");
  chbMirrorBottom =
      new QCheckBox(TextCodec::Word(T::WinMirrorBottomCheck), this);
  chbMirrorBottom->setChecked(s.MirrorBottom);
  edStart = edit(s.Start, "1, R=100, C=200");
  edOnly = edit(s.Only, WindowWord(T::WinOnlyPlaceholder));
  edSkip = edit(s.Skip, "X1, J*, TP*");
  // Shows the file name only and cannot be typed in; the full path is kept by FModel and set
  // through SetSchematic.
  edSchematic = new QLineEdit(this);
  edSchematic->setReadOnly(true);
  edSchematic->setPlaceholderText(TextCodec::Word(T::WinNoSchematicShown));
  btnSchematic = new QToolButton(this);
  btnSchematic->setIcon(QIcon(Pictures::OpenFolder()));
  btnSchematic->setToolTip(TextCodec::Word(T::WinSchematicHint));
  btnNoSchematic = new QToolButton(this);
  btnNoSchematic->setText(QStringLiteral("×"));
  btnNoSchematic->setToolTip(TextCodec::Word(T::WinNoSchematicHint));
}

// The options in their two groups above the summary, at the left.
QWidget* TfrmRenumber::OptionsPanel() {
  auto* order = new QGroupBox(TextCodec::Word(T::WinOrderGroup), this);
  auto* orderForm = new QFormLayout(order);
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(edGrid);
  gridRow->addWidget(lblGridMil, 1);
  // GridLabel and StartLabel are also used by ProblemLabel, so a fault names the option by the
  // words beside its box.
  orderForm->addRow(GridLabel() + TextCodec::Word(T::WinGridUnit), gridRow);
  orderForm->addRow(TextCodec::Word(T::WinOrderLabel), cbOrder);
  orderForm->addRow(TextCodec::Word(T::WinCornerLabel), cbCorner);
  orderForm->addRow(chbBottomOwn, edBottomStart);
  orderForm->addRow(chbMirrorBottom);

  auto* numbers = new QGroupBox(TextCodec::Word(T::WinNumbersGroup), this);
  auto* numbersForm = new QFormLayout(numbers);
  numbersForm->addRow(StartLabel() + QStringLiteral(":"), edStart);
  numbersForm->addRow(TextCodec::Word(T::WinOnlyLabel), edOnly);
  numbersForm->addRow(TextCodec::Word(T::WinSkipLabel), edSkip);
  auto* schRow = new QHBoxLayout;
  schRow->addWidget(edSchematic);
  schRow->addWidget(btnSchematic);
  schRow->addWidget(btnNoSchematic);
  numbersForm->addRow(TextCodec::Word(T::WinSchematicLabel), schRow);

  memSummary = new QTextBrowser(this);
  memSummary->setOpenLinks(false);

  auto* left = new QVBoxLayout;
  left->addWidget(order);
  left->addWidget(numbers);
  left->addWidget(memSummary, 1);
  auto* leftBox = new QWidget(this);
  leftBox->setLayout(left);
  leftBox->setFixedWidth(330);
  left->setContentsMargins(0, 0, 0, 0);
  return leftBox;
}

// The options at the left, the picture at the right, the buttons below.
void TfrmRenumber::ArrangeWindow(QWidget* leftBox) {
  View = new TRenumberView(this);
  btnFit = new QPushButton(TextCodec::Word(T::WinFitButton), this);
  btnFit->setAutoDefault(false);
  auto* hint = new QLabel(TextCodec::Word(T::WinPictureHint), this);
  hint->setWordWrap(true);
  auto* viewBar = new QHBoxLayout;
  viewBar->addWidget(hint, 1);
  viewBar->addWidget(btnFit);
  auto* right = new QVBoxLayout;
  right->addWidget(View, 1);
  right->addLayout(viewBar);

  auto* body = new QHBoxLayout;
  body->addWidget(leftBox);
  body->addLayout(right, 1);

  btnToList = new QPushButton(TextCodec::Word(T::WinToListButton), this);
  // Enter belongs to this button. The other push buttons switch autoDefault off, as a QDialog
  // would otherwise make the focused one the default.
  btnToList->setDefault(true);
  btnSavePicture =
      new QPushButton(TextCodec::Word(T::WinSavePictureButton), this);
  btnSavePicture->setAutoDefault(false);
  btnCancel = new QPushButton(TextCodec::Word(T::WinCancel), this);
  btnCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnToList);
  buttons->addWidget(btnSavePicture);
  buttons->addWidget(btnCancel);

  auto* all = new QVBoxLayout(this);
  all->addLayout(body, 1);
  all->addLayout(buttons);
  // Large, within the screen.
  QSize size(1100, 720);
  // With 1366 x 728 available the limit is 1298 x 692, so the window opens at 1100 x 692. Without
  // a primary screen the size stays 1100 x 720.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.95);
  resize(size);
}

// Each option recomputes what it changes; each button does its job, an
// error shown in the dialog's error display.
void TfrmRenumber::ConnectControls() {
  // Text boxes report typing, which lets a big board wait for a pause; the combo and check boxes
  // below do not, as one click is a finished choice.
  for (QLineEdit* e : {edGrid, edBottomStart, edStart, edOnly, edSkip})
    connect(e, &QLineEdit::textChanged, this, [this] { Recompute(true); });
  for (QComboBox* c : {cbOrder, cbCorner})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  for (QCheckBox* c : {chbBottomOwn, chbMirrorBottom})
    connect(c, &QCheckBox::toggled, this, [this] { Recompute(); });
  // Wraps a button's handler so that an exception ends in a message box and does not leave the
  // slot, which Qt's event loop is not made to carry. The handlers can therefore simply throw to
  // give up.
  auto guarded = [this](void (TfrmRenumber::*handler)()) {
    return [this, handler] {
      try {
        (this->*handler)();
      } catch (const korvane::Error& e) {
        FDialogs.MessageBox(this,
                            TextCodec::FromUtf8(texts::DisplayText(
                                texts::WindowText(e.Message()))),
                            windowTitle(), TMsgKind::Error);
      } catch (const std::exception& e) {
        FDialogs.MessageBox(this,
                            TextCodec::FromUtf8(texts::DisplayText(e.what())),
                            windowTitle(), TMsgKind::Error);
      }
    };
  };
  connect(btnToList, &QPushButton::clicked, this,
          guarded(&TfrmRenumber::btnToListClick));
  connect(btnSavePicture, &QPushButton::clicked, this,
          guarded(&TfrmRenumber::btnSavePictureClick));
  connect(btnSchematic, &QToolButton::clicked, this,
          guarded(&TfrmRenumber::btnSchematicClick));
  connect(btnNoSchematic, &QToolButton::clicked, this,
          [this] { SetSchematic({}); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnFit, &QPushButton::clicked, this, [this] { FitPictureToView(); });
  // Each zoom step starts the 250 ms anew, so turning the wheel through many steps leads to one
  // new layout after the last.
  View->OnZoomed = [this] { FRelayout->start(250); };
}

// Collects the options in the form FModel takes. The schematic is not among them; it has its own
// path through SetSchematic. A combo box with nothing selected reports -1, which the clamp turns
// into the first entry.
TRenumberSettings TfrmRenumber::Typed() const {
  TRenumberSettings s;
  s.Grid = TextCodec::ToCp1251OrEmpty(edGrid->text());
  s.By = kOrders[std::clamp(cbOrder->currentIndex(), 0, 2)];
  s.From = kCorners[std::clamp(cbCorner->currentIndex(), 0, 3)];
  s.BottomOwn = chbBottomOwn->isChecked();
  s.BottomStart = TextCodec::ToCp1251OrEmpty(edBottomStart->text());
  s.MirrorBottom = chbMirrorBottom->isChecked();
  s.Start = TextCodec::ToCp1251OrEmpty(edStart->text());
  s.Only = TextCodec::ToCp1251OrEmpty(edOnly->text());
  s.Skip = TextCodec::ToCp1251OrEmpty(edSkip->text());
  return s;
}

// The timer must be started before ShowModel, which leaves the picture alone while FTyped is
// active. Each further key restarts the 250 ms. A combo or check box changed within that pause
// also gets its picture when the timer fires, since the layout then uses the model as it is at
// that moment.
void TfrmRenumber::Recompute(bool typing) {
  FModel.SetSettings(Typed());
  // A key typed shows at once; the picture waits for a pause.
  if (typing && FBig) FTyped->start(250);
  ShowModel();
}

// Brings the window in line with FModel after any change of settings or schematic. With a problem
// the last good picture stays in the view, while the summary tells of the problem.
void TfrmRenumber::ShowModel() {
  edGrid->setEnabled(FModel.PlacesCount());
  cbCorner->setEnabled(FModel.PlacesCount());
  chbBottomOwn->setEnabled(FModel.PlacesCount());
  edBottomStart->setEnabled(FModel.BottomStartCounts());
  lblGridMil->setText(TextCodec::FromUtf8(FModel.GridMil()));
  if (!FModel.Problem() && !FTyped->isActive()) {
    // A fit is asked for with the first picture alone. If the dialog opens with faulty settings,
    // FFirstPicture stays set until they are put right.
    ShowPicture(FFirstPicture);
    FFirstPicture = false;
  }
  btnToList->setEnabled(FModel.MayTakePairs());
  btnSavePicture->setEnabled(FModel.MaySavePicture());
  // On a big board this summary still goes by the previous picture; ShowPicture repeats it when
  // the new one arrives.
  ShowSummary();
}

// Looks for the layout size at which the picture fills the view. The fit factor of the picture
// laid out last scales the size for the next try, until the change is under 5 percent or four
// passes are done. On a big board the whole search runs in FLayout, so just its last picture is
// shown.
void TfrmRenumber::FitPictureToView() {
  if (FModel.Problem()) return;
  if (FBig) {
    const auto model = Snapshot();
    const double from = FSide;
    // Taken here because the work must not ask the widget for its size later.
    const QSizeF view = View->size();
    FLayout->Ask([this, model, from, view]() -> TBackground::TResult {
      if (BeforeLayout) BeforeLayout();
      double side = from;
      auto pic = std::make_shared<TRenumberPicture>(model->Picture(side, true));
      for (int pass = 0; pass < 4; ++pass) {
        // From a size of 1000 a factor of 1.5 gives 1500. If the new picture then asks for 1.02,
        // the result is 1530, and since 30 is less than 75 the loop ends with the picture laid out
        // at 1500.
        const double next = std::clamp(
            side * TRenumberView::FitZoomFor(*pic, view), 100.0, 6000.0);
        if (std::abs(next - side) < side * 0.05) break;
        side = next;
        *pic = model->Picture(side, true);
      }
      return [this, pic, side] {
        FSide = side;
        View->SetPicture(std::move(*pic), true);
        ShowSummary();
      };
    });
    return;
  }
  // The margins keep their size, so a second pass comes nearer.
  for (int pass = 0; pass < 4; ++pass) {
    // The limits also end the loop: at 6000 a factor of 2 is clamped back to 6000, a change of
    // nothing.
    const double side =
        std::clamp(FSide * View->FitZoomOf(View->Picture()), 100.0, 6000.0);
    if (std::abs(side - FSide) < FSide * 0.05) break;
    FSide = side;
    View->SetPicture(Laid(), true);
  }
  View->FitToWindow();
  ShowSummary();
}

// Lays the picture out anew at the zoomed size, so that labels can gain or lose their room.
void TfrmRenumber::RelayoutForZoom() {
  if (FModel.Problem()) return;
  const double zoom = View->Zoom();
  // Zooms between about 0.77 and 1.3 just scale the present picture. At size 1000, a zoom of 1.2
  // changes nothing here, while 1.5 leads to a layout at 1500.
  if (zoom < 1.3 && zoom > 1 / 1.3) return;
  const double side = std::clamp(FSide * zoom, 100.0, 6000.0);
  // Stops repeated layouts near the limits: 5900 zoomed by 2 is clamped to 6000, and that gain of
  // 100 is under 5 percent.
  if (std::abs(side - FSide) < FSide * 0.05) return;
  if (!FBig) {
    // Set before Laid, which reads it; on a big board it waits for the delivery, so that FSide
    // keeps matching the picture still shown.
    FSide = side;
    View->SetPictureRescaled(Laid());
    ShowSummary();
    return;
  }
  const auto model = Snapshot();
  FLayout->Ask([this, model, side]() -> TBackground::TResult {
    if (BeforeLayout) BeforeLayout();
    auto pic = std::make_shared<TRenumberPicture>(model->Picture(side, true));
    return [this, pic, side] {
      FSide = side;
      View->SetPictureRescaled(std::move(*pic));
      ShowSummary();
    };
  });
}

// Same size as on screen, but nothing is left out for want of room, so the saved file can hold
// labels the view hides.
TRenumberPicture TfrmRenumber::PictureToSave() const {
  return FModel.Picture(FSide, false);
}

TRenumberPicture TfrmRenumber::Laid() const {
  // What has no room at this size is left out, to be shown when zooming
  // gives it room.
  return FModel.Picture(FSide, true);
}

// A delay of 0 puts the fit off until control is back in the event loop, when the view has its
// real size.
void TfrmRenumber::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FRefit->start(0);
}

// Shares FRefit with showEvent, so the later start replaces the earlier. As this ends in a fit, a
// zoom chosen by hand does not survive resizing the window.
void TfrmRenumber::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Once the size settles: a big board takes a moment to lay out.
  FRefit->start(150);
}

QString TfrmRenumber::GridLabel() { return TextCodec::Word(T::WinGridLabel); }

QString TfrmRenumber::StartLabel() { return TextCodec::Word(T::WinStartLabel); }

// Gives the caption of the option at fault as UTF-8, or an empty text if the problem belongs to no
// option. The bottom side's start has no label of its own; the check box in its row serves as one.
std::string TfrmRenumber::ProblemLabel() const {
  const auto option = FModel.ProblemOption();
  const QString label = !option                            ? QString()
                        : *option == TRenumberOption::Grid ? GridLabel()
                        : *option == TRenumberOption::BottomStart
                            ? chbBottomOwn->text()
                            : StartLabel();
  return label.toStdString();
}

// Rebuilds the whole text from FModel and from the picture in the view, so it has to be called
// after a new picture is set, not before. A problem is shown alone, as there is no result to sum
// up. Texts put in go through Html, so that a "<" or "&" in them is shown and not taken as markup.
void TfrmRenumber::ShowSummary() {
  QString html;
  const QString warn = QStringLiteral("#a02800");
  if (const auto& problem = FModel.Problem()) {
    const QString text = TextCodec::FromUtf8(
        texts::OptionFault(*problem, ProblemLabel(), texts::WindowLanguage()));
    html += "<p style='color:" + warn + "'><b>" + Html(text) + "</b></p>";
  } else {
    const texts::TRenumberSummary sum =
        texts::RenumberSummary(FModel.Result(), texts::WindowLanguage());
    html +=
        "<p><b>" +
        (FModel.PairCount() ? TextCodec::FromUtf8(texts::Format(
                                  WindowWord(T::WinWillRenumber),
                                  {std::to_string(FModel.PairCount())}))
                            : TextCodec::Word(T::WinNothingToRenumberShown)) +
        "</b></p>";
    // The square takes its colour from the shown picture, which makes these lines the picture's
    // legend.
    for (const auto& line : sum.Prefixes)
      html += "<div><span style='color:" +
              StyleColour(View->Picture(), line.Style).name() +
              "'>&#9632;</span> " + Html(TextCodec::FromUtf8(line.Text)) +
              "</div>";
    for (const std::string& w : sum.Warnings)
      html += "<p style='color:" + warn + "'>" + Html(TextCodec::FromUtf8(w)) +
              "</p>";
    // The prefixes are in CP1251 but Format's result is read as UTF-8, hence the conversion on the
    // way in.
    for (const std::string& prefix : FModel.UnknownOnly())
      html += "<p style='color:" + warn + "'>" +
              Html(TextCodec::FromUtf8(texts::Format(
                  WindowWord(T::WinUnknownOnlyPrefix),
                  {TextCodec::FromCp1251(prefix).toStdString()}))) +
              "</p>";
    // Counts what the present layout left out, so the number can change with zooming although the
    // result does not.
    if (const size_t hidden = View->Picture().HiddenLabels)
      html += "<p>" +
              Html(TextCodec::FromUtf8(texts::Format(
                  WindowWord(T::WinHiddenLabels), {std::to_string(hidden)}))) +
              "</p>";
    if (!sum.LeftAlone.empty()) {
      html += "<p><b>" + TextCodec::Word(T::WinLeftAloneHead) + "</b></p>";
      for (const std::string& l : sum.LeftAlone)
        html += "<div>" + Html(TextCodec::FromUtf8(l)) + "</div>";
    }
  }
  memSummary->setHtml(html);
}

QString TfrmRenumber::SummaryText() const { return memSummary->toPlainText(); }

// The dialog closes if no OnToList is set or if it returns true; on false it stays open with the
// options as they are.
void TfrmRenumber::btnToListClick() {
  if (!FModel.MayTakePairs()) return;
  if (!OnToList || OnToList(FModel.Pairs())) accept();
}

void TfrmRenumber::btnSavePictureClick() {
  if (!FModel.MaySavePicture()) return;
  FPictureDlg.Filter = TextCodec::Word(T::WinSvgFilter);
  FPictureDlg.DefaultExt = QStringLiteral("svg");
  FPictureDlg.FileName = TextCodec::FromPath(FModel.PicturePathProposed());
  if (!FDialogs.Execute(this, TFileDialogKind::Save, FPictureDlg)) return;
  const std::string path = TextCodec::ToPath(FPictureDlg.FileName);
  // Gives no result to test, so a refusal can end this handler only by an exception, which the
  // wrapper in ConnectControls shows. It comes before the question about replacing, so that nobody
  // is asked about a path that is then refused.
  FModel.RefusePicturePath(path);
  // Another file is never replaced by Enter.
  enum { kYes, kNo };
  if (FileExists(path) &&
      FDialogs.Choose(
          this,
          TextCodec::FromUtf8(texts::Format(WindowWord(T::WinFileExistsAsk),
                                            {ExpandFileName(path)})),
          windowTitle(), TextCodec::Words({T::WinYes, T::WinNo}), kNo,
          kNo) != kYes)
    return;
  // In the dialog's words.
  FModel.SavePicture(path, PictureToSave(),
                     texts::PictureWords(texts::WindowLanguage()));
}

// The starting folder is proposed only while no schematic is set; after that the dialog data are
// left as the last use left them.
void TfrmRenumber::btnSchematicClick() {
  FSchematicDlg.Filter = TextCodec::Word(T::WinSchematicFilter);
  if (FModel.SchematicPath().empty())
    FSchematicDlg.InitialDir =
        TextCodec::FromPath(FModel.SchematicDialogStart());
  if (!FDialogs.Execute(this, TFileDialogKind::Open, FSchematicDlg)) return;
  SetSchematic(TextCodec::ToPath(FSchematicDlg.FileName));
}

// An empty path takes the schematic away. FModel comes first: should it throw, the box still names
// the earlier file. The options have not changed, so ShowModel is enough and Recompute is not
// needed.
void TfrmRenumber::SetSchematic(const std::string& path) {
  FModel.SetSchematic(path);
  edSchematic->setText(TextCodec::FromPath(std::string(NamePart(path))));
  ShowModel();
}
