// What the main window works on, and its commands: the board and the
// result, the component list and the replacement list with its undo, the
// check's flags, the placements, the settings, each file dialog's place.
// The window reads its controls, calls a command and shows what changed;
// the questions a command asks come through TMainQuestions, answered by
// message boxes in the window and by a script in the tests.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "board/Comps.h"
#include "board/Placements.h"
#include "board/ReplEditor.h"
#include "design/Agreement.h"
#include "design/Design.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "run/Check.h"
#include "run/CheckIndex.h"
#include "run/Rename.h"

namespace korvane {

// What would replace a list that isn't empty.
enum class TListFrom { File, Renumbering };

// The answers to closing with a list changed since it was loaded or saved.
enum class TCloseAnswer { Save, Discard, Stay };

class TMainQuestions {
 public:
  virtual ~TMainQuestions() = default;
  // May the list, which isn't empty, be replaced?
  virtual bool ReplaceList(TListFrom from) = 0;
  // The file `path` exists: replace it? `own`: it is the list's own file,
  // which Enter replaces; any other is replaced only by a deliberate Yes.
  virtual bool ReplaceFile(const std::string& path, bool own) = 0;
  // The run's result exists (or is the source): replace it? `last`: it is
  // the result this window wrote last, which Enter replaces as a run is
  // repeated.
  virtual bool Overwrite(const TOverwrite& ask, bool last) = 0;
  // The run to make when pairs stand in places that aren't designators;
  // none writes nothing.
  virtual std::optional<TRenameMode> ChooseRun(
      const TRunQuestion& question) = 0;
  // Consent to what the run's findings need; false writes nothing.
  virtual bool Consent(const TConsentQuestion& question) = 0;
  // Closing with the list changed and not saved.
  virtual TCloseAnswer SaveChangedList() = 0;
  // Which list file to open, and where to save the list (the file
  // dialogs); none when the dialog is cancelled.
  virtual std::optional<std::string> ListOpenPath() = 0;
  virtual std::optional<std::string> ListSavePath() = 0;
};

// The window's file dialogs, and what each keeps from one use to the next:
// the file last chosen, the folder it opens in while it has none, the
// type of file last chosen.
enum class TFileDialog { Source, Result, ListOpen, ListSave, Schematic };
inline constexpr size_t kFileDialogs = 5;
struct TDialogPlace {
  std::string File, Folder;
  int FilterIndex = 1;
};

// What a command changed, for the window to show.
enum TChanged : unsigned {
  chComps = 1,      // the component list (and its marks)
  chList = 2,       // the replacement list
  chSource = 4,     // the source's and the result's names
  chResult = 8,     // the result's name
  chRenumber = 16,  // whether the board can be renumbered
  chFlags = 32,     // the flags of the list's pairs, the pairs as they were
  chSchematic = 64  // the schematic, its result and its agreement
};

struct TChange {
  unsigned What = 0;
  // The list's first pair is to be selected (a list loaded or made anew).
  bool SelectFirst = false;
  // Insert: the designators the list named already.
  std::vector<std::string> AlreadyListed;
  // ChooseSource: the line a board cut short ends on, else 0.
  size_t CutShortAt = 0;
  // ReadAgainIfChanged: the board's file had changed and was read again.
  bool ReadAgain = false;
  // ReadAgainIfChanged: the schematic, changed on disk, is no longer one
  // the board can hold (why), and was let go.
  std::optional<TMessage> SchematicLetGo;
};

class TMainModel {
 public:
  TMainModel();

  // Board and result.
  // Reads the board at `path` (a whole path): its components, the result
  // named after it, the flags. A board that can't be read raises and
  // leaves everything as it was.
  TChange ChooseSource(const std::string& path);
  const std::string& Source() const { return FSrc; }
  const std::string& Result() const { return FDst; }
  // The board's file as it is on disk now, when it changed since it was
  // read (another file by that name, another size or time of its last
  // write): read again, the list and the result kept, so that the grids
  // and the flags show what a run would rename; the schematic too, when
  // either changed (chSource only when the board did). Nothing changed:
  // What is 0. A board that can no longer be read raises, once for each
  // change; a schematic the board can no longer hold is let go.
  TChange ReadAgainIfChanged();
  // The result chosen in its dialog.
  TChange SetResult(const std::string& path);
  // The result as its box names it: a name alone in the result's folder,
  // given the source's extension (TypedResultPath). A name holding a
  // character no file name may hold (IsFileNameBadChar), pasted where the
  // box's keys would have refused it, raises and changes nothing.
  TChange TypeResult(const std::string& typed);
  // Whether the board has placed parts to renumber by position, as far as
  // its text shows without reading them.
  bool MayRenumber() const { return FMayBePlaced; }
  // Where the board's parts are placed, read when first asked for.
  const TBoardPlacements& Placements();
  // The board's parts and nets, read when first asked for.
  const TDesign& Design();

  // The board's schematic, held beside it: checked, renamed and held to
  // agreement with it. Reads the schematic at `path` for the board shown;
  // one that can't be read, a board, or a schematic of another design (by
  // connections, MsgId::OtherDesign) raises and leaves the schematic held
  // as it was. Its result is named after it by the board's suffix.
  TChange ChooseSchematic(const std::string& path);
  // The same for a file that may or may not be the board's schematic (one
  // dropped): nothing, and nothing changed, where it isn't.
  std::optional<TChange> JoinSchematic(const std::string& path);
  TChange DropSchematic();
  const std::string& Schematic() const { return FSch.Path; }
  const std::string& SchematicResult() const { return FSch.Result; }
  // The schematic was found beside the board, not chosen.
  bool SchematicProposed() const { return FSch.Proposed; }
  // Whether a schematic found beside a board just chosen (the board's name
  // with ".sch" in any case) is taken, where it is of this design; kept in
  // the settings file's window section.
  bool ProposesSchematic() const { return FProposeSchematic; }
  void SetProposesSchematic(bool propose, const TSettings& window);
  // The schematic's components, in netlist order.
  const std::vector<std::string>& SchematicDesignators() const {
    return FSch.Comps;
  }
  // The pairs' findings in the schematic, in list order; empty while there
  // is no schematic or no list.
  const std::vector<TPairCheck>& SchematicChecks() const { return FSch.Checks; }
  // The flags of pair `row` in either file.
  unsigned PairFlags(size_t row) const;
  // How the schematic agrees with the board (Compare(board, schematic));
  // nothing without a schematic.
  const std::optional<TComparison>& Agreement() const { return FAgreement; }
  // The schematic's design, read with it; empty without one.
  const TDesign& SchematicDesign() const;

  // The lists.
  const TCompList& Comps() const { return *FComps; }
  // The components' designators, in the list's order.
  std::vector<std::string> Designators() const;
  // The list changes only through the commands below, each of which
  // checks it again once.
  const TReplList& Repls() const { return *FRepls; }
  // What the check finds in each pair against the board shown; empty
  // while no board is.
  const std::vector<TPairCheck>& Checks() const { return FChecks; }
  // The list differs from the one last loaded or saved.
  bool Modified() const { return FEditor->Modified(); }
  bool CanUndo() const { return FEditor->CanUndo(); }
  bool CanRedo() const { return FEditor->CanRedo(); }

  // Commands on the list; rows are 0-based.
  TChange Insert(std::vector<int> rows, const std::string& prefix,
                 const std::string& suffix);
  // With no prefix and no suffix nothing is inserted: What is 0.
  TChange InsertAll(const std::string& prefix, const std::string& suffix);
  TChange Delete(int first, int last);
  // The pairs of the components of `rows` (0-based in the component list),
  // in one step of undo; none listed: What is 0.
  TChange DeleteComponentPairs(const std::vector<int>& rows);
  // Whether a component of `rows` is in the list, so that there is
  // something to delete for it.
  bool AnyListed(const std::vector<int>& rows) const;
  // The new designator of pair `row`, as its cell's editor holds it.
  TChange SetNew(int row, const std::string& value);
  // The cell's editor closed: the next key starts a change of its own.
  void EndEdit() { FEditor->EndEdit(); }
  TChange Undo();
  TChange Redo();
  // The open command: the question a list that isn't empty asks, then
  // which file (ListOpenPath), then its pairs; a file that can't be read
  // raises and changes nothing.
  TChange OpenList(TMainQuestions& ask);
  // The same for a list file dropped on the list: no dialog.
  TChange LoadList(const std::string& path, TMainQuestions& ask);
  TChange TakeRenumberPairs(const std::vector<TReplPair>& pairs,
                            TMainQuestions& ask);
  const std::string& ListFile() const { return FListFile; }
  // The save command: where (ListSavePath), then whether to replace a file
  // that is there; false when the user stopped it. Nothing to save is
  // true: the window says so before it asks.
  bool SaveList(TMainQuestions& ask);

  // The run, with its questions.
  TRunReport Run(bool delPath, TMainQuestions& ask);
  // The schematic renamed alone by `list` (the pairs that bring it in line
  // with the board), its designators only, to its result under the run's
  // rules and questions; the result written becomes the window's schematic,
  // held to the board again. The board is never written.
  TRunReport RenameSchematic(const std::vector<TReplPair>& list, bool delPath,
                             TMainQuestions& ask);
  // `list` saved where ListSavePath says, after the question an existing
  // file asks; false when the user stopped it.
  bool SaveSchematicList(const std::vector<TReplPair>& list,
                         TMainQuestions& ask);
  // A test seam: the step that writes every result's bytes.
  void SetWriteSink(ByteSink* sink) { FSink = sink; }
  // Whether the window may close: a changed list is saved first, or let
  // go, as the user says.
  bool MayClose(TMainQuestions& ask);

  // Where a file dialog opens: as it was left; the list's dialogs in the
  // board's folder while they have chosen nothing, the save dialog at the
  // list's own file.
  TDialogPlace& DialogPlace(TFileDialog dialog);

  // The settings of the window, read and written beside the program.
  const TSettings& Settings() const { return FSettings; }
  // `own`: the file is in the user's own folder of settings (an installed
  // copy), which writing makes where it is missing; beside the program a
  // missing folder fails the write.
  void LoadSettings(const std::string& ini, bool own = false);
  void SaveSettings(const std::string& ini, const TSettings& settings);
  // The renumbering dialog's options as the settings file keeps them, one
  // that can't be read given its default.
  TRenumberSettings RenumberSettings() const;
  // The dialog's options kept as typed where each can be read, as they
  // were where it can't; after the window's own values (`window`, as its
  // controls hold them) where the file has none yet, so that they stay
  // first.
  void KeepRenumberSettings(const TRenumberSettings& typed,
                            const TSettings& window);

 private:
  // A list that isn't empty is replaced only when the user says so: the one
  // question, in the words of what would replace it.
  bool MayReplaceList(TListFrom from, TMainQuestions& ask) const;
  // The list's flags counted again, after every command that changes it.
  void Recheck();
  TChange ReadList(const std::string& path);
  // The board at `path` read and shown, the schematic kept.
  TChange ReadSource(const std::string& path);
  // The schematic beside the board just read, taken where it is proposed
  // and of this design; anything else leaves none.
  void ProposeSchematicBeside();
  void RecheckSchematic();
  void CompareWithSchematic();
  // The hooks every run of the window asks its questions through.
  TRenameHooks RunHooks(TMainQuestions& ask);

  std::unique_ptr<TCompList> FComps;
  std::unique_ptr<TReplList> FRepls;
  std::unique_ptr<TReplEditor> FEditor;
  std::string FSrc, FDst, FListFile;
  // What the board's file was when it was read.
  struct TStamp {
    sys::FileId Id;
    std::uint64_t Size = 0;
    std::int64_t Modified = 0;
    // A file gone is gone alike each time it is asked of.
    bool operator==(const TStamp& o) const {
      const bool sameFile = Id.Known ? Id == o.Id : !o.Id.Known;
      return sameFile && Size == o.Size && Modified == o.Modified;
    }
  };
  static TStamp StampOf(const std::string& path);
  TStamp FSrcStamp;
  struct TSchematic {
    std::string Path, Result;
    bool Proposed = false;
    TStamp Stamp;
    TCheckIndex Index;
    std::vector<std::string> Comps;
    std::vector<TPairCheck> Checks;
    std::shared_ptr<const TDesign> Design;
  };
  TSchematic FSch;
  std::optional<TComparison> FAgreement;
  bool FProposeSchematic = true;
  ByteSink* FSink = nullptr;
  TSettings FSettings;
  std::string FIni;  // the settings file
  bool FOwnFolder = false;
  TCheckIndex FCheckIndex;
  std::vector<TPairCheck> FChecks;
  TBoardPlacements FPlacements;
  bool FPlacementsRead = false, FMayBePlaced = false;
  std::shared_ptr<const TDesign> FDesign;
  std::array<TDialogPlace, kFileDialogs> FDialogPlaces;
  // The results the last run wrote, which the next run replaces by Enter.
  std::vector<sys::FileId> FLastResults;
};

}  // namespace korvane
