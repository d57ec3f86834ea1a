// The board's schematic in the window: chosen, proposed, checked with the
// board, held to it by connections, and renamed with it.
#include "Error.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/ReplFile.h"
#include "files/IniFile.h"
#include "files/Paths.h"
#include "run/Judgement.h"
#include "text/Cp1251.h"
#include "window/MainModel.h"

namespace korvane {

namespace {

TChange Changed(unsigned what) {
  TChange change;
  change.What = what;
  return change;
}

}  // namespace

TChange TMainModel::ChooseSchematic(const std::string& path) {
  // Read and judged before anything changes.
  if (!FSrc.empty() && sys::IdentifyFile(path) == sys::IdentifyFile(FSrc) &&
      sys::IdentifyFile(path).Known)
    throw Error(MsgId::NotASchematic, {ExpandFileName(path)},
                ExpandFileName(path));
  // The stamp is taken before the file is read, so a write landing between the two leaves the
  // older stamp, and a later comparison with the disk still sees a change.
  const TStamp stamp = StampOf(path);
  TCompList comps;
  TBytes text = ReadBoard(path, TReplList(), comps);
  const std::string_view view(text.data(), text.size());
  if (!IsSchematicText(view))
    throw Error(MsgId::NotASchematic, {ExpandFileName(path)},
                ExpandFileName(path));
  auto design = std::make_shared<const TDesign>(ReadDesign(view));
  // With no board chosen there is nothing to hold the schematic against, and it is accepted on its
  // own.
  if (!FSrc.empty())
    if (const auto foreign = ForeignPair(Design(), *design))
      throw Error(MsgId::OtherDesign,
                  {ExpandFileName(path), std::to_string(foreign->Paired),
                   std::to_string(foreign->Smaller)},
                  ExpandFileName(path));
  // Built apart and moved into FSch once complete, so a refusal above leaves the schematic held
  // untouched. Proposed starts false here, which is why ProposeSchematicBeside sets it only after
  // this has returned.
  TSchematic sch;
  sch.Path = path;
  sch.Result = MakeDstFileName(path, Cp1251ToUtf8(FSettings.DstPCBSuff));
  sch.Stamp = stamp;
  for (int i = 0; i < comps.Count(); ++i)
    sch.Comps.push_back(comps.Items(i).Refdes);
  // The text is moved away here, so `view`, which points into it, may not be used from this line
  // on. The designators must be gathered first, as the index is built from them.
  sch.Index = TCheckIndex(std::move(text), sch.Comps);
  sch.Design = std::move(design);
  FSch = std::move(sch);
  // Both steps read FSch and so must follow the move. The flags count as changed too, because
  // PairFlags merges the schematic's findings with the board's.
  CompareWithSchematic();
  RecheckSchematic();
  return Changed(chSchematic | chFlags);
}

// Turns a refusal by ChooseSchematic into an empty answer. Only Error is caught; any other
// exception still reaches the caller.
std::optional<TChange> TMainModel::JoinSchematic(const std::string& path) {
  if (FSrc.empty()) return std::nullopt;
  try {
    return ChooseSchematic(path);
  } catch (const Error&) {
    return std::nullopt;
  }
}

TChange TMainModel::DropSchematic() {
  if (FSch.Path.empty()) return {};
  FSch = {};
  FAgreement.reset();
  return Changed(chSchematic | chFlags);
}

// The shared empty design is static so that the returned reference outlives the call. A reference
// to a real design belongs to the schematic held: don't keep it across a choice or a drop.
const TDesign& TMainModel::SchematicDesign() const {
  static const TDesign none;
  return FSch.Design ? *FSch.Design : none;
}

void TMainModel::ProposeSchematicBeside() {
  if (!FProposeSchematic) return;
  const std::string beside = SchematicBeside(FSrc);
  if (beside.empty()) return;
  // A file beside the board that isn't its schematic is no fault of the
  // board: it is only not proposed.
  if (JoinSchematic(beside)) FSch.Proposed = true;
}

// The choice takes effect in memory even where there is no settings file to keep it. A schematic
// already held stays.
void TMainModel::SetProposesSchematic(bool propose, const TSettings& window) {
  FProposeSchematic = propose;
  if (FIni.empty()) return;
  if (!HasSettings(FIni)) SaveSettings(FIni, window);
  TIniFile(FIni).WriteString(msg::WindowSection, msg::KeyProposeSchematic,
                             propose ? "1" : "0");
}

void TMainModel::CompareWithSchematic() {
  // Cleared first, so that without a board or a schematic no earlier agreement remains.
  FAgreement.reset();
  if (FSch.Design && !FSrc.empty())
    FAgreement = Compare(Design(), *FSch.Design);
}

// The findings are matched to the list by row, so they must be made again after each change of the
// list, or PairFlags would read another pair's flags.
void TMainModel::RecheckSchematic() {
  FSch.Checks.clear();
  if (FSch.Index.HasBoard() && FRepls->Count() > 0)
    FSch.Checks = FSch.Index.Check(PairsOf(*FRepls)).Pairs;
}

// Either list of findings may be empty or shorter, hence the two bounds tests. Flags 1 from the
// board and 4 from the schematic give 5; a row beyond both gives 0.
unsigned TMainModel::PairFlags(size_t row) const {
  unsigned flags = 0;
  if (row < FChecks.size()) flags |= FChecks[row].Flags;
  if (row < FSch.Checks.size()) flags |= FSch.Checks[row].Flags;
  return flags;
}

TRunReport TMainModel::RenameSchematic(const std::vector<TReplPair>& list,
                                       bool delPath, TMainQuestions& ask) {
  TReplList repls;
  for (const TReplPair& p : list)
    repls.Add(std::make_unique<TRepl>(p.Old, p.New));
  TRenameHooks hooks = RunHooks(ask);
  // The board is read by this run too, as what no result may be.
  hooks.Inputs.push_back(FSrc);
  // A copy, because ChooseSchematic below replaces FSch, whose Result then names the file a
  // further run would write.
  const std::string result = FSch.Result;
  TRunReport report = RunRenameFiles({{FSch.Path, result}}, repls, delPath,
                                     TRenameMode::DesignatorsOnly(), hooks);
  if (report.Written) {
    FLastResults = {sys::IdentifyFile(result)};
    ChooseSchematic(result);
  }
  return report;
}

// Works on the pairs passed in; the window's own list, its file name and its modified state are
// not touched. The refusal comes before the question, so the user is never asked about replacing
// the board or the schematic.
bool TMainModel::SaveSchematicList(const std::vector<TReplPair>& list,
                                   TMainQuestions& ask) {
  const std::optional<std::string> path = ask.ListSavePath();
  if (!path) return false;
  RefuseWritingOver(
      *path, {{FSrc, TReadRole::Board}, {FSch.Path, TReadRole::Schematic}});
  if (FileExists(*path) && !ask.ReplaceFile(*path, false)) return false;
  TReplList repls;
  for (const TReplPair& p : list)
    repls.Add(std::make_unique<TRepl>(p.Old, p.New));
  SaveReplList(*path, repls);
  return true;
}

}  // namespace korvane
