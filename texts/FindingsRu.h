// What the window says of a list's findings, in Russian (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "run/Check.h"
#include "run/Judgement.h"

namespace korvane::texts {

// What the window says of a flagged pair, in Russian (UTF-8): one sentence
// a flag, in the order of kCheckFlags.
std::vector<std::string> PairAdviceRu(const TPairCheck& pair);

// The question before a run in which `pairs` (those flagged collides) would
// rename other places too: first what the whole run would merge, then up to
// five pairs named with their counts by kind, and what each answer does.
std::string CollidesQuestionRu(const std::vector<const TPairCheck*>& pairs);
// Whether every other place of `pairs` is lettering: then the run of
// designators and lettering is the question's first answer.
bool OnlyLetteringRu(const std::vector<const TPairCheck*>& pairs);

// What a run that merged made one, a line for each kind of each pair
// (each line starting with CR LF): 'Цепи "D1" и "D6" стали одной цепью
// "D6".'; empty when none.
std::string MergedNowRu(const TFileCheck& check);

// The question before a run whose findings need the user's consent: the
// designators several components would share (and how many), then the
// pairs of each other kind with why; what each answer does.
std::string ConsentQuestionRu(const TConsentQuestion& q);

// What a run renamed in a file, as the completion notice says it:
// "Переименовано обозначений: 3 (мест: 9). Другие места: цепи: 18."
std::string RenamedRu(const TRenamedCounts& counts);

// What the window says when it is given a board that ends inside an open
// block (CutShortAt).
std::string CutShortWarningRu(const std::string& shownPath, size_t line);

}  // namespace korvane::texts
