/*
 * Puts a run's findings into the window's words: it quotes the button names, has the shared
 * functions make the sentences, and joins both into questions, advice and the closing report. Both
 * questions fill the same three parts, with the pairs kept apart in List. The language is read
 * anew in each call, so a text made earlier does not follow a change of language.
 */
#include "texts/WindowFindings.h"

#include <algorithm>

#include "texts/Say.h"
#include "texts/Window.h"

namespace korvane::texts {

namespace {

std::string Word(T id, const std::vector<std::string>& args = {}) {
  return Format(WindowWord(id), args);
}

// The runs' names as a sentence quotes a button, then "cancel": the
// arguments of the patterns that name the answers.
std::vector<std::string> Answers(std::initializer_list<T> buttons) {
  std::vector<std::string> out;
  // The order of the buttons numbers the places in a pattern: the first fills {1}, the second {2}.
  // A list therefore has to match the patterns it is used with.
  for (T b : buttons) out.push_back(Word(T::WinQuoted, {Word(b)}));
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
    // These letters keep their lead byte: а is D0 B0 and А is D0 90, 0x20 lower.
    if (c0 == 0xD0 && c1 >= 0xB0 && c1 <= 0xBF) {  // а..п
      utf8[1] = char(c1 - 0x20);
    } else if (c0 == 0xD1 && c1 >= 0x80 && c1 <= 0x8F) {  // р..я
      // The capital stands under the other lead byte: р, D1 80, becomes Р, D0 A0, so both bytes
      // change.
      utf8[0] = char(0xD0);
      utf8[1] = char(c1 + 0x20);
    } else if (c0 == 0xD1 && c1 == 0x91) {  // ё
      utf8[0] = char(0xD0);
      utf8[1] = char(0x81);
    }
  }
  return utf8;
}

// The line ends in \n, unlike the \r\n within Text and After, so List has to be split at \n.
std::string PairLine(const TPairCheck& c, const std::string& why) {
  return ShownDesignator(c.Old) + " → " + ShownDesignator(c.New) + ": " + why +
         "\n";
}

}  // namespace

TRunNames WindowRunNames() {
  const auto a =
      Answers({T::WinRunDesignatorsOnly, T::WinRunWithLettering, T::WinRunAll});
  return TRunNames{a[0], a[1], a[2]};
}

std::vector<std::string> PairAdvice(const TPairCheck& pair) {
  return PairSentences(pair, WindowRunNames(), WindowLanguage());
}

TWindowQuestion CollidesQuestion(const std::vector<const TPairCheck*>& pairs) {
  const auto answers =
      Answers({T::WinRunDesignatorsOnly, T::WinRunWithLettering, T::WinRunAll,
               T::WinCancel});
  TWindowQuestion q;
  // What would change the board's meaning comes first: it is the reason
  // to keep to the designators.
  bool merging = false, breaks = false;
  for (const TPairCheck* c : pairs) {
    if (c->Flags & cfMerges) {
      q.Text +=
          Sentence(*c, cfMerges, WindowRunNames(), WindowLanguage()) + "\r\n";
      merging = true;
    }
    breaks = breaks || c->LetteringWithBreaks();
    q.List +=
        PairLine(*c, Breakdown(c->ByPlace, c->Old, WindowLanguage(), kAllPlaces,
                               /*breaksApart=*/false));
  }
  // Said once after the merging sentences, however many pairs merge; the blank line sets them off
  // from the head that follows.
  if (merging) q.Text += Word(T::WinMergesChangeBoard, answers) + "\r\n\r\n";
  q.Text += Word(T::WinCollidesHead);
  q.After = Word(T::WinCollidesAnswers, answers);
  if (breaks) q.After += "\r\n" + Word(T::WinAllLeavesBrokenLettering, answers);
  q.After += "\r\n" + Word(T::WinCancelWritesNothing, answers);
  return q;
}

TWindowQuestion ConsentQuestion(const TConsentQuestion& q) {
  TWindowQuestion out;
  const std::pair<TConsent, std::pair<TCheckFlag, T>> sections[] = {
      {ckDuplicates, {cfDuplicate, T::WinConsentDuplicates}},
      {ckMerges, {cfMerges, T::WinConsentMerges}},
      {ckBadChar, {cfBadChar, T::WinConsentBadChar}},
      {ckScript, {cfScript, T::WinConsentScript}}};
  for (const auto& [consent, section] : sections) {
    // The test stands before the heading, so a kind whose bit is not in Needed leaves nothing in
    // List, even where pairs carry its flag.
    if (!(q.Needed & consent)) continue;
    const auto& [flag, head] = section;
    out.List += Word(head) + "\n";
    for (const TFlaggedPair& f : FlaggedPairs(*q.Checks, flag))
      out.List +=
          "    " + PairLine(*f.Pair, Sentence(*f.Pair, flag, WindowRunNames(),
                                              WindowLanguage()));
  }
  out.Text = Word(T::WinConsentHead);
  out.After =
      Word(T::WinConsentAnswers, Answers({T::WinContinue, T::WinCancel}));
  return out;
}

// The shared sentences come without a capital or a full stop, and each gets both here. The line
// break goes before a merged line, not after it, so the report doesn't end in an empty line.
std::string RunReport(const TFileCheck& check, TPlaceSet places) {
  std::string out =
      Capitalized(RenamedReport(check, places, WindowLanguage())) + ".";
  for (const TPairCheck& c : check.Pairs)
    if (c.Flags & cfMerges)
      out += "\r\n" + Capitalized(MergedNow(c, WindowLanguage())) + ".";
  return out;
}

std::string CutShortWarning(const std::string& shownPath, size_t line) {
  return Word(T::WinCutShort, {shownPath, std::to_string(line)});
}

}  // namespace korvane::texts
