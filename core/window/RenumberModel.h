// The renumbering dialog's state and rules, apart from its widgets: the
// options as typed, the renumbering they give (or why they can't be read),
// its counts, the prefixes named that the board lacks, the schematic whose
// designators keep their numbers, and where the dialog's files go. The
// dialog shows what this holds and passes on what the user does.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Error.h"
#include "board/Placements.h"
#include "design/Design.h"
#include "files/Settings.h"
#include "renumber/PictureModel.h"
#include "renumber/Renumber.h"
#include "renumber/RenumberPicture.h"
#include "renumber/RenumberSettings.h"

namespace korvane {

class TRenumberModel {
 public:
  // `comps` are the board's designators in netlist order, `design` its
  // parts and nets (which a schematic is held to), `boardPath` its file
  // (which nothing here is ever written over).
  TRenumberModel(std::vector<std::string> comps, const TDesign& design,
                 const TBoardPlacements& placements, TRenumberSettings settings,
                 std::string boardPath);

  // The options as the fields hold them; each change renumbers anew.
  const TRenumberSettings& Settings() const { return FSettings; }
  void SetSettings(TRenumberSettings settings);
  // Which fields mean anything: by number, neither places nor sides.
  bool PlacesCount() const;
  bool BottomStartCounts() const;

  // The renumbering of the options; empty while they can't be read.
  const TRenumberResult& Result() const { return FResult; }
  std::vector<TReplPair> Pairs() const { return FResult.Pairs(); }
  // The pairs in which a designator changes.
  size_t PairCount() const { return FPairCount; }
  // Why the options can't be read (a MsgId::Option... message whose first
  // argument names the option), and the option it names.
  const std::optional<TMessage>& Problem() const { return FProblem; }
  std::optional<TRenumberOption> ProblemOption() const;
  // The prefixes the field of prefixes to renumber names that no designator
  // of the board has.
  const std::vector<std::string>& UnknownOnly() const { return FUnknownOnly; }
  // Whether the bottom side is drawn as seen from below.
  bool MirrorBottom() const { return FMirror; }
  bool MayTakePairs() const { return !FProblem && FPairCount > 0; }
  bool MaySavePicture() const { return !FProblem; }

  // The grid step in mil beside the field: "= 100 mil", "≈ 98.425 mil"
  // (to a thousandth, rounded half up); empty while it can't be read.
  std::string GridMil() const;

  // A schematic whose designators missing from the board keep their
  // numbers; "" for none. Refuses a board and another design's schematic
  // (by connections), saying which; the schematic chosen before stays.
  void SetSchematic(const std::string& path);
  const std::string& SchematicPath() const { return FSchematicPath; }
  // Where the schematic's file dialog starts: the schematic chosen last,
  // else the board's folder.
  std::string SchematicDialogStart() const;

  // The picture laid out at `side` points; `leaveOutCrowded` leaves out the
  // labels with no room at that size.
  TRenumberPicture Picture(double side, bool leaveOutCrowded) const;
  // The file the save-picture dialog proposes: the last one saved, else
  // "<board>-renumber.svg" beside the board.
  std::string PicturePathProposed() const;
  // Refuses `path` where it is the board or the schematic; the caller then
  // asks before replacing another existing file.
  void RefusePicturePath(const std::string& path) const;
  // Writes the picture (its words in `words`) to `path`, whole or not at
  // all, and proposes it the next time.
  void SavePicture(const std::string& path, const TRenumberPicture& picture,
                   const TPictureWords& words);

 private:
  void Renumber();

  std::vector<std::string> FComps;
  const TDesign& FDesign;
  const TBoardPlacements& FPlacements;
  std::string FBoardPath;
  TRenumberSettings FSettings;
  std::string FSchematicPath, FPicturePath;
  std::vector<std::pair<std::string, std::string>> FElsewhere;
  TRenumberResult FResult;
  size_t FPairCount = 0;
  std::optional<TMessage> FProblem;
  std::vector<std::string> FUnknownOnly;
  bool FMirror = false;
};

}  // namespace korvane
