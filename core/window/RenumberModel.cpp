/*
 * Turns the options as typed into a renumbering and keeps what is derived from it in step. The
 * constructor, SetSettings and SetSchematic each end in Renumber, which stores either a fresh
 * result or the reason there is none; the queries and the picture then read that stored state. The
 * picture's path is checked against the board and the schematic before anything is written.
 */
#include "window/RenumberModel.h"

#include "board/BoardReader.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "renumber/SchematicKeeps.h"

namespace korvane {

// The design and the placements are held by reference, so the caller's objects must outlive this
// model.
TRenumberModel::TRenumberModel(std::vector<std::string> comps,
                               const TDesign& design,
                               const TBoardPlacements& placements,
                               TRenumberSettings settings,
                               std::string boardPath)
    : FComps(std::move(comps)),
      FDesign(design),
      FPlacements(placements),
      FBoardPath(std::move(boardPath)),
      FSettings(std::move(settings)) {
  Renumber();
}

void TRenumberModel::SetSettings(TRenumberSettings settings) {
  FSettings = std::move(settings);
  Renumber();
}

bool TRenumberModel::PlacesCount() const {
  return OrderNamed(FSettings.By) != TOrderBy::Number;
}

bool TRenumberModel::BottomStartCounts() const {
  return PlacesCount() && FSettings.BottomOwn;
}

// The last options that could be read keep their picture's side: a fault
// leaves the result empty, never half of one.
void TRenumberModel::Renumber() {
  try {
    TRenumberOptions o = RenumberOptionsOf(FSettings);
    // The options are made anew from the settings each time, so the designators kept by
    // SetSchematic have to be added again on every pass.
    o.Elsewhere = FElsewhere;
    FUnknownOnly = PrefixesNotAmong(FComps, o.Only);
    FResult = korvane::Renumber(FComps, FPlacements, o);
    FMirror = o.MirrorBottom;
    FProblem.reset();
  } catch (const Error& e) {
    FProblem = e.Message();
    FResult = {};
    FUnknownOnly.clear();
  }
  // Counted after either outcome, so the number never belongs to an earlier result.
  FPairCount = FResult.Pairs().size();
}

// The test for no arguments comes first because front() on an empty vector is undefined.
std::optional<TRenumberOption> TRenumberModel::ProblemOption() const {
  if (!FProblem || FProblem->Args.empty()) return std::nullopt;
  return RenumberOptionNamed(FProblem->Args.front());
}

std::string TRenumberModel::GridMil() const {
  const auto pm = GridOf(FSettings.Grid);
  if (!pm) return {};
  // In thousandths of a mil, rounded half up, exactly: a mil is 25.4 µm.
  constexpr long long kPmPerMil = 25400000;
  // Half a mil's worth of picometres is added before the division to round. A grid of 2.5 mm is
  // 2,500,000,000 pm, which gives 98425 thousandths and a remainder, so it shows as "≈ 98.425
  // mil"; 2.54 mm divides evenly and shows as "= 100 mil".
  const long long thousandths = (*pm * 1000 + kPmPerMil / 2) / kPmPerMil;
  const bool exact = (*pm * 1000) % kPmPerMil == 0;
  std::string mil = std::to_string(thousandths / 1000);
  if (const long long frac = thousandths % 1000) {
    // Adding 1000 keeps the leading zeros: 50 becomes "1050", then "050", then "05". The loop that
    // trims zeros must end, as the fraction isn't 0 here.
    std::string digits = std::to_string(1000 + frac).substr(1);
    while (digits.back() == '0') digits.pop_back();
    mil += '.' + digits;
  }
  return (exact ? "= " : "\xE2\x89\x88 ") + mil + " mil";
}

// The reading and judging fill a local list, and the members change only after both succeed. An
// empty path skips them, which clears the kept designators and renumbers without them.
void TRenumberModel::SetSchematic(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> elsewhere;
  if (!path.empty()) {
    TCompList comps;
    const TBytes text = ReadBoard(path, TReplList(), comps);
    const std::string_view bytes(text.data(), text.size());
    if (!IsSchematicText(bytes))
      throw Error(MsgId::NotASchematic, {ExpandFileName(path)},
                  ExpandFileName(path));
    elsewhere = SchematicKeeps(path, bytes, comps, FDesign);
  }
  FSchematicPath = path;
  FElsewhere = std::move(elsewhere);
  Renumber();
}

std::string TRenumberModel::SchematicDialogStart() const {
  return FSchematicPath.empty() ? std::string(FolderPart(FBoardPath))
                                : FSchematicPath;
}

TRenumberPicture TRenumberModel::Picture(double side,
                                         bool leaveOutCrowded) const {
  return BuildRenumberPicture(FResult, FPlacements, FMirror, side,
                              leaveOutCrowded);
}

std::string TRenumberModel::PicturePathProposed() const {
  if (!FPicturePath.empty()) return FPicturePath;
  std::string name(NamePart(FBoardPath));
  const size_t dot = name.rfind('.');
  // Only the last extension is cut, so "main.v2.brd" gives "main.v2-renumber.svg". A name whose
  // only dot comes first is kept whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return std::string(FolderPart(FBoardPath)) + name + "-renumber.svg";
}

void TRenumberModel::RefusePicturePath(const std::string& path) const {
  RefuseWritingOver(path, {{FBoardPath, TReadRole::Board},
                           {FSchematicPath, TReadRole::Schematic}});
}

void TRenumberModel::SavePicture(const std::string& path,
                                 const TRenumberPicture& picture,
                                 const TPictureWords& words) {
  // Checked here as well, so the rule holds even when the caller hasn't asked RefusePicturePath.
  // The path is remembered only after the write, so a failed one leaves the earlier proposal.
  RefusePicturePath(path);
  WriteFileAtomic(path, PictureSvg(picture, words));
  FPicturePath = path;
}

}  // namespace korvane
