// Unit UfrmRenumber: renumbering by position in a dialog, its options
// beside a live picture of the new order; its pairs go to the replacement
// list.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Error.h"
#include "RenumberView.h"
#include "UserDialogs.h"
#include "board/Comps.h"
#include "board/Placements.h"
#include "design/Design.h"
#include "files/Settings.h"
#include "renumber/PictureModel.h"
#include "renumber/Renumber.h"
#include "texts/Window.h"
#include "window/RenumberModel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QToolButton;

class TfrmRenumber : public QDialog {
  Q_OBJECT
 public:
  // `comps` are the board's designators in netlist order; `boardPath` the
  // board's file, which the picture may never be saved over.
  // `design` the board's parts and nets, which a schematic is held to.
  TfrmRenumber(TUserDialogs& dialogs, std::vector<std::string> comps,
               const korvane::TDesign& design,
               const korvane::TBoardPlacements& placements,
               const korvane::TRenumberSettings& settings,
               std::string boardPath, QWidget* parent = nullptr);

  // Asked with the pairs when the button that takes them to the list is
  // pressed; true closes the dialog.
  std::function<bool(const std::vector<korvane::TReplPair>&)> OnToList;

  // The options, the renumbering they give and the schematic.
  const korvane::TRenumberModel& Model() const { return FModel; }
  // The options as the controls hold them, to be remembered.
  const korvane::TRenumberSettings& Settings() const {
    return FModel.Settings();
  }
  // The summary beside the picture as plain text.
  QString SummaryText() const;
  // A schematic whose designators keep their numbers; empty for none.
  void SetSchematic(const std::string& path);

  // The picture laid out again at the size that fills the view, so that
  // its labels read without zooming (a dense board's need more room).
  // The picture the save-picture button writes: at the size shown, every
  // label in it.
  korvane::TRenumberPicture PictureToSave() const;
  void FitPictureToView();
  // Zoomed in or out far enough, the picture laid out again at the zoomed
  // size, so that labels find the room the zoom gives them.
  void RelayoutForZoom();
  // The size the picture shown is laid out at.
  double PictureSide() const { return FSide; }
  // Until the picture of the options is laid out and drawn (for tests).
  void WaitPicture();
  // Run on the layout's own thread before each layout of a big board (for
  // tests, to hold a layout back).
  static std::function<void()> BeforeLayout;

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Found by these names in tests (objectName).
  QLineEdit* edGrid;
  QLabel* lblGridMil;
  QComboBox* cbOrder;   // by rows, by columns, by number
  QComboBox* cbCorner;  // the four corners, top left first
  QCheckBox* chbBottomOwn;
  QLineEdit* edBottomStart;
  QCheckBox* chbMirrorBottom;
  QLineEdit* edStart;
  QLineEdit* edOnly;
  QLineEdit* edSkip;
  QLineEdit* edSchematic;
  QToolButton* btnSchematic;
  QToolButton* btnNoSchematic;
  TRenumberView* View;
  QPushButton* btnFit;
  QTextBrowser* memSummary;
  QPushButton* btnToList;
  QPushButton* btnSavePicture;
  QPushButton* btnCancel;

  void BuildLayout(const korvane::TRenumberSettings& settings);
  void CreateControls(const korvane::TRenumberSettings& s);
  QWidget* OptionsPanel();
  void ArrangeWindow(QWidget* leftBox);
  void ConnectControls();
  void btnToListClick();
  void btnSavePictureClick();
  void btnSchematicClick();
  void ShowSummary();
  // The label of the field the options' fault names, as the dialog shows
  // it.
  std::string ProblemLabel() const;
  // Hands the options to the model and shows what it then holds; the
  // picture of options being typed once the typing pauses.
  void Recompute(bool typing = false);
  void ShowModel();
  // The options' picture shown: laid out here for a small board, on a
  // thread of its own for a big one, shown when it comes (the picture of
  // options changed meanwhile never is).
  void ShowPicture(bool fit);
  std::shared_ptr<const korvane::TRenumberModel> Snapshot() const;
  // The options as the controls hold them.
  korvane::TRenumberSettings Typed() const;
  // The fields' names, in their rows and in what is said of them.
  static QString GridLabel();
  static QString StartLabel();
  // The picture laid out at the current size.
  korvane::TRenumberPicture Laid() const;

  TUserDialogs& FDialogs;
  korvane::TRenumberModel FModel;
  bool FFirstPicture = true;
  double FSide = korvane::kPicSide;
  class QTimer* FRefit = nullptr;
  class QTimer* FRelayout = nullptr;
  class QTimer* FTyped = nullptr;
  class TBackground* FLayout = nullptr;
  bool FBig = false;  // laid out apart
  TFileDialogState FSchematicDlg, FPictureDlg;
};
