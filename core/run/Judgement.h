// What each finding makes a run do: one table that the check, the run on
// the command line and the window's run all read, so that they decide
// every list alike.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Error.h"
#include "run/Check.h"
#include "run/FindingRules.h"
#include "run/Rename.h"

namespace korvane {

// Whether the files of one run describe different designs: of two of them
// (the first such two, by their numbers) fewer than half of the smaller
// one's parts can be paired by their connections (Sync).
struct TForeignPair {
  size_t A = 0, B = 0, Paired = 0, Smaller = 0;
};
std::optional<TForeignPair> ForeignPair(
    const std::vector<const TFileCheck*>& files);
std::optional<TForeignPair> ForeignPair(const TSourceChecks& checks);
// The same for two designs (A 0, B 1).
std::optional<TForeignPair> ForeignPair(const TDesign& a, const TDesign& b);

// The findings of the files of one run together (TFileFinding).
unsigned FileFindings(const std::vector<const TFileCheck*>& checks);

// What a run would do with the findings of its files, by the table
// (FindingRules): refuse the list, do nothing (no pair names a component of
// any file), ask for the consents in `Needed`, or write. `runChosen` when
// the run's places are given (its own choice is then the consent ckRun);
// `allowed` the consents given ahead. The check, the command line's run and
// the window's run all act on this one answer.
struct TVerdict {
  enum TOutcome : unsigned char {
    Write,
    Consent,
    Nothing,
    Refuse
  } Outcome = Write;
  unsigned Needed = 0;         // TConsent, with Consent
  unsigned Files = 0;          // TFileFinding of the files together
  unsigned Refusing = 0;       // with Refuse: the refusing pair flags found
  unsigned RefusingFiles = 0;  // and the refusing file findings
  TMessage NothingDone;
};
TVerdict Judge(const std::vector<std::string>& files,
               const std::vector<const TFileCheck*>& checks, size_t pairCount,
               bool runChosen, unsigned allowed);
TVerdict Judge(const TSourceChecks& checks, size_t pairCount, bool runChosen,
               unsigned allowed);

}  // namespace korvane
