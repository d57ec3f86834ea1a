/*
 * Turns the flags and consent bits of a check into text for the command line. ConsentRefusal
 * assembles the whole refusal from the other helpers: Sentence for each flag of a pair,
 * ForeignSentence when the consents include ckForeign, and AllowWords for the closing hint.
 */
#include "Findings.h"

#include "Command.h"
#include "run/Judgement.h"

using namespace korvane;

namespace cli {

const texts::TRunNames& RunOptions() {
  static const texts::TRunNames names{"--designators-only", "--with-lettering",
                                      "--places all"};
  return names;
}

std::string Sentence(const TPairCheck& c, TCheckFlag flag,
                     std::optional<TPlaceSet> run) {
  return texts::Sentence(c, flag, RunOptions(), Language(), run);
}

std::string AllowWords(unsigned needed) {
  std::string out;
  // Words follow the order of this list, whatever the bits' values: ckMerges | ckDuplicates gives
  // the duplicates word, a comma, then the merges word. Zero gives an empty string.
  for (const TConsent kind :
       {ckDuplicates, ckMerges, ckBadChar, ckScript, ckForeign})
    if (needed & kind)
      out += (out.empty() ? "" : ",") + std::string(ConsentWord(kind));
  return out;
}

std::string ForeignSentence(const TSourceChecks& checks) {
  const auto foreign = ForeignPair(checks);
  if (!foreign) return {};
  return Say(T::FlagForeign, {checks[foreign->A].File, checks[foreign->B].File,
                              std::to_string(foreign->Paired),
                              std::to_string(foreign->Smaller)});
}

std::string ConsentRefusal(const TSourceChecks& checks, unsigned needed) {
  std::string out = "korvane-cli: " + Say(T::ConsentHead) + "\n";
  // cfCollides is masked out, so its sentence never appears here; the rename command words it in
  // CollidesRefusal.
  const unsigned flags = FlagsOfConsent(needed) & ~unsigned(cfCollides);
  for (const TFlaggedPair& f : FlaggedPairs(checks, flags)) {
    const TPairCheck& c = *f.Pair;
    out += "  " + *f.File + ": " + ShownDesignator(c.Old) + "=" +
           ShownDesignator(c.New) + "\n";
    for (unsigned flag : kCheckFlags)
      if (c.Flags & flag & flags)
        out += "    - " + Sentence(c, TCheckFlag(flag), kAllPlaces) + "\n";
  }
  if (needed & ckForeign) out += "  " + ForeignSentence(checks) + "\n";
  return out + Say(T::ConsentHint, {AllowWords(needed)}) + "\n";
}

}  // namespace cli
