// The run's command and its questions: the result to replace, the run to
// make, the consent its findings need.
#include "Error.h"
#include "TextCodec.h"
#include "UfrmMain.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "texts/Say.h"
#include "texts/WindowFindings.h"

using namespace korvane;
using namespace korvane::texts;

bool TfrmMain::AskOverwrite(const TOverwrite& ask) {
  const QString question = TextCodec::FromUtf8(Format(
      WindowWord(ask.SourceItself.empty() ? W::DstExistsAsk : W::DstIsSrcAsk),
      {ask.Target}));
  // The result this window wrote last is replaced by Enter, as a run is
  // repeated; any other file, the board itself above all, is not.
  const sys::FileId target = sys::IdentifyFile(ask.Target);
  if (ask.SourceItself.empty() && target.Known && target == FLastResult)
    return FDialogs.MessageBox(this, question, AppTitle(),
                               TMsgKind::Question) == TMsgAnswer::Yes;
  return AskReplace(question);
}

bool TfrmMain::AskReplace(const QString& question) {
  enum { kYes, kNo };
  return FDialogs.Choose(this, question, AppTitle(),
                         TextCodec::Words({W::Yes, W::No}), kNo, kNo) == kYes;
}

void TfrmMain::CompleteResult() {
  // The result box may hold a name only, taken in the result's folder and
  // given the source's extension; the box then shows the whole path.
  const std::string typed = TextCodec::ToPath(edDstFile->text());
  FDstFileName = TypedResultPath(FDstFileName, typed, FSrcFileName);
  if (!typed.empty()) edDstFile->setText(ShownPath(FDstFileName));
}

void TfrmMain::btnRunClick() {
  TRenameHooks hooks;
  hooks.AskOverwrite = [this](const TOverwrite& ask) {
    return AskOverwrite(ask);
  };
  hooks.Consent = [this](const TConsentQuestion& q) { return AskConsent(q); };
  hooks.ChooseMode = [this](const TSourceChecks& checks) {
    return ChooseRunMode(checks);
  };
  if (!FReplFileName.empty()) hooks.Inputs.push_back(FReplFileName);
  CompleteResult();
  const TRunReport report = RunRename({FSrcFileName, FDstFileName}, *FRepls,
                                      chbDelPath->isChecked(), hooks);
  if (report.NothingDone) {
    FDialogs.MessageBox(
        this, TextCodec::FromUtf8(DisplayText(WindowText(report.NothingDone))),
        AppTitle(), TMsgKind::Warning);
    return;
  }
  if (!report.Written) return;
  FLastResult = sys::IdentifyFile(FDstFileName);
  const TFileCheck& check = *report.Checks[0].Check;
  const std::string notice =
      WindowText({MsgId::RenameDone, {ExpandFileName(FDstFileName)}}) + "\r\n" +
      RunReportRu(check, report.Mode.Places());
  FDialogs.MessageBox(this, TextCodec::FromUtf8(notice), AppTitle(),
                      TMsgKind::Notice);
}

namespace {

// The flagged pairs alone: the window has one source.
std::vector<const TPairCheck*> Flagged(const TSourceChecks& checks,
                                       unsigned flag) {
  std::vector<const TPairCheck*> out;
  for (const TFlaggedPair& f : FlaggedPairs(checks, flag))
    out.push_back(f.Pair);
  return out;
}

}  // namespace

bool TfrmMain::AskConsent(const TConsentQuestion& q) {
  enum { kContinue, kCancel };
  const TWindowQuestion question = ConsentQuestionRu(q);
  return FDialogs.Choose(this, TextCodec::FromUtf8(question.Text), AppTitle(),
                         TextCodec::Words({W::Continue, W::Cancel}), kCancel,
                         kCancel, TextCodec::FromUtf8(question.List),
                         TextCodec::FromUtf8(question.After)) == kContinue;
}

std::optional<TRenameMode> TfrmMain::ChooseRunMode(
    const TSourceChecks& checks) {
  const std::vector<const TPairCheck*> colliding = Flagged(checks, cfCollides);
  enum { kDesignatorsOnly, kWithLettering, kAll, kCancel };
  const QStringList buttons = TextCodec::Words(
      {W::RunDesignatorsOnly, W::RunWithLettering, W::RunAll, W::Cancel});
  // Lettering is what people want renamed with the parts; where there is
  // more, keeping to the designators is the safe answer.
  const int preferred =
      OnlyLetteringRu(colliding) ? kWithLettering : kDesignatorsOnly;
  const TWindowQuestion question = CollidesQuestionRu(colliding);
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
