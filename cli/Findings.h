// The check's findings in the command line's words (this run's language),
// for check's report and for rename's refusals and summary.
#pragma once

#include <optional>
#include <string>

#include "board/Places.h"
#include "run/Check.h"
#include "run/Rename.h"

namespace cli {

// Where a pair's old designator stands besides designator places, among
// the kinds `kinds`: "1 pin, 18 nets".
std::string Breakdown(const korvane::TPlaceCounts& at,
                      korvane::TPlaceSet kinds = korvane::kAllPlaces);

// What a flag of a pair means, in a sentence, for the run that renames the
// kinds `run` (designators always), or, without it, for the run still to be
// chosen.
std::string Sentence(const korvane::TPairCheck& c, korvane::TCheckFlag flag,
                     std::optional<korvane::TPlaceSet> run = std::nullopt);

// Why a run needs the consents `needed` (TConsent): each pair of each file
// that needs one, with its sentences, and files that describe different
// designs; then the option that would go on. Lines end with LF.
std::string ConsentRefusal(const korvane::TSourceChecks& checks,
                           unsigned needed);

// The --allow words of the consents `needed`, comma-separated.
std::string AllowWords(unsigned needed);

// The files of one run that describe different designs, in a sentence;
// empty when they don't.
std::string ForeignSentence(const korvane::TSourceChecks& checks);

// What a run that merged made one, for each kind:
// 'nets "D1" and "D6" are now one net "D6"', one such part for each kind.
std::string MergedNow(const korvane::TPairCheck& c);

}  // namespace cli
