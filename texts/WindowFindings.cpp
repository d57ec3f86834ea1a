#include "texts/WindowFindings.h"

#include <algorithm>

#include "texts/Say.h"
#include "texts/WindowRu.h"

namespace korvane::texts {

namespace {

constexpr TLanguage kRu = TLanguage::Russian;

std::string Word(W id, const std::vector<std::string>& args = {}) {
  return Format(WindowWord(id), args);
}

// The runs' names as a sentence quotes a button, then "cancel": the
// arguments of the patterns that name the answers.
std::vector<std::string> Answers(std::initializer_list<W> buttons) {
  std::vector<std::string> out;
  for (W b : buttons) out.push_back("«" + Word(b) + "»");
  return out;
}

// A sentence that starts a line starts with a capital: the shared words
// start in the middle of the command line's lines.
std::string Capitalized(std::string utf8) {
  if (utf8.empty()) return utf8;
  const auto c0 = static_cast<unsigned char>(utf8[0]);
  if (c0 >= 'a' && c0 <= 'z') {
    utf8[0] = char(c0 - 'a' + 'A');
  } else if (utf8.size() > 1) {
    const auto c1 = static_cast<unsigned char>(utf8[1]);
    if (c0 == 0xD0 && c1 >= 0xB0 && c1 <= 0xBF) {  // а..п
      utf8[1] = char(c1 - 0x20);
    } else if (c0 == 0xD1 && c1 >= 0x80 && c1 <= 0x8F) {  // р..я
      utf8[0] = char(0xD0);
      utf8[1] = char(c1 + 0x20);
    } else if (c0 == 0xD1 && c1 == 0x91) {  // ё
      utf8[0] = char(0xD0);
      utf8[1] = char(0x81);
    }
  }
  return utf8;
}

std::string PairLine(const TPairCheck& c, const std::string& why) {
  return ShownDesignator(c.Old) + " → " + ShownDesignator(c.New) + ": " + why +
         "\n";
}

}  // namespace

const TRunNames& WindowRunNames() {
  static const TRunNames names = [] {
    const auto a =
        Answers({W::RunDesignatorsOnly, W::RunWithLettering, W::RunAll});
    return TRunNames{a[0], a[1], a[2]};
  }();
  return names;
}

std::vector<std::string> PairAdviceRu(const TPairCheck& pair) {
  return PairSentences(pair, WindowRunNames(), kRu);
}

TWindowQuestion CollidesQuestionRu(
    const std::vector<const TPairCheck*>& pairs) {
  const auto answers = Answers(
      {W::RunDesignatorsOnly, W::RunWithLettering, W::RunAll, W::Cancel});
  TWindowQuestion q;
  // What would change the board's meaning comes first: it is the reason
  // to keep to the designators.
  bool merging = false, breaks = false;
  for (const TPairCheck* c : pairs) {
    if (c->Flags & cfMerges) {
      q.Text += Sentence(*c, cfMerges, WindowRunNames(), kRu) + "\r\n";
      merging = true;
    }
    breaks = breaks || c->LetteringWithBreaks();
    q.List += PairLine(*c, Breakdown(c->ByPlace, c->Old, kRu, kAllPlaces,
                                     /*breaksApart=*/false));
  }
  if (merging) q.Text += Word(W::MergesChangeBoard, answers) + "\r\n\r\n";
  q.Text += Word(W::CollidesHead);
  q.After = Word(W::CollidesAnswers, answers);
  if (breaks) q.After += "\r\n" + Word(W::AllLeavesBrokenLettering, answers);
  q.After += "\r\n" + Word(W::CancelWritesNothing, answers);
  return q;
}

TWindowQuestion ConsentQuestionRu(const TConsentQuestion& q) {
  TWindowQuestion out;
  const std::pair<TConsent, std::pair<TCheckFlag, W>> sections[] = {
      {ckDuplicates, {cfDuplicate, W::ConsentDuplicates}},
      {ckMerges, {cfMerges, W::ConsentMerges}},
      {ckBadChar, {cfBadChar, W::ConsentBadChar}},
      {ckScript, {cfScript, W::ConsentScript}}};
  for (const auto& [consent, section] : sections) {
    if (!(q.Needed & consent)) continue;
    const auto& [flag, head] = section;
    out.List += Word(head) + "\n";
    for (const TFlaggedPair& f : FlaggedPairs(*q.Checks, flag))
      out.List += "    " + PairLine(*f.Pair, Sentence(*f.Pair, flag,
                                                      WindowRunNames(), kRu));
  }
  out.Text = Word(W::ConsentHead);
  out.After = Word(W::ConsentAnswers, Answers({W::Continue, W::Cancel}));
  return out;
}

std::string RunReportRu(const TFileCheck& check, TPlaceSet places) {
  std::string out = Capitalized(RenamedReport(check, places, kRu)) + ".";
  for (const TPairCheck& c : check.Pairs)
    if (c.Flags & cfMerges)
      out += "\r\n" + Capitalized(MergedNow(c, kRu)) + ".";
  return out;
}

std::string CutShortWarningRu(const std::string& shownPath, size_t line) {
  return Word(W::CutShort, {shownPath, std::to_string(line)});
}

}  // namespace korvane::texts
