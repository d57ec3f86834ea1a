// The renaming run on files: the checks before it, the questions it asks,
// and the result written so that a failure never leaves a damaged target.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardReader.h"
#include "board/Comps.h"
#include "files/FileIO.h"
#include "run/RenameText.h"

namespace korvane {

// The flags (TCheckFlag) that a pair's own sides give it and that refuse
// the whole list by the table (FindingRules), known before any file is
// read: an empty side, a side that would break the file.
unsigned RefusedSides(const TRepl& r);

// The pairs refused for an empty side, one "[old]\t[new]" line each,
// joined by CR LF; empty when there are none.
std::string GetEmptyRepls(const TReplList& repls);

// Reads the source, rewrites it and writes the result file atomically.
void DoRename(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, bool delPath, ByteSink* sink = nullptr,
              TRenameMode mode = TRenameMode::AllQuotedTexts());

// The sides of the pairs that the run refuses because a side would break
// the file (cfUnsafe), old then new for each, in list order; empty when
// there are none.
std::vector<std::string> GetUnsafeRepls(const TReplList& repls);

struct TFileCheck;
struct TPairCheck;

// A source's findings, for the questions before a run.
struct TSourceCheck {
  std::string File;
  std::shared_ptr<const TFileCheck> Check;
};
using TSourceChecks = std::vector<TSourceCheck>;

// The overwrite question the run asks before replacing an existing result.
struct TOverwrite {
  std::string Target;  // the result, absolute
  // The source the result is (by identity, spelled as given) when the run
  // would replace its own source; empty otherwise.
  std::string SourceItself;
};

// The consents a run needs (TConsent, never the choice of the run), with
// the findings that need them.
struct TConsentQuestion {
  unsigned Needed = 0;
  const TSourceChecks* Checks = nullptr;
  bool Foreign = false;  // the files don't describe one design
};

// The pairs of every source flagged with one of `flags`, each with its
// source, in order.
struct TFlaggedPair {
  const std::string* File;
  const TPairCheck* Pair;
};
std::vector<TFlaggedPair> FlaggedPairs(const TSourceChecks& checks,
                                       unsigned flags);

// How much of what else the pairs of the run's question stand in is
// lettering (free texts that spell them).
enum class TLetteringShare : unsigned char { None, Some, All };

// The question of which run to make, asked when pairs' old designators
// stand in places besides designators and no run was given: those pairs
// (flagged collides or merges), each with its source; how much of the rest
// is lettering; and the answer a person is pointed to: designators and
// lettering where everything else is lettering, designators only where
// there is more (keeping to the designators is the safe answer).
struct TRunQuestion {
  const TSourceChecks* Checks = nullptr;
  std::vector<TFlaggedPair> Pairs;
  TLetteringShare Lettering = TLetteringShare::None;
  TRenameMode Preferred = TRenameMode::DesignatorsOnly();
};
TRunQuestion RunQuestionOf(const TSourceChecks& checks);

// What the run asks of whoever started it.
struct TRenameHooks {
  // The overwrite question; true only for Yes.
  std::function<bool(const TOverwrite&)> AskOverwrite;
  // Whether AskOverwrite comes last, of a run that would write (after the
  // choice of places and the consents), as the command line asks it;
  // otherwise first, before the source is read, as the window asks it.
  bool OverwriteLast = false;
  // The completion notice, once per result written.
  std::function<void(const TMessage& notice)> Completed;
  // Every source is checked after the checks and the overwrite question,
  // before anything is written, under the run to be made (every kind of
  // place while it is still to be chosen); this is told the findings first.
  std::function<void(const TSourceChecks&)> Checked;
  // Asked, when the run is not given, if a pair also stands in places that
  // aren't designators: which run to make, or nothing to write nothing.
  // Without it, the run renames every quoted text.
  std::function<std::optional<TRenameMode>(const TRunQuestion&)> ChooseMode;
  // Asked, once the run is chosen, when its findings need the user's
  // consent (FindingRules): true goes on, false writes nothing. Without it,
  // nothing is written where consent is needed.
  std::function<bool(const TConsentQuestion&)> Consent;
  // The consents (TConsent) given ahead, which are not asked for.
  unsigned Allowed = 0;
  // What a source must hold to be renamed: its signature, or also a design
  // (found in the run's one pass).
  TSourceGate Gate = TSourceGate::Signature;
  // Files the run reads besides its sources (the list), which no result
  // may be.
  std::vector<std::string> Inputs;
  ByteSink* Sink = nullptr;
};

// What a run did: whether it wrote its results, which run it made, and
// the findings the hooks were given. A run that had nothing to do (no pair
// names a designator of any source) writes nothing and says why in
// `NothingDone`; one whose overwrite question was answered No writes
// nothing and is `Declined`; one the user didn't consent to writes nothing
// and names what it needed in `Refused`.
struct TRunReport {
  bool Written = false, Declined = false;
  unsigned Refused = 0;  // the consents (TConsent) not given
  TRenameMode Mode = TRenameMode::AllQuotedTexts();
  TSourceChecks Checks;
  TMessage NothingDone;
};

struct TRenameJob {
  std::string Src, Dst;
};

// The result a person names by typing `name` where the result `current`
// was shown: a whole path as it is, a name alone in current's folder; a
// name typed without an extension takes the source's (".pcb" where the
// source has none), as P-CAD finds its files by theirs; final dots, which
// Windows drops from a name, make none.
std::string TypedResultPath(const std::string& current, const std::string& name,
                            const std::string& source);

// The run on files, one or several together (a board and its schematic).
// Before anything is written, in this order: every source passes
// CheckSource; no result is named twice, and none is (by identity) a source
// of the run other than its own, nor its own under another name; no pair
// has sides that refuse the list (RefusedSides); an existing result is
// replaced only after Yes to the question (No writes nothing). Then every
// source is checked under the run to be made, and the run acts on the
// judgement of its findings (Judge): a refusal raises, a consent not given
// ahead is asked of the hooks. Every result is written to a
// temporary file, and only when all are complete are they renamed into place: a
// failure before that leaves every target as it was. Completion is
// reported once per job, at the end. Without `mode`, the run is chosen by
// ChooseMode.
TRunReport RunRenameFiles(const std::vector<TRenameJob>& jobs,
                          const TReplList& repls, bool delPath,
                          std::optional<TRenameMode> mode,
                          const TRenameHooks& hooks);

// The run on one file, chosen as RunRenameFiles chooses it.
TRunReport RunRename(const TRenameJob& job, const TReplList& repls,
                     bool delPath, const TRenameHooks& hooks);

}  // namespace korvane
