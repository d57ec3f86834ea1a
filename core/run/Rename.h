// The renaming run on files: the checks before it, the questions it asks,
// and the result written so that a failure never leaves a damaged target.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Comps.h"
#include "files/FileIO.h"
#include "run/RenameText.h"

namespace korvane {

// The pairs with an empty side, one "[old]\t[new]" line each, joined by
// CR LF; empty when there are none.
std::string GetEmptyRepls(const TReplList& repls);

// Reads the source, rewrites it and writes the result file atomically.
void DoRename(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, bool delPath, ByteSink* sink = nullptr,
              TRenameMode mode = TRenameMode::AllQuotedTexts());

// The pairs that the run refuses because a side would break the file
// (IsUnsafeDesignator), one "[old]\t[new]" line each, joined by CR LF;
// empty when there are none.
std::string GetUnsafeRepls(const TReplList& repls);

struct TFileCheck;

// A source's findings, for the questions before a run.
struct TSourceCheck {
  std::string File;
  std::shared_ptr<const TFileCheck> Check;
};
using TSourceChecks = std::vector<TSourceCheck>;

// What the run asks of whoever started it.
struct TRenameHooks {
  // The overwrite question about `target` (absolute); true only for Yes.
  std::function<bool(const std::string& question, const std::string& target)>
      AskOverwrite;
  // The completion notice.
  std::function<void(const std::string& notice)> Completed;
  // Where any of the three below is given, every source is checked after
  // the checks and the overwrite question, before anything is written,
  // under the run to be made (every kind of place while it is still to be
  // chosen); this is told the findings first.
  std::function<void(const TSourceChecks&)> Checked;
  // Asked when the run would leave several components with one name:
  // true goes on, false writes nothing. Without it, the run goes on.
  std::function<bool(const TSourceChecks&)> AllowDuplicates;
  // Asked, when the run is not given, if a pair also stands in places that
  // aren't designators: which run to make, or nothing to write nothing.
  // Without it, the run renames every quoted text.
  std::function<std::optional<TRenameMode>(const TSourceChecks&)> ChooseMode;
  ByteSink* Sink = nullptr;

  bool Judges() const { return Checked || AllowDuplicates || ChooseMode; }
};

// What a run did: whether it wrote its results, which run it made, and
// the findings the hooks were given.
struct TRunReport {
  bool Written = false;
  TRenameMode Mode = TRenameMode::AllQuotedTexts();
  TSourceChecks Checks;
};

// The run command. `dstFileName` becomes the folder of its current value
// followed by `dstName` before anything is checked, and keeps that value
// whatever happens next. Then the source must exist, an existing result is
// replaced only after Yes to the question, no pair may have an empty side
// and none may hold a side that would break the file.
TRunReport RunRename(const std::string& srcFileName, std::string& dstFileName,
                     const std::string& dstName, const TReplList& repls,
                     bool delPath, const TRenameHooks& hooks);

struct TRenameJob {
  std::string Src, Dst;
};

// The run on several files together, such as a board and its schematic:
// every job is checked as RunRename checks (no two may share a result),
// every result is written to a temporary file, and only when all are
// complete are they renamed into place. A failure before that leaves every
// target as it was. Completion is reported once per job, at the end.
// Without `mode`, the run is chosen as RunRename chooses it.
TRunReport RunRenameFiles(const std::vector<TRenameJob>& jobs,
                          const TReplList& repls, bool delPath,
                          std::optional<TRenameMode> mode,
                          const TRenameHooks& hooks);

}  // namespace korvane
