// The run's command, and the questions the model asks, answered through
// the user's dialogs: a list to replace, a file to replace, the run to
// make, the consent its findings need, the list changed at closing.
#include <algorithm>

#include "Error.h"
#include "Messages.h"
#include "TextCodec.h"
#include "UfrmMain.h"
#include "files/Paths.h"
#include "texts/Say.h"
#include "texts/WindowFindings.h"

using namespace korvane;
using namespace korvane::texts;

bool TfrmMain::ReplaceList(TListFrom from) {
  const T words = from == TListFrom::File ? T::WinReplListNotEmpty
                                          : T::WinReplListNotEmptyRenumber;
  return FDialogs.MessageBox(this, TextCodec::Word(words), AppTitle(),
                             TMsgKind::Question) == TMsgAnswer::Yes;
}

bool TfrmMain::ReplaceFile(const std::string& path, bool own) {
  const QString ask = TextCodec::FromUtf8(
      Format(WindowWord(T::WinFileExistsAsk), {ExpandFileName(path)}));
  return own ? FDialogs.MessageBox(this, ask, AppTitle(), TMsgKind::Question) ==
                   TMsgAnswer::Yes
             : AskReplace(ask);
}

bool TfrmMain::Overwrite(const TOverwrite& ask, bool last) {
  const QString question = TextCodec::FromUtf8(
      Format(WindowWord(ask.SourceItself.empty() ? T::WinDstExistsAsk
                                                 : T::WinDstIsSrcAsk),
             {ask.Target}));
  // The result this window wrote last is replaced by Enter, as a run is
  // repeated; any other file, the board itself above all, is not.
  if (last)
    return FDialogs.MessageBox(this, question, AppTitle(),
                               TMsgKind::Question) == TMsgAnswer::Yes;
  return AskReplace(question);
}

bool TfrmMain::AskReplace(const QString& question) {
  enum { kYes, kNo };
  return FDialogs.Choose(this, question, AppTitle(),
                         TextCodec::Words({T::WinYes, T::WinNo}), kNo,
                         kNo) == kYes;
}

bool TfrmMain::Consent(const TConsentQuestion& q) {
  enum { kContinue, kCancel };
  const TWindowQuestion question = ConsentQuestion(q);
  return FDialogs.Choose(this, TextCodec::FromUtf8(question.Text), AppTitle(),
                         TextCodec::Words({T::WinContinue, T::WinCancel}),
                         kCancel, kCancel, TextCodec::FromUtf8(question.List),
                         TextCodec::FromUtf8(question.After)) == kContinue;
}

std::optional<TRenameMode> TfrmMain::ChooseRun(const TRunQuestion& q) {
  // The board's pairs, and those the schematic alone flags: the list is
  // one, each pair named once.
  std::vector<const TPairCheck*> colliding;
  for (const TFlaggedPair& f : q.Pairs)
    if (std::none_of(colliding.begin(), colliding.end(),
                     [&](const TPairCheck* c) {
                       return c->Old == f.Pair->Old && c->New == f.Pair->New;
                     }))
      colliding.push_back(f.Pair);
  enum { kDesignatorsOnly, kWithLettering, kAll, kCancel };
  const QStringList buttons =
      TextCodec::Words({T::WinRunDesignatorsOnly, T::WinRunWithLettering,
                        T::WinRunAll, T::WinCancel});
  const int preferred = q.Preferred == TRenameMode::DesignatorsOnly()
                            ? kDesignatorsOnly
                            : kWithLettering;
  const TWindowQuestion question = CollidesQuestion(colliding);
  switch (FDialogs.Choose(this, TextCodec::FromUtf8(question.Text), AppTitle(),
                          buttons, preferred, kCancel,
                          TextCodec::FromUtf8(question.List),
                          TextCodec::FromUtf8(question.After))) {
    case kDesignatorsOnly:
      return TRenameMode::DesignatorsOnly();
    case kWithLettering:
      return TRenameMode(PlaceBit(TPlace::Text));
    case kAll:
      return TRenameMode::AllQuotedTexts();
  }
  return std::nullopt;
}

TCloseAnswer TfrmMain::SaveChangedList() {
  enum { kYes, kNo, kCancel };
  switch (FDialogs.Choose(
      this, TextCodec::Word(T::WinListChangedAsk), AppTitle(),
      TextCodec::Words({T::WinYes, T::WinNo, T::WinCancel}), kYes, kCancel)) {
    case kYes:
      return TCloseAnswer::Save;
    case kNo:
      return TCloseAnswer::Discard;
  }
  return TCloseAnswer::Stay;
}

std::optional<std::string> TfrmMain::ListOpenPath() {
  return ChooseFile(TFileDialog::ListOpen, TFileDialogKind::Open,
                    T::WinTxtFilter, msg::TxtExt);
}

std::optional<std::string> TfrmMain::ListSavePath() {
  return ChooseFile(TFileDialog::ListSave, TFileDialogKind::Save,
                    T::WinTxtFilter, msg::TxtExt);
}

void TfrmMain::CompleteResult() {
  // The result box may hold a name only, taken in the result's folder and
  // given the source's extension; the box then shows the whole path.
  try {
    Show(FModel.TypeResult(TextCodec::ToPath(edDstFile->text())));
  } catch (const Error&) {
    TChange again;
    again.What = chResult;  // the box names the result again
    Show(again);
    throw;
  }
}

void TfrmMain::btnRunClick() {
  // A run is never made on a board other than the one shown.
  if (ReadBoardAgain()) return;
  CompleteResult();
  const TRunReport report = FModel.Run(chbDelPath->isChecked(), *this);
  if (report.NothingDone) {
    FDialogs.MessageBox(
        this, TextCodec::FromUtf8(DisplayText(WindowText(report.NothingDone))),
        AppTitle(), TMsgKind::Warning);
    return;
  }
  if (!report.Written) return;
  std::string notice;
  if (report.Checks.size() == 1) {
    notice =
        WindowText({MsgId::RenameDone, {ExpandFileName(FModel.Result())}}) +
        "\r\n" + RunReport(*report.Checks[0].Check, report.Mode.Places());
  } else {
    // The board and its schematic: both results, and what each renamed.
    notice = Format(WindowWord(T::WinDesignDone),
                    {ExpandFileName(FModel.Result()),
                     ExpandFileName(FModel.SchematicResult())});
    for (const TSourceCheck& c : report.Checks)
      notice +=
          "\r\n" +
          Format(
              WindowWord(T::WinDesignFileReport),
              {TextCodec::FromPath(std::string(NamePart(c.File))).toStdString(),
               RunReport(*c.Check, report.Mode.Places())});
  }
  FDialogs.MessageBox(this, TextCodec::FromUtf8(notice), AppTitle(),
                      TMsgKind::Notice);
}
