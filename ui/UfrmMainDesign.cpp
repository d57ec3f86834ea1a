// The board's schematic in the main window: its button on the source's
// row, its own row below everything else while the window holds one, the
// agreement of the two, and the dialog that brings them back in line.
#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "Messages.h"
#include "Pictures.h"
#include "TextCodec.h"
#include "UfrmMain.h"
#include "UfrmSync.h"
#include "files/Paths.h"
#include "texts/Say.h"
#include "texts/Window.h"
#include "texts/WindowFindings.h"

using namespace korvane;
using namespace korvane::texts;

void TfrmMain::BuildDesign() {
  btnDesign = new QToolButton(this);
  btnDesign->setText(TextCodec::Word(T::WinDesignButton));
  btnDesign->setToolTip(TextCodec::Word(T::WinDesignButtonHint));
  btnDesign->setAutoRaise(true);
  btnDesign->setPopupMode(QToolButton::MenuButtonPopup);
  // Reached by its accelerator; Tab keeps to the controls of the board.
  btnDesign->setFocusPolicy(Qt::NoFocus);
  auto* menu = new QMenu(btnDesign);
  QAction* choose = menu->addAction(TextCodec::Word(T::WinDesignChoose));
  connect(choose, &QAction::triggered, btnDesign, &QToolButton::click);
  actDesignPropose = menu->addAction(TextCodec::Word(T::WinDesignPropose));
  actDesignPropose->setCheckable(true);
  btnDesign->setMenu(menu);

  pnlDesign = new QWidget(this);
  pnlDesign->hide();
  lblDesign = new QLabel(pnlDesign);
  lblDesign->setContentsMargins(2, 0, 0, 0);
  edDesign = new QLineEdit(pnlDesign);
  edDesign->setReadOnly(true);
  edDesign->setAcceptDrops(false);
  {
    QPalette p = edDesign->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    edDesign->setPalette(p);
  }
  btnDesignOpen = new QToolButton(pnlDesign);
  btnDesignOpen->setIcon(QIcon(Pictures::OpenFolder()));
  btnDesignOpen->setIconSize({16, 16});
  btnDesignOpen->setToolTip(TextCodec::Word(T::WinDesignOpenHint));
  btnDesignOpen->setFocusPolicy(Qt::TabFocus);
  btnDesignDrop = new QToolButton(pnlDesign);
  btnDesignDrop->setText(QStringLiteral("×"));
  btnDesignDrop->setToolTip(TextCodec::Word(T::WinDesignDropHint));
  btnDesignDrop->setFocusPolicy(Qt::TabFocus);
  lblDesignResult = new QLabel(pnlDesign);
  lblAgreement = new QLabel(pnlDesign);
  lblAgreement->setContentsMargins(2, 0, 0, 0);
  lblAgreement->setWordWrap(true);
  btnSync = new QPushButton(TextCodec::Word(T::WinDesignSyncButton), pnlDesign);
  btnSync->setAutoDefault(true);
  btnSync->hide();
}

void TfrmMain::PlaceDesign() {
  const int w = width(), dx = std::max(0, w - kFirstWidth);
  // Above the source's box, at its right end, on its label's row.
  const int bw = DesignButtonWidth();
  btnDesign->setGeometry(187 + dx - bw, 2, bw, 20);
  pnlDesign->setGeometry(0, height() - kDesignRow, w, kDesignRow);
  lblDesign->setGeometry(8, 2,
                         std::max(179 + dx, lblDesign->sizeHint().width()), 13);
  edDesign->setGeometry(8, 18, 179 + dx, 21);
  btnDesignOpen->setGeometry(192 + dx, 18, 23, 22);
  btnDesignDrop->setGeometry(216 + dx, 18, 23, 22);
  lblDesignResult->setGeometry(246 + dx, 20, w - 254 - dx, 17);
  // The agreement beside the command that mends it, on two lines where
  // one is too short.
  const int sync =
      !btnSync->isHidden()
          ? std::max(91, btnSync->fontMetrics().horizontalAdvance(
                             QString(btnSync->text()).remove('&')) +
                             24)
          : 0;
  btnSync->setGeometry(w - 8 - sync, 42, sync, 25);
  lblAgreement->setGeometry(8, 40, w - 16 - (sync ? sync + 6 : 0), 28);
}

void TfrmMain::ShowDesign() {
  const bool held = !FModel.Schematic().empty();
  // The row adds to the window what it needs; the Parts' controls above
  // keep their places and sizes.
  if (held == pnlDesign->isHidden()) {
    // The height is worked out first: a larger minimum resizes on its own.
    const int least = kFirstHeight + (held ? kDesignRow : 0);
    const int target =
        std::max(height() + (held ? kDesignRow : -kDesignRow), least);
    setMinimumSize(kFirstWidth, least);
    pnlDesign->setVisible(held);
    resize(width(), target);
  }
  actDesignPropose->setChecked(FModel.ProposesSchematic());
  if (held) {
    lblDesign->setText(TextCodec::Word(FModel.SchematicProposed()
                                           ? T::WinDesignProposedLabel
                                           : T::WinDesignLabel));
    edDesign->setText(ShownPath(FModel.Schematic()));
    edDesign->setCursorPosition(0);
    const QString result =
        TextCodec::FromPath(std::string(NamePart(FModel.SchematicResult())));
    lblDesignResult->setText(TextCodec::FromUtf8(
        Format(WindowWord(T::WinDesignResult), {result.toStdString()})));
    lblDesignResult->setToolTip(TextCodec::FromUtf8(
        Format(WindowWord(T::WinDesignResultHint),
               {ShownPath(FModel.SchematicResult()).toStdString()})));
    const auto& agreement = FModel.Agreement();
    const bool agree = !agreement || agreement->Agree();
    const size_t differ = agreement ? agreement->OnlyInA.size() +
                                          agreement->OnlyInB.size() +
                                          agreement->Differ.size()
                                    : 0;
    lblAgreement->setText(
        agree ? TextCodec::Word(T::WinDesignAgrees)
              : TextCodec::FromUtf8(Format(WindowWord(T::WinDesignDiffers),
                                           {std::to_string(differ)})));
    QPalette p = lblAgreement->palette();
    p.setColor(QPalette::WindowText,
               agree ? palette().color(QPalette::WindowText) : WarningColour());
    lblAgreement->setPalette(p);
    btnSync->setVisible(!agree);
  }
  PlaceControls();
}

void TfrmMain::ChooseSchematic(const QString& fullPath) {
  // One that can't be read, or isn't this board's, raises and keeps the
  // schematic held.
  FModel.DialogPlace(TFileDialog::Schematic).File = TextCodec::ToPath(fullPath);
  Show(FModel.ChooseSchematic(TextCodec::ToPath(fullPath)));
}

void TfrmMain::btnDesignChooseClick() {
  if (FModel.Source().empty()) {
    ShowHint(btnDesign,
             TextCodec::FromUtf8(WindowText({MsgId::NoSourceChosen, {}})));
    return;
  }
  if (const auto path =
          ChooseFile(TFileDialog::Schematic, TFileDialogKind::Open,
                     T::WinSchematicFilter, msg::SchExt))
    ChooseSchematic(TextCodec::FromPath(*path));
}

void TfrmMain::btnDesignDropClick() { Show(FModel.DropSchematic()); }

void TfrmMain::OpenDesign(const QString& board, const QString& schematic) {
  OpenBoard(board);
  if (TextCodec::ToPath(QFileInfo(board).absoluteFilePath()) != FModel.Source())
    return;  // the board was refused: its schematic has nothing to join
  Guarded([&] { ChooseSchematic(QFileInfo(schematic).absoluteFilePath()); });
}

void TfrmMain::btnSyncClick() {
  if (FModel.Schematic().empty()) return;
  dgRepls->HideEditor();
  const TSyncModel model(FModel.Design(), FModel.SchematicDesign());
  TfrmSync dlg(model, FModel.Source(), FModel.Schematic(), this);
  bool renamed = false;
  dlg.OnRename = [this, &model, &renamed] {
    renamed =
        FModel.RenameSchematic(model.List(), chbDelPath->isChecked(), *this)
            .Written;
    return renamed;
  };
  dlg.OnSave = [this, &model] {
    return FModel.SaveSchematicList(model.List(), *this);
  };
  dlg.OnError = [this](const std::function<void()>& f) { Guarded(f); };
  FDialogs.ExecDialog(dlg);
  if (!renamed) return;
  // The dialog closed, the window shows the agreement again, then says
  // what was written.
  TChange shown;
  shown.What = chSchematic | chFlags;
  Show(shown);
  FDialogs.MessageBox(
      this,
      TextCodec::FromUtf8(Format(WindowWord(T::WinSyncRenamed),
                                 {ExpandFileName(FModel.Schematic())})),
      AppTitle(), TMsgKind::Notice);
}
