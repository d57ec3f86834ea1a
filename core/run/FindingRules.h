// What each finding makes a run do: one table that the check, the run on
// the command line and the window's run all read, so that they decide
// every list alike. Nothing else names which findings refuse, which need
// consent and which are only said.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/Check.h"

namespace korvane {

// What a finding makes the run about to be made do.
enum class TConsequence : unsigned char {
  Refuse,   // nothing is written: the list must change
  Consent,  // written only when the user agrees
  Note,     // said, and written anyway
};

// What a user agrees to. `Run` is the choice of a run for a list whose old
// designators stand in places besides designators: choosing the places is
// the consent.
enum TConsent : unsigned {
  ckDuplicates = 1u << 0,  // two components of one name
  ckMerges = 1u << 1,      // two nets, pins or styles made one
  ckBadChar = 1u << 2,     // a character a designator may not hold
  ckScript = 1u << 3,      // Latin and Cyrillic letters mixed or exchanged
  ckForeign = 1u << 4,     // files that don't describe one design
  ckRun = 1u << 5,         // old designators stand elsewhere: which run
};
inline constexpr unsigned kAllowableConsents =
    ckDuplicates | ckMerges | ckBadChar | ckScript | ckForeign;

// Findings of the files of one run, beside the pairs' TCheckFlag.
enum TFileFinding : unsigned {
  ffForeign = 1u << 0,   // fewer than half the parts of two files pair
                         // of the smaller one
  ffOnlyIn = 1u << 1,    // a designator stands in one file of the run only
  ffCutShort = 1u << 2,  // a file ends inside an open block
};

// One row of the table: a pair's flag or a file's finding, what it makes
// the run do, and, for a consent, which.
struct TFindingRule {
  unsigned PairFlag;     // TCheckFlag, or 0
  unsigned FileFinding;  // TFileFinding, or 0
  TConsequence What;
  unsigned Consent;  // TConsent, with Consent
};
const std::vector<TFindingRule>& FindingRules();

// A test seam: while one lives, FindingRules() is `rules`, so that a test
// can show that every program acts on the table and on nothing else.
class TFindingRulesOverride {
 public:
  explicit TFindingRulesOverride(std::vector<TFindingRule> rules);
  ~TFindingRulesOverride();
  TFindingRulesOverride(const TFindingRulesOverride&) = delete;
  TFindingRulesOverride& operator=(const TFindingRulesOverride&) = delete;

 private:
  std::vector<TFindingRule> FRules;
  const std::vector<TFindingRule>* FBefore;
};

// The pair flags and the file findings that refuse a list.
unsigned RefusingFlags();
unsigned RefusingFileFindings();
// The pair flags that the consents `consents` cover.
unsigned FlagsOfConsent(unsigned consents);
// The consents that findings of pairs (`flags`) and of files need.
unsigned ConsentsOf(unsigned flags, unsigned files);

// The word the command line's --allow takes for a consent ("duplicates",
// "merges", "badchar", "script", "foreign"); nothing for an unknown word.
const char* ConsentWord(TConsent kind);
std::optional<TConsent> ConsentOfWord(const std::string& word);

}  // namespace korvane
