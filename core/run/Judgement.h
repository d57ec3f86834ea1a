// What each finding makes a run do: one table that the check, the run on
// the command line and the window's run all read, so that they decide
// every list alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "run/Check.h"
#include "run/Rename.h"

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
  ffForeign = 1u << 0,   // two files share fewer than half the designators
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

// The pair flags that refuse a list, and those each consent covers.
unsigned RefusingFlags();
unsigned FlagsOfConsent(unsigned consents);

// The word the command line's --allow takes for a consent ("duplicates",
// "merges", "badchar", "script", "foreign"); nothing for an unknown word.
const char* ConsentWord(TConsent kind);
std::optional<TConsent> ConsentOfWord(const std::string& word);

// Whether the files of one run describe different designs: two of them
// (the first such two, by their numbers) share fewer than half of the
// smaller one's distinct designators.
struct TForeignPair {
  size_t A = 0, B = 0, Shared = 0, Smaller = 0;
};
std::optional<TForeignPair> ForeignPair(
    const std::vector<const TFileCheck*>& files);
std::optional<TForeignPair> ForeignPair(const TSourceChecks& checks);
// The same for two files' designators (A 0, B 1).
std::optional<TForeignPair> ForeignPair(const std::vector<std::string>& a,
                                        const std::vector<std::string>& b);

// The findings of the files of one run together (TFileFinding).
unsigned FileFindings(const std::vector<const TFileCheck*>& checks);

// What a run would do with the findings of its files: refuse the list, do
// nothing (no pair names a component of any file), ask for the consents in
// `Needed`, or write. `runChosen` when the run's places are given (its own
// choice is then the consent ckRun); `allowed` the consents given ahead.
struct TVerdict {
  enum TOutcome : unsigned char {
    Write,
    Consent,
    Nothing,
    Refuse
  } Outcome = Write;
  unsigned Needed = 0;  // TConsent, with Consent
  unsigned Files = 0;   // TFileFinding of the files together
  TMessage NothingDone;
};
TVerdict Judge(const std::vector<std::string>& files,
               const std::vector<const TFileCheck*>& checks, size_t pairCount,
               bool runChosen, unsigned allowed);
TVerdict Judge(const TSourceChecks& checks, size_t pairCount, bool runChosen,
               unsigned allowed);

// The consents a run's findings need (of `kinds`), whatever was allowed.
unsigned ConsentsNeeded(const TSourceChecks& checks, unsigned kinds);

}  // namespace korvane
