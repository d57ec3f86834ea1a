// Unit UfrmRenumber: renumbering by position in a dialog, its options
// beside a live picture of the new order; its pairs go to the replacement
// list.
#pragma once

#include <QDialog>
#include <functional>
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
#include "texts/WindowRu.h"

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

  // Asked with the pairs when the button that takes them to the list is
  // pressed; true closes the dialog.
  std::function<bool(const std::vector<korvane::TReplPair>&)> OnToList;

  // The options as the controls hold them, to be remembered.
  korvane::TRenumberSettings Settings() const;
  // The renumbering of the options shown; empty while they can't be read.
  const korvane::TRenumberResult& Result() const { return FResult; }
  std::vector<korvane::TReplPair> Pairs() const { return FResult.Pairs(); }
  // What the options can't be read for, in the user's words; empty when
  // they can.
  const QString& Problem() const { return FProblem; }
  // The summary beside the picture as plain text.
  QString SummaryText() const;
  // A schematic whose designators keep their numbers; empty for none.
  void SetSchematic(const std::string& path);

  // Renumbers and redraws after a change of an option.
  void Recompute();
  // The picture laid out again at the size that fills the view, so that
  // its labels read without zooming (a dense board's need more room).
  // The picture the save-picture button writes: at the size shown, every
  // label in it.
  korvane::TRenumberPicture PictureToSave() const;
  void FitPictureToView();
  // Zoomed in or out far enough, the picture laid out again at the zoomed
  // size, so that labels find the room the zoom gives them.
  void RelayoutForZoom();

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void BuildLayout(const korvane::TRenumberSettings& settings);
  void CreateControls(const korvane::TRenumberSettings& s);
  QWidget* OptionsPanel();
  void ArrangeWindow(QWidget* leftBox);
  void ConnectControls();
  void btnToListClick();
  void btnSavePictureClick();
  void btnSchematicClick();
  void ShowSummary();
  // The label of the field a fault of the options names (its first
  // argument, the option's identity), as the dialog shows it.
  std::string LabelOf(const korvane::Error& fault) const;
  // The fields' names, in their rows and in what is said of them.
  inline static const QString kGridLabel = QString::fromUtf8(
      korvane::texts::WindowWord(korvane::texts::W::GridLabel));
  inline static const QString kStartLabel = QString::fromUtf8(
      korvane::texts::WindowWord(korvane::texts::W::StartLabel));
  // The picture laid out at the current size.
  korvane::TRenumberPicture Laid() const;
  void ShowGridMil();

  TUserDialogs& FDialogs;
  std::vector<std::string> FComps;
  const korvane::TDesign& FDesign;
  const korvane::TBoardPlacements& FPlacements;
  std::string FBoardPath;
  std::string FSchematicPath;
  std::vector<std::pair<std::string, std::string>> FElsewhere;
  korvane::TRenumberResult FResult;
  size_t FPairCount = 0;  // of FResult, where a designator changes
  std::vector<std::string> FUnknownOnly;  // prefixes the field of prefixes
                                          // names the board doesn't have
  QString FProblem;
  bool FFirstPicture = true;
  double FSide = korvane::kPicSide;
  bool FMirror = false;
  class QTimer* FRefit = nullptr;
  class QTimer* FRelayout = nullptr;
  TFileDialogState FSchematicDlg, FPictureDlg;
};
