// Unit UfrmMain: the main window, its grid class, and the handlers that tie
// the controls to the core.
#pragma once

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "CustomDrawGrid.h"
#include "Error.h"
#include "UserDialogs.h"
#include "texts/Window.h"
#include "window/MainModel.h"

// Both grids of the window: the second column always fills the grid's
// width, and selecting a cell always starts a new selection at it.
class TDrawGrid : public TCustomDrawGrid {
  Q_OBJECT
 public:
  using TCustomDrawGrid::TCustomDrawGrid;

  virtual void AdjustColWidths();
  // The cell becomes the current cell and the whole selection, the grid is
  // repainted at once, then OnSelectCell is asked. (-1, -1) leaves no
  // current cell.
  bool SelectCell(int ACol, int ARow) override;

 protected:
  void ColWidthsChanged() override;
  void Resize() override;
  void ShowingChanged() override;

 private:
  bool FAdjusting = false;
};

// A group box drawn the classic way at any style: its caption sits on the
// frame's top line, and the frame encloses everything placed below it.
class TGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override;
};

// Where the text of a grid cell goes: inside its edges, left of the warning
// sign when the cell has one.
QRect CellTextRect(const QRect& cell, bool warn);

class TfrmMain : public QWidget, private korvane::TMainQuestions {
  Q_OBJECT
 public:
  // `exePath` locates the settings file and the help file beside it.
  TfrmMain(TUserDialogs& dialogs, const QString& exePath,
           QWidget* parent = nullptr);
  ~TfrmMain() override;

  // Handlers.
  void FormCreate();
  void FormDestroy();
  void btnSrcFileClick();
  void btnDstFileClick();
  void btnRunClick();
  void btnHelpClick();
  void btnCloseClick();
  void btnInsertClick();
  void btnInsertAllClick();
  void btnDeleteClick();
  void btnReplaceListOpenClick();
  void btnReplaceListSaveClick();
  void btnRenumberClick();
  void FormCloseQuery(bool& CanClose);
  void dgCompsDrawCell(QPainter& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State);
  void dgReplsDrawCell(QPainter& canvas, int ACol, int ARow, const QRect& Rect,
                       TGridDrawState State);
  void dgReplsSelectCell(int ACol, int ARow, bool& CanSelect);
  void dgReplsGetEditText(int ACol, int ARow, QString& Value);
  void dgReplsSetEditText(int ACol, int ARow, const QString& Value);
  void dgReplsKeyPress(char& Key);
  void lblEmailClick();

  // A board named when the program is started (a file manager's "open
  // with"): chosen as the source button would choose it.
  void OpenBoard(const QString& path);
  // A board and its schematic given together (started with both, or both
  // dropped): the board chosen, then the schematic.
  void OpenDesign(const QString& board, const QString& schematic);

  // The board's schematic: chosen in its dialog, let go, brought in line.
  void btnDesignChooseClick();
  void btnDesignDropClick();
  void btnSyncClick();
  const std::string& SchematicFileName() const { return FModel.Schematic(); }
  const std::string& SchematicResultName() const {
    return FModel.SchematicResult();
  }
  // The height the schematic's row adds to the window while it shows.
  static constexpr int kDesignRow = 70;

  // Methods.
  void LoadSettings();
  void SaveSettings();
  static QString ShownPath(const std::string& path);
  // A word about a command that did nothing, shown beside its control.
  void ShowHint(QWidget* at, const QString& text);
  // The window's tooltip: `text` below the point `at` of `widget` (above it
  // when there is no room below), kept inside the window and letting every
  // click through to what lies under it; empty text hides it.
  void ShowTip(QWidget* widget, QPoint at, const QString& text);
  const QLabel* Tip() const { return FTip; }
  const QString& LastHint() const { return FLastHint; }

  // What the window works on, read only: it changes through the window's
  // commands alone.
  const korvane::TBoardPlacements& Placements() { return FModel.Placements(); }
  const std::string& DialogFile(korvane::TFileDialog dialog) {
    return FModel.DialogPlace(dialog).File;
  }
  const std::string& SrcFileName() const { return FModel.Source(); }
  const std::string& DstFileName() const { return FModel.Result(); }
  const std::string& DstSuffix() const { return FModel.Settings().DstPCBSuff; }
  const std::string& ReplFileName() const { return FModel.ListFile(); }
  const korvane::TCompList& Comps() const { return FModel.Comps(); }
  const korvane::TReplList& Repls() const { return FModel.Repls(); }
  const std::vector<korvane::TPairCheck>& ReplChecks() const {
    return FModel.Checks();
  }
  // The tooltip of a row of the replacement grid: the check's sentences of
  // a flagged pair, else empty.
  QString ReplRowHint(int ARow) const;
  // Recounts the flags after a change of the list made from outside.
  QColor WarningColour() const { return FWarningColour; }
  // Whether the replacement list holds pairs made or changed since a list
  // file was last loaded or saved: closing then asks to save it.
  bool ReplsModified() const { return FModel.Modified(); }
  // The text a cell of a grid shows when the cell cuts it, for its tooltip;
  // empty when the whole text fits.
  QString CutCellText(const TDrawGrid* grid, int ACol, int ARow) const;
  // The first size, which is also the smallest.
  static constexpr int kFirstWidth = 409, kFirstHeight = 493;
  // Where the settings file is, as the core decides it for this copy of the
  // program (WindowSettingsFile).
  QString SettingsFileName() const;
  // Whether this copy was installed for everyone (ProgramCopy).
  bool InstalledForEveryone() const;
  // The folder of the program's own files when it is installed under a
  // prefix, with its separator; else empty.
  QString InstalledDataDir() const;
  static QString AppTitle();
  // The board read again where its file changed on disk, and the person
  // told; false when it hadn't changed.
  bool ReadBoardAgain();
  // The component grid's rows picked, 0-based in the component list.
  std::vector<int> SelectedComponents() const;
  // Their pairs out of the list (the component grid's Del and menu item).
  void DeleteComponentPairs();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The controls, named after their fields (objectName) for whoever drives
  // the window from outside.
  QLabel* lblSrcFile;
  QLineEdit* edSrcFile;
  QToolButton* btnSrcFile;
  QPushButton* btnRun;
  QPushButton* btnHelp;
  QLabel* lblDstFile;
  QLineEdit* edDstFile;
  QToolButton* btnDstFile;
  QPushButton* btnClose;
  QLabel* lblComps;
  QLabel* lblReplace;
  TDrawGrid* dgComps;
  QToolButton* btnInsert;
  QToolButton* btnInsertAll;
  QToolButton* btnDelete;
  QToolButton* btnReplaceListOpen;
  QToolButton* btnReplaceListSave;
  QToolButton* btnRenumber;
  TDrawGrid* dgRepls;
  QGroupBox* grbInsertOpt;
  QLabel* lblPrefix;
  QLineEdit* edPrefix;
  QLabel* lblSuffix;
  QLineEdit* edSuffix;
  QCheckBox* chbDelPath;
  QLabel* lblEmail;
  // The schematic: its button on the source's row, and its own row below
  // everything else while the window holds one.
  QToolButton* btnDesign;
  QWidget* pnlDesign;
  QLabel* lblDesign;
  QLineEdit* edDesign;
  QToolButton* btnDesignOpen;
  QToolButton* btnDesignDrop;
  QLabel* lblDesignResult;
  QLabel* lblAgreement;
  QPushButton* btnSync;
  QAction* actDesignPropose;

  void ChooseSource(const QString& fullPath);
  void ChooseSchematic(const QString& fullPath);
  // The schematic's row as the model holds it: shown or not (the window
  // growing or shrinking by it), its names, the agreement.
  void ShowDesign();
  void BuildDesign();
  int DesignButtonWidth() const;
  void PlaceDesign();
  // The load command once its file is known: the question for a list that
  // isn't empty, then the file.
  void LoadListFile(const QString& path);
  // A file chosen in one of the window's dialogs (its place kept by the
  // model, so that no dialog offers a file of another's kind); none when it
  // is cancelled.
  std::optional<std::string> ChooseFile(korvane::TFileDialog dialog,
                                        TFileDialogKind kind,
                                        korvane::texts::T filter,
                                        const char* extension);
  // What a command of the model changed, shown: the boxes, the grids, the
  // flags, the renumbering button.
  void Show(const korvane::TChange& change);
  // Renumbering's pairs become the list, after the question a list that
  // isn't empty asks; false when the user keeps the list.
  bool TakeRenumberPairs(const std::vector<korvane::TReplPair>& pairs);
  // The questions the model asks, answered by the user's dialogs.
  bool ReplaceList(korvane::TListFrom from) override;
  bool ReplaceFile(const std::string& path, bool own) override;
  bool Overwrite(const korvane::TOverwrite& ask, bool last) override;
  std::optional<korvane::TRenameMode> ChooseRun(
      const korvane::TRunQuestion& question) override;
  bool Consent(const korvane::TConsentQuestion& question) override;
  korvane::TCloseAnswer SaveChangedList() override;
  std::optional<std::string> ListOpenPath() override;
  std::optional<std::string> ListSavePath() override;
  // A file dragged over the window at `pos`: a board or schematic anywhere,
  // a list file over the replacement grid; anything else, or several files,
  // is none.
  enum class TDropKind { None, Board, List, Schematic, Design };
  TDropKind DropKindOf(const QMimeData* data, const QPoint& pos,
                       QString* path = nullptr,
                       QString* second = nullptr) const;
  // How a control follows the window's growth, across and down: it stays,
  // stretches by what is gained, keeps to the right (or bottom) edge, or,
  // between the two grids, takes the left half's, the middle's or the
  // right half's share.
  enum class TFollow {
    Stay,
    Stretch,
    Right,
    Bottom,
    LeftHalf,
    Middle,
    RightHalf
  };
  struct TControlPlace {
    QWidget* Control;
    QRect First;  // at the first size, in its parent
    TFollow Across, Down;
  };
  // The table of every control's place (FPlaces), and the controls placed
  // by it at the window's size.
  void PlaceAtFirstSize();
  void PlaceControls();
  std::vector<TControlPlace> FPlaces;
  // The replacement grid after a change of the list: its rows, whether its
  // cells can be edited, the first pair selected when `selectFirst`, the
  // flags, and the marks in the component grid.
  void ShowRepls(bool selectFirst);
  // Undoes (or redoes) the last change of the list, marks included.
  void UndoListChange(bool redo);
  // Ctrl+A and Del on a grid.
  bool GridKey(TDrawGrid* grid, QKeyEvent* e);
  // A key in an edit box the window takes first (an accelerator, a
  // character no file name may hold, typing into the source's box).
  bool BoxKey(QObject* watched, QKeyEvent* key);
  // A grid's own events: its menu, its keys, its tooltips.
  bool GridEvent(TDrawGrid* grid, QObject* watched, QEvent* e);
  bool TryAccelerator(QKeyEvent* e);
  // The window built: its parts, each control's name and place, the order
  // Tab goes in.
  void BuildLayout();
  void BuildFiles();
  void BuildLists();
  void BuildBelow();
  void BuildTip();
  void NameControls();
  void SetTabOrder();
  QColor AccentColour() const;
  void BindEvents();
  // Runs a handler; an error it raises goes to the default error display and
  // the window goes on working.
  template <class F>
  void Guarded(F&& handler);
  void ShowError(const std::string& message);
  // The result as the box names it, made a whole path (CompleteResult).
  void CompleteResult();
  // The component grid's designator column as wide as its longest
  // designator needs, within half the grid; kDesignatorColumn at least.
  void FitDesignatorColumn();
  // The width of the widest designator in `metrics`.
  int WidestDesignator(const QFontMetrics& metrics) const;
  static constexpr int kDesignatorColumn = 48;
  void DrawListCell(QPainter& canvas, int ACol, int ARow, const QRect& Rect,
                    TGridDrawState State, const char* const titles[2],
                    bool listHasItems, const std::string* text,
                    bool highlighted, bool grey, bool warn = false);
  // The run buttons' default frame: on the focused push button while one
  // has the focus, else on the run button.
  void KeepDefaultButton(QWidget* focused);
  // A question before a file is replaced: Yes or No, No the default.
  bool AskReplace(const QString& question);
  // The window's own values as its controls hold them.
  korvane::TSettings WindowSettings() const;
  std::string ReplAffix(const QLineEdit* box) const;
  void AttachDrawCell(TDrawGrid* grid, bool attach);
  // The right-click menu of a grid, and showing it for a click at `at` of
  // its viewport.
  QMenu* GridMenu(TDrawGrid* grid);
  void ShowGridMenu(TDrawGrid* grid, const QPoint& at);

  TUserDialogs& FDialogs;
  QString FExePath;
  QString FLastHint;
  korvane::TMainModel FModel;
  QLabel* FTip = nullptr;
  QTimer* FTipTimer = nullptr;
  QColor FWarningColour;
  QMetaObject::Connection FFocusWatch;
  bool FShown = false;
};

template <class F>
void TfrmMain::Guarded(F&& handler) {
  try {
    handler();
  } catch (const korvane::Error& e) {
    ShowError(korvane::texts::WindowText(e.Message()));
  } catch (const std::bad_alloc&) {
    ShowError(korvane::texts::WindowText({korvane::MsgId::OutOfMemory, {}}));
  } catch (const std::exception& e) {
    ShowError(e.what());
  }
}
