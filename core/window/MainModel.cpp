#include "window/MainModel.h"

#include <algorithm>

#include "board/BoardReader.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "renumber/RenumberSettings.h"
#include "text/Cp1251.h"
#include "text/Parts.h"

namespace korvane {

namespace {

TChange Changed(unsigned what, bool selectFirst = false) {
  TChange change;
  change.What = what;
  change.SelectFirst = selectFirst;
  return change;
}

std::vector<std::string> DesignatorsOf(const TCompList& comps) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(comps.Count()));
  for (int i = 0; i < comps.Count(); ++i) out.push_back(comps.Items(i).Refdes);
  return out;
}

}  // namespace

TMainModel::TMainModel()
    : FComps(std::make_unique<TCompList>()),
      FRepls(std::make_unique<TReplList>()),
      FEditor(std::make_unique<TReplEditor>(*FComps, *FRepls)) {}

// ------------------------------------------------------------ the board

TMainModel::TStamp TMainModel::StampOf(const std::string& path) {
  const sys::PathInfo info = sys::Inspect(path);
  return {sys::IdentifyFile(path), info.Size, info.Modified};
}

TChange TMainModel::ReadAgainIfChanged() {
  if (FSrc.empty()) return {};
  const TStamp now = StampOf(FSrc);
  const bool boardChanged = !(now == FSrcStamp);
  const bool schChanged =
      !FSch.Path.empty() && !(StampOf(FSch.Path) == FSch.Stamp);
  if (!boardChanged && !schChanged) return {};
  // Told once for each change, also when a file can't be read now.
  FSrcStamp = now;
  if (!FSch.Path.empty()) FSch.Stamp = StampOf(FSch.Path);
  TChange change;
  if (boardChanged) {
    const std::string result = FDst;
    change = ReadSource(FSrc);
    FDst = result;
    change.What &= ~unsigned(chResult);
  }
  if (!FSch.Path.empty()) {
    // Read again as it was chosen: one that no longer fits the board is let
    // go, and the person told why.
    const std::string path = FSch.Path, result = FSch.Result;
    const bool proposed = FSch.Proposed;
    try {
      change.What |= ChooseSchematic(path).What;
      FSch.Result = result;
      FSch.Proposed = proposed;
    } catch (const Error& e) {
      DropSchematic();
      change.What |= chSchematic | chFlags;
      change.SchematicLetGo = e.Message();
    }
  }
  change.ReadAgain = true;
  return change;
}

TChange TMainModel::ChooseSource(const std::string& path) {
  TChange change = ReadSource(path);
  // Another board's schematic is not this one's: the one beside it, where
  // there is one, is proposed.
  DropSchematic();
  ProposeSchematicBeside();
  change.What |= chSchematic;
  return change;
}

TChange TMainModel::ReadSource(const std::string& path) {
  // Read before anything changes: a board that can't be read (or holds a
  // NUL) leaves the names, the components and the flags as they were. The
  // stamp is taken first: a write while it is read shows as a change.
  const TStamp stamp = StampOf(path);
  TCompList read;
  TBytes text = ReadBoard(path, *FRepls, read);
  const std::string_view view(text.data(), text.size());
  TChange change;
  change.What = chComps | chFlags | chSource | chResult | chRenumber;
  change.CutShortAt = CutShortLine(view);
  FSrc = path;
  FSrcStamp = stamp;
  // The suffix is settings text; the path takes it as the file system
  // names files.
  FDst = MakeDstFileName(FSrc, Cp1251ToUtf8(FSettings.DstPCBSuff));
  // Renumbering wants placed patterns, which a schematic has none of; they
  // are read when first asked for, keeping the choice of a board fast.
  FMayBePlaced =
      !IsSchematicText(view) && PosInLines("(pattern ", view) != view.npos;
  FPlacements = {};
  FPlacementsRead = !FMayBePlaced;
  FDesign.reset();
  *FComps = std::move(read);
  FCheckIndex = TCheckIndex(std::move(text), DesignatorsOf(*FComps));
  Recheck();
  CompareWithSchematic();
  return change;
}

TChange TMainModel::SetResult(const std::string& path) {
  FDst = path;
  return Changed(chResult);
}

TChange TMainModel::TypeResult(const std::string& typed) {
  // Pasted as typed: the characters the box's keys refuse make no name.
  for (const char c : typed)
    if (IsFileNameBadChar(static_cast<unsigned char>(c)))
      throw Error(MsgId::NameBadChar, {typed, std::string("\"") + c + "\""});
  // An empty box names the result's folder, which the run then refuses
  // with the folder's name; the box stays empty.
  FDst = TypedResultPath(FDst, typed, FSrc);
  return Changed(typed.empty() ? 0u : unsigned(chResult));
}

const TBoardPlacements& TMainModel::Placements() {
  if (!FPlacementsRead && FCheckIndex.HasBoard()) {
    FPlacements = ReadPlacements(FCheckIndex.Text());
    FPlacementsRead = true;
    if (FPlacements.Items.empty()) FMayBePlaced = false;
  }
  return FPlacements;
}

const TDesign& TMainModel::Design() {
  if (!FDesign)
    FDesign = std::make_shared<const TDesign>(
        FCheckIndex.HasBoard() ? ReadDesign(FCheckIndex.Text()) : TDesign());
  return *FDesign;
}

void TMainModel::Recheck() {
  FChecks.clear();
  if (FCheckIndex.HasBoard() && FRepls->Count() > 0)
    FChecks = FCheckIndex.Check(PairsOf(*FRepls)).Pairs;
  RecheckSchematic();
}

// ------------------------------------------------------------- the list

std::vector<std::string> TMainModel::Designators() const {
  return DesignatorsOf(*FComps);
}

TChange TMainModel::Insert(std::vector<int> rows, const std::string& prefix,
                           const std::string& suffix) {
  TChange change;
  if (rows.empty() || FComps->Count() == 0) return change;
  change.AlreadyListed = FEditor->Insert(std::move(rows), prefix, suffix);
  change.What = chComps | chList;
  change.SelectFirst = true;
  Recheck();
  return change;
}

TChange TMainModel::InsertAll(const std::string& prefix,
                              const std::string& suffix) {
  if (!FEditor->InsertAll(prefix, suffix)) return {};
  Recheck();
  return Changed(chComps | chList);
}

TChange TMainModel::Delete(int first, int last) {
  if (first < 0 || FEditor->Delete(first, last) == 0) return {};
  Recheck();
  return Changed(chComps | chList);
}

TChange TMainModel::DeleteComponentPairs(const std::vector<int>& rows) {
  std::vector<std::string> olds;
  for (const int r : rows)
    if (r >= 0 && r < FComps->Count()) olds.push_back(FComps->Items(r).Refdes);
  if (FEditor->DeleteNamed(olds) == 0) return {};
  Recheck();
  return Changed(chComps | chList);
}

bool TMainModel::AnyListed(const std::vector<int>& rows) const {
  for (const int r : rows)
    if (r >= 0 && r < FComps->Count() && FComps->Items(r).InRepl) return true;
  return false;
}

TChange TMainModel::SetNew(int row, const std::string& value) {
  const auto was = FEditor->SetNew(row, value);
  if (!was) return {};
  // Each key typed changes one pair: its flags and those of the pairs that
  // share its old or new name are updated without a recount.
  const bool schKept =
      FSch.Path.empty() || FSch.Checks.size() == size_t(FRepls->Count());
  if (FChecks.size() == size_t(FRepls->Count()) && !FChecks.empty() &&
      schKept) {
    const std::vector<TReplPair> pairs = PairsOf(*FRepls);
    FCheckIndex.UpdateNew(FChecks, pairs, size_t(row), *was);
    if (!FSch.Path.empty())
      FSch.Index.UpdateNew(FSch.Checks, pairs, size_t(row), *was);
  } else {
    Recheck();
  }
  return Changed(chFlags);
}

TChange TMainModel::Undo() {
  if (!FEditor->Undo()) return {};
  Recheck();
  return Changed(chComps | chList);
}

TChange TMainModel::Redo() {
  if (!FEditor->Redo()) return {};
  Recheck();
  return Changed(chComps | chList);
}

bool TMainModel::MayReplaceList(TListFrom from, TMainQuestions& ask) const {
  return FRepls->Count() == 0 || ask.ReplaceList(from);
}

TChange TMainModel::OpenList(TMainQuestions& ask) {
  // The question comes before the dialog: a list kept needs no file.
  if (!MayReplaceList(TListFrom::File, ask)) return {};
  const std::optional<std::string> path = ask.ListOpenPath();
  return path ? ReadList(*path) : TChange{};
}

TChange TMainModel::LoadList(const std::string& path, TMainQuestions& ask) {
  if (!MayReplaceList(TListFrom::File, ask)) return {};
  // The open dialog starts where the file dropped was.
  FDialogPlaces[size_t(TFileDialog::ListOpen)].File = path;
  return ReadList(path);
}

TChange TMainModel::ReadList(const std::string& path) {
  // A file that can't be read changes nothing: not the pairs, not the
  // marks, not the list file's name.
  FEditor->Load(path);
  FListFile = path;
  Recheck();
  return Changed(chComps | chList, true);
}

TChange TMainModel::TakeRenumberPairs(const std::vector<TReplPair>& pairs,
                                      TMainQuestions& ask) {
  if (!MayReplaceList(TListFrom::Renumbering, ask)) return {};
  FEditor->SetPairs(pairs);
  Recheck();
  return Changed(chComps | chList, true);
}

bool TMainModel::SaveList(TMainQuestions& ask) {
  if (FRepls->Count() == 0) return true;
  const std::optional<std::string> path = ask.ListSavePath();
  if (!path) return false;
  RefuseWritingOver(*path, {{FSrc, TReadRole::Board}});
  // A save dialog replaces a file without a word: the list's own file is
  // replaced by Enter, any other only by a deliberate Yes.
  if (FileExists(*path) &&
      !ask.ReplaceFile(
          *path, sys::IdentifyFile(*path) == sys::IdentifyFile(FListFile)))
    return false;
  FListFile = *path;
  FEditor->Save(FListFile);
  return true;
}

// ----------------------------------------------------- the run, the end

TRenameHooks TMainModel::RunHooks(TMainQuestions& ask) {
  TRenameHooks hooks;
  hooks.AskOverwrite = [this, &ask](const TOverwrite& o) {
    const sys::FileId target = sys::IdentifyFile(o.Target);
    const bool last =
        target.Known && std::find(FLastResults.begin(), FLastResults.end(),
                                  target) != FLastResults.end();
    return ask.Overwrite(o, o.SourceItself.empty() && last);
  };
  hooks.Consent = [&ask](const TConsentQuestion& q) { return ask.Consent(q); };
  hooks.ChooseMode = [&ask](const TRunQuestion& q) { return ask.ChooseRun(q); };
  if (!FListFile.empty()) hooks.Inputs.push_back(FListFile);
  hooks.Sink = FSink;
  return hooks;
}

TRunReport TMainModel::Run(bool delPath, TMainQuestions& ask) {
  // The board and its schematic, all or nothing.
  std::vector<TRenameJob> jobs{{FSrc, FDst}};
  if (!FSch.Path.empty()) jobs.push_back({FSch.Path, FSch.Result});
  TRunReport report =
      RunRenameFiles(jobs, *FRepls, delPath, std::nullopt, RunHooks(ask));
  // The results last written are the ones Enter replaces.
  if (report.Written) {
    FLastResults.clear();
    for (const TRenameJob& job : jobs)
      FLastResults.push_back(sys::IdentifyFile(job.Dst));
  }
  return report;
}

bool TMainModel::MayClose(TMainQuestions& ask) {
  if (!Modified()) return true;
  switch (ask.SaveChangedList()) {
    case TCloseAnswer::Save:
      // A save that fails raises; one cancelled keeps the window open.
      return SaveList(ask);
    case TCloseAnswer::Discard:
      return true;
    case TCloseAnswer::Stay:
      break;
  }
  return false;
}

TDialogPlace& TMainModel::DialogPlace(TFileDialog dialog) {
  TDialogPlace& place = FDialogPlaces[size_t(dialog)];
  const std::string board(FolderPart(FSrc));
  if ((dialog == TFileDialog::ListOpen || dialog == TFileDialog::Schematic) &&
      place.File.empty() && place.Folder.empty())
    place.Folder = board;
  if (dialog == TFileDialog::ListSave) {
    place.File = FListFile;
    place.Folder = board;
  }
  return place;
}

void TMainModel::LoadSettings(const std::string& ini, bool own) {
  FIni = ini;
  FOwnFolder = own;
  FSettings = korvane::LoadSettings(ini);
  FProposeSchematic = ProposeSchematicSetting(ini);
}

TRenumberSettings TMainModel::RenumberSettings() const {
  return WithReadableDefaults(LoadRenumberSettings(FIni));
}

void TMainModel::KeepRenumberSettings(const TRenumberSettings& typed,
                                      const TSettings& window) {
  const TRenumberSettings kept = RenumberSettings();
  if (!HasSettings(FIni)) SaveSettings(FIni, window);
  SaveRenumberSettings(FIni, ReadableSettings(typed, kept));
}

void TMainModel::SaveSettings(const std::string& ini,
                              const TSettings& settings) {
  // An installed copy's folder of settings may not be there yet.
  if (FOwnFolder) sys::MakeFolders(std::string(FolderPart(ini)));
  FSettings.Prefix = settings.Prefix;
  FSettings.Suffix = settings.Suffix;
  FSettings.DelPath = settings.DelPath;
  korvane::SaveSettings(ini, FSettings);
}

}  // namespace korvane
