/*
 * Turns sets of finding bits into what a run must do, by walking one table whose rows tie a pair
 * flag or a file finding to a consequence. The mask functions all fetch the table through one
 * accessor, so an override in force changes their answers together. The words for consents stand
 * in a separate list that no override touches.
 */
#include "run/FindingRules.h"

namespace korvane {

namespace {

using C = TConsequence;

const std::vector<TFindingRule>& Table() {
  // A 0 in either bit column matches nothing and adds nothing to a mask. The readers below OR over
  // all rows, so row order doesn't change their answers.
  static const std::vector<TFindingRule> rules = {
      {cfEmpty, 0, C::Refuse, 0},
      {cfUnsafe, 0, C::Refuse, 0},
      {cfDuplicate, 0, C::Consent, ckDuplicates},
      {cfMerges, 0, C::Consent, ckMerges},
      {cfBadChar, 0, C::Consent, ckBadChar},
      {cfScript, 0, C::Consent, ckScript},
      {cfCollides, 0, C::Consent, ckRun},
      {0, ffForeign, C::Consent, ckForeign},
      {cfRepeated, 0, C::Note, 0},
      {cfMissing, 0, C::Note, 0},
      {cfMarker, 0, C::Note, 0},
      {0, ffOnlyIn, C::Note, 0},
      {0, ffCutShort, C::Note, 0},
  };
  return rules;
}

const std::vector<TFindingRule>* gRules = nullptr;

// ckRun has no word here, so ConsentWord gives "" for it and no word leads to it.
const struct {
  TConsent Kind;
  const char* Word;
} kConsentWords[] = {{ckDuplicates, "duplicates"},
                     {ckMerges, "merges"},
                     {ckBadChar, "badchar"},
                     {ckScript, "script"},
                     {ckForeign, "foreign"}};

}  // namespace

const std::vector<TFindingRule>& FindingRules() {
  return gRules ? *gRules : Table();
}

// Keeping the pointer that was in force lets overrides nest; they must end in reverse order of
// their making.
TFindingRulesOverride::TFindingRulesOverride(std::vector<TFindingRule> rules)
    : FRules(std::move(rules)), FBefore(gRules) {
  gRules = &FRules;
}

TFindingRulesOverride::~TFindingRulesOverride() { gRules = FBefore; }

unsigned RefusingFlags() {
  unsigned flags = 0;
  for (const TFindingRule& r : FindingRules())
    if (r.What == C::Refuse) flags |= r.PairFlag;
  return flags;
}

unsigned RefusingFileFindings() {
  unsigned found = 0;
  for (const TFindingRule& r : FindingRules())
    if (r.What == C::Refuse) found |= r.FileFinding;
  return found;
}

// ckScript gives cfScript, while ckForeign gives 0, as its row holds a file finding and no pair
// flag.
unsigned FlagsOfConsent(unsigned consents) {
  unsigned flags = 0;
  for (const TFindingRule& r : FindingRules())
    if (r.What == C::Consent && (r.Consent & consents)) flags |= r.PairFlag;
  return flags;
}

// For example, cfMerges | cfRepeated with ffForeign needs ckMerges | ckForeign: the cfRepeated row
// is a Note and adds nothing.
unsigned ConsentsOf(unsigned flags, unsigned files) {
  unsigned needed = 0;
  for (const TFindingRule& r : FindingRules())
    if (r.What == C::Consent &&
        ((r.PairFlag & flags) || (r.FileFinding & files)))
      needed |= r.Consent;
  return needed;
}

const char* ConsentWord(TConsent kind) {
  for (const auto& w : kConsentWords)
    if (w.Kind == kind) return w.Word;
  return "";
}

std::optional<TConsent> ConsentOfWord(const std::string& word) {
  for (const auto& w : kConsentWords)
    if (word == w.Word) return w.Kind;
  return std::nullopt;
}

}  // namespace korvane
