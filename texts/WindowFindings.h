// What the window says of a list's findings (UTF-8): the shared
// sentences with its buttons' names, and the questions a run asks.
#pragma once

#include <string>
#include <vector>

#include "run/Check.h"
#include "run/Judgement.h"
#include "texts/Findings.h"

namespace korvane::texts {

// The window's buttons that choose each run.
TRunNames WindowRunNames();

// A sentence for each flag of a pair, for the flag's tooltip.
std::vector<std::string> PairAdvice(const TPairCheck& pair);

// A question the window asks: what it is about, the pairs it names, a line
// each (shown in a list of their own, scrolled where they are many), and
// what each answer does.
struct TWindowQuestion {
  std::string Text, List, After;
};

// The question before a run in which `pairs` (those flagged collides) would
// rename other places too: what the whole run would merge, the pairs with
// where else their designators stand, and what each answer does.
TWindowQuestion CollidesQuestion(const std::vector<const TPairCheck*>& pairs);

// The question before a run whose findings need the user's consent: the
// pairs of each kind with why; what each answer does.
TWindowQuestion ConsentQuestion(const TConsentQuestion& q);

// What a run renamed in a file and what it made one, as the completion
// notice says it, each on a line of its own.
std::string RunReport(const TFileCheck& check, TPlaceSet places);

// What the window says when it is given a board that ends inside an open
// block (CutShortAt).
std::string CutShortWarning(const std::string& shownPath, size_t line);

}  // namespace korvane::texts
