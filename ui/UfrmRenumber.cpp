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
#include "texts/RenumberWordsRu.h"
#include "texts/Say.h"
#include "texts/WindowRu.h"

using namespace korvane;
using korvane::texts::W;
using korvane::texts::WindowWord;

// ------------------------------------------------------------- TfrmRenumber

namespace {

const char* const kOrders[] = {"rows", "columns", "number"};
const char* const kCorners[] = {"top-left", "top-right", "bottom-left",
                                "bottom-right"};

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<int>(i);
  return 0;
}

QString Html(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

TfrmRenumber::TfrmRenumber(TUserDialogs& dialogs,
                           std::vector<std::string> comps,
                           const TDesign& design,
                           const TBoardPlacements& placements,
                           const TRenumberSettings& settings,
                           std::string boardPath, QWidget* parent)
    : QDialog(parent),
      FDialogs(dialogs),
      FComps(std::move(comps)),
      FDesign(design),
      FPlacements(placements),
      FBoardPath(std::move(boardPath)) {
  setWindowTitle(TextCodec::Word(W::RenumberTitle));
  FRefit = new QTimer(this);
  FRefit->setSingleShot(true);
  connect(FRefit, &QTimer::timeout, this, [this] { FitPictureToView(); });
  FRelayout = new QTimer(this);
  FRelayout->setSingleShot(true);
  connect(FRelayout, &QTimer::timeout, this, [this] { RelayoutForZoom(); });
  BuildLayout(settings);
  Recompute();
}

void TfrmRenumber::BuildLayout(const TRenumberSettings& s) {
  CreateControls(s);
  ArrangeWindow(OptionsPanel());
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
  cbOrder->addItems({TextCodec::Word(W::OrderRows),
                     TextCodec::Word(W::OrderColumns),
                     TextCodec::Word(W::OrderNumbers)});
  cbOrder->setCurrentIndex(IndexOf(kOrders, s.By));
  cbCorner = new QComboBox(this);
  cbCorner->addItems({TextCodec::Word(W::CornerTopLeft),
                      TextCodec::Word(W::CornerTopRight),
                      TextCodec::Word(W::CornerBottomLeft),
                      TextCodec::Word(W::CornerBottomRight)});
  cbCorner->setCurrentIndex(IndexOf(kCorners, s.From));
  chbBottomOwn = new QCheckBox(TextCodec::Word(W::BottomOwnCheck), this);
  chbBottomOwn->setChecked(s.BottomOwn);
  edBottomStart = edit(s.BottomStart, "101");
  chbMirrorBottom = new QCheckBox(TextCodec::Word(W::MirrorBottomCheck), this);
  chbMirrorBottom->setChecked(s.MirrorBottom);
  edStart = edit(s.Start, "1, R=100, C=200");
  edOnly = edit(s.Only, WindowWord(W::OnlyPlaceholder));
  edSkip = edit(s.Skip, "X1, J*, TP*");
  edSchematic = new QLineEdit(this);
  edSchematic->setReadOnly(true);
  edSchematic->setPlaceholderText(TextCodec::Word(W::NoSchematicShown));
  btnSchematic = new QToolButton(this);
  btnSchematic->setIcon(QIcon(Pictures::OpenFolder()));
  btnSchematic->setToolTip(TextCodec::Word(W::SchematicHint));
  btnNoSchematic = new QToolButton(this);
  btnNoSchematic->setText(QStringLiteral("×"));
  btnNoSchematic->setToolTip(TextCodec::Word(W::NoSchematicHint));
}

// The options in their two groups above the summary, at the left.
QWidget* TfrmRenumber::OptionsPanel() {
  auto* order = new QGroupBox(TextCodec::Word(W::OrderGroup), this);
  auto* orderForm = new QFormLayout(order);
  auto* gridRow = new QHBoxLayout;
  gridRow->addWidget(edGrid);
  gridRow->addWidget(lblGridMil, 1);
  orderForm->addRow(kGridLabel + TextCodec::Word(W::GridUnit), gridRow);
  orderForm->addRow(TextCodec::Word(W::OrderLabel), cbOrder);
  orderForm->addRow(TextCodec::Word(W::CornerLabel), cbCorner);
  orderForm->addRow(chbBottomOwn, edBottomStart);
  orderForm->addRow(chbMirrorBottom);

  auto* numbers = new QGroupBox(TextCodec::Word(W::NumbersGroup), this);
  auto* numbersForm = new QFormLayout(numbers);
  numbersForm->addRow(kStartLabel + QStringLiteral(":"), edStart);
  numbersForm->addRow(TextCodec::Word(W::OnlyLabel), edOnly);
  numbersForm->addRow(TextCodec::Word(W::SkipLabel), edSkip);
  auto* schRow = new QHBoxLayout;
  schRow->addWidget(edSchematic);
  schRow->addWidget(btnSchematic);
  schRow->addWidget(btnNoSchematic);
  numbersForm->addRow(TextCodec::Word(W::SchematicLabel), schRow);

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
  btnFit = new QPushButton(TextCodec::Word(W::FitButton), this);
  btnFit->setAutoDefault(false);
  auto* hint = new QLabel(TextCodec::Word(W::PictureHint), this);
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

  btnToList = new QPushButton(TextCodec::Word(W::ToListButton), this);
  btnToList->setDefault(true);
  btnSavePicture = new QPushButton(TextCodec::Word(W::SavePictureButton), this);
  btnSavePicture->setAutoDefault(false);
  btnCancel = new QPushButton(TextCodec::Word(W::Cancel), this);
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
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 0.95);
  resize(size);
}

// Each option recomputes what it changes; each button does its job, an
// error shown in the dialog's error display.
void TfrmRenumber::ConnectControls() {
  for (QLineEdit* e : {edGrid, edBottomStart, edStart, edOnly, edSkip})
    connect(e, &QLineEdit::textChanged, this, [this] { Recompute(); });
  for (QComboBox* c : {cbOrder, cbCorner})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { Recompute(); });
  for (QCheckBox* c : {chbBottomOwn, chbMirrorBottom})
    connect(c, &QCheckBox::toggled, this, [this] { Recompute(); });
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
  View->OnZoomed = [this] { FRelayout->start(250); };
}

TRenumberSettings TfrmRenumber::Settings() const {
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

void TfrmRenumber::Recompute() {
  const TRenumberSettings s = Settings();
  const bool byNumber = s.By == std::string("number");
  // By number, places and sides don't count.
  edGrid->setEnabled(!byNumber);
  cbCorner->setEnabled(!byNumber);
  chbBottomOwn->setEnabled(!byNumber);
  edBottomStart->setEnabled(!byNumber && s.BottomOwn);
  ShowGridMil();
  try {
    TRenumberOptions o = RenumberOptionsOf(s);
    o.Elsewhere = FElsewhere;
    FUnknownOnly = PrefixesNotAmong(FComps, o.Only);
    FResult = Renumber(FComps, FPlacements, o);
    FProblem.clear();
    FMirror = o.MirrorBottom;
    View->SetPicture(Laid(), FFirstPicture);
    FFirstPicture = false;
  } catch (const korvane::Error& e) {
    FProblem =
        TextCodec::FromUtf8(texts::OptionFaultRu(e.Message(), LabelOf(e)));
    FResult = {};
  }
  FPairCount = FResult.Pairs().size();
  btnToList->setEnabled(FProblem.isEmpty() && FPairCount > 0);
  btnSavePicture->setEnabled(FProblem.isEmpty());
  ShowSummary();
}

void TfrmRenumber::FitPictureToView() {
  if (!FProblem.isEmpty()) return;
  // The margins keep their size, so a second pass comes nearer.
  for (int pass = 0; pass < 4; ++pass) {
    const double side =
        std::clamp(FSide * View->FitZoomOf(View->Picture()), 100.0, 6000.0);
    if (std::abs(side - FSide) < FSide * 0.05) break;
    FSide = side;
    View->SetPicture(Laid(), true);
  }
  View->FitToWindow();
  ShowSummary();
}

void TfrmRenumber::RelayoutForZoom() {
  if (!FProblem.isEmpty()) return;
  const double zoom = View->Zoom();
  if (zoom < 1.3 && zoom > 1 / 1.3) return;
  const double side = std::clamp(FSide * zoom, 100.0, 6000.0);
  if (std::abs(side - FSide) < FSide * 0.05) return;
  FSide = side;
  View->SetPictureRescaled(Laid());
  ShowSummary();
}

TRenumberPicture TfrmRenumber::PictureToSave() const {
  return BuildRenumberPicture(FResult, FPlacements, FMirror, FSide);
}

TRenumberPicture TfrmRenumber::Laid() const {
  // What has no room at this size is left out, to be shown when zooming
  // gives it room.
  return BuildRenumberPicture(FResult, FPlacements, FMirror, FSide, true);
}

void TfrmRenumber::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FRefit->start(0);
}

void TfrmRenumber::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  // Once the size settles: a big board takes a moment to lay out.
  FRefit->start(150);
}

void TfrmRenumber::ShowGridMil() {
  const auto pm = GridOf(TextCodec::ToCp1251OrEmpty(edGrid->text()));
  if (!pm) {
    lblGridMil->clear();
    return;
  }
  // In thousandths of a mil, rounded half up, exactly.
  constexpr long long kPmPerMil = 25400000;
  const long long thousandths = (*pm * 1000 + kPmPerMil / 2) / kPmPerMil;
  const bool exact = (*pm * 1000) % kPmPerMil == 0;
  QString mil = QString::number(thousandths / 1000);
  if (thousandths % 1000) {
    QString frac = QString::number(thousandths % 1000).rightJustified(3, '0');
    while (frac.endsWith('0')) frac.chop(1);
    mil += '.' + frac;
  }
  lblGridMil->setText((exact ? QStringLiteral("= ") : QStringLiteral("≈ ")) +
                      mil + QStringLiteral(" mil"));
}

std::string TfrmRenumber::LabelOf(const korvane::Error& fault) const {
  const auto option = korvane::RenumberOptionNamed(
      fault.Message().Args.empty() ? "" : fault.Message().Args.front());
  const QString label = !option                                     ? QString()
                        : *option == korvane::TRenumberOption::Grid ? kGridLabel
                        : *option == korvane::TRenumberOption::BottomStart
                            ? chbBottomOwn->text()
                            : kStartLabel;
  return label.toStdString();
}

void TfrmRenumber::ShowSummary() {
  QString html;
  const QString warn = QStringLiteral("#a02800");
  if (!FProblem.isEmpty()) {
    html += "<p style='color:" + warn + "'><b>" + Html(FProblem) + "</b></p>";
  } else {
    const texts::TRenumberSummaryRu sum = texts::RenumberSummaryRu(FResult);
    html +=
        "<p><b>" +
        (FPairCount
             ? TextCodec::FromUtf8(texts::Format(WindowWord(W::WillRenumber),
                                                 {std::to_string(FPairCount)}))
             : TextCodec::Word(W::NothingToRenumberShown)) +
        "</b></p>";
    for (const auto& line : sum.Prefixes)
      html += "<div><span style='color:" +
              StyleColour(View->Picture(), line.Style).name() +
              "'>&#9632;</span> " + Html(TextCodec::FromUtf8(line.Text)) +
              "</div>";
    for (const std::string& w : sum.Warnings)
      html += "<p style='color:" + warn + "'>" + Html(TextCodec::FromUtf8(w)) +
              "</p>";
    for (const std::string& prefix : FUnknownOnly)
      html += "<p style='color:" + warn + "'>" +
              Html(TextCodec::FromUtf8(texts::Format(
                  WindowWord(W::UnknownOnlyPrefix),
                  {TextCodec::FromCp1251(prefix).toStdString()}))) +
              "</p>";
    if (const size_t hidden = View->Picture().HiddenLabels)
      html += "<p>" +
              Html(TextCodec::FromUtf8(texts::Format(
                  WindowWord(W::HiddenLabels), {std::to_string(hidden)}))) +
              "</p>";
    if (!sum.LeftAlone.empty()) {
      html += "<p><b>" + TextCodec::Word(W::LeftAloneHead) + "</b></p>";
      for (const std::string& l : sum.LeftAlone)
        html += "<div>" + Html(TextCodec::FromUtf8(l)) + "</div>";
    }
  }
  memSummary->setHtml(html);
}

QString TfrmRenumber::SummaryText() const { return memSummary->toPlainText(); }

void TfrmRenumber::btnToListClick() {
  if (!FProblem.isEmpty()) return;
  const std::vector<TReplPair> pairs = Pairs();
  if (pairs.empty()) return;
  if (!OnToList || OnToList(pairs)) accept();
}

void TfrmRenumber::btnSavePictureClick() {
  if (!FProblem.isEmpty()) return;
  FPictureDlg.Filter = TextCodec::Word(W::SvgFilter);
  FPictureDlg.DefaultExt = QStringLiteral("svg");
  if (FPictureDlg.FileName.isEmpty()) {
    std::string name(NamePart(FBoardPath));
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    FPictureDlg.FileName = TextCodec::FromPath(
        std::string(FolderPart(FBoardPath)) + name + "-renumber.svg");
  }
  if (!FDialogs.Execute(this, TFileDialogKind::Save, FPictureDlg)) return;
  const std::string path = TextCodec::ToPath(FPictureDlg.FileName);
  RefuseWritingOver(path, {{FBoardPath, TReadRole::Board},
                           {FSchematicPath, TReadRole::Schematic}});
  // Another file is never replaced by Enter.
  enum { kYes, kNo };
  if (FileExists(path) &&
      FDialogs.Choose(this,
                      TextCodec::FromUtf8(texts::Format(
                          texts::WindowWord(texts::W::FileExistsAsk),
                          {ExpandFileName(path)})),
                      windowTitle(),
                      TextCodec::Words({texts::W::Yes, texts::W::No}), kNo,
                      kNo) != kYes)
    return;
  // In the dialog's words.
  WriteFileAtomic(path, PictureSvg(PictureToSave(),
                                   texts::PictureWords(TLanguage::Russian)));
}

void TfrmRenumber::btnSchematicClick() {
  FSchematicDlg.Filter = TextCodec::Word(W::SchematicFilter);
  if (FSchematicDlg.FileName.isEmpty())
    FSchematicDlg.InitialDir =
        TextCodec::FromPath(std::string(FolderPart(FBoardPath)));
  if (!FDialogs.Execute(this, TFileDialogKind::Open, FSchematicDlg)) return;
  SetSchematic(TextCodec::ToPath(FSchematicDlg.FileName));
}

void TfrmRenumber::SetSchematic(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> elsewhere;
  if (!path.empty()) {
    TCompList comps;
    const TBytes text = ReadBoard(path, TReplList(), comps);
    if (!IsSchematicText(std::string_view(text.data(), text.size())))
      throw Error(MsgId::NotASchematic, {ExpandFileName(path)},
                  ExpandFileName(path));
    const std::string name(NamePart(path));
    for (int i = 0; i < comps.Count(); ++i)
      elsewhere.push_back({comps.Items(i).Refdes, name});
    // Renumbering by another design's schematic would rename parts that
    // aren't this board's.
    if (const auto foreign = ForeignPair(
            FDesign, ReadDesign(std::string_view(text.data(), text.size()))))
      throw Error(MsgId::OtherDesign,
                  {ExpandFileName(path), std::to_string(foreign->Paired),
                   std::to_string(foreign->Smaller)},
                  ExpandFileName(path));
  }
  FSchematicPath = path;
  FElsewhere = std::move(elsewhere);
  edSchematic->setText(TextCodec::FromPath(std::string(NamePart(path))));
  Recompute();
}
