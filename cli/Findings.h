// The check's findings as the command line says them: the shared sentences
// with the options that choose a run, and the refusal of a run that needs
// the user's consent.
#pragma once

#include <optional>
#include <string>

#include "run/Check.h"
#include "run/Rename.h"
#include "texts/Findings.h"

namespace cli {

// The options that choose each run.
const korvane::texts::TRunNames& RunOptions();

// What a flag of a pair means, in this run's language (texts::Sentence).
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

}  // namespace cli
