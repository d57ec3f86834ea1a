// The renaming run: every quoted occurrence of each old designator becomes
// its new designator, in two passes through the marker "::" so that swaps
// and chains come out right.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Comps.h"
#include "FileIO.h"

namespace korvane {

struct TReplPair {
  std::string Old, New;
};

// The pairs with an empty side, one "[old]\t[new]" line each, joined by
// CR LF; empty when there are none.
std::string GetEmptyRepls(const TReplList& repls);

// The header line with the folder part of its path removed: the signature,
// one blank and the quoted file name. A line without the (case-sensitive)
// signature comes back unchanged.
std::string RewriteHeader(std::string_view line);

// The two passes exactly as stated: for each pair, every line gets the
// quoted old designator replaced by its marked form; then for each pair,
// every line gets the marked form replaced by the quoted new designator.
void RenameLinesPlain(std::vector<std::string>& lines,
                      const std::vector<TReplPair>& pairs);

// The same result as the plain passes, byte for byte, from the lines of
// `text` (by the line list's reading rules), as the joined result text.
// Its cost grows with the text plus the pairs, not with their product.
std::string RenameTextFast(std::string_view text,
                           const std::vector<TReplPair>& pairs, bool delPath);

// Reads the source, rewrites it and writes the result file atomically.
void DoRename(const std::string& srcFileName, const std::string& dstFileName,
              const TReplList& repls, bool delPath, ByteSink* sink = nullptr);

// What the run asks of whoever started it.
struct RenameHooks {
  // The overwrite question; true only for Yes.
  std::function<bool(const std::string& question)> AskOverwrite;
  // The completion notice.
  std::function<void(const std::string& notice)> Completed;
  ByteSink* Sink = nullptr;
};

// The run command. `dstFileName` becomes the folder of its current value
// followed by `dstName` before anything is checked, and keeps that value
// whatever happens next. Then the source must exist, an existing result is
// replaced only after Yes to the question, and no pair may have an empty
// side.
void RunRename(const std::string& srcFileName, std::string& dstFileName,
               const std::string& dstName, const TReplList& repls, bool delPath,
               const RenameHooks& hooks);

}  // namespace korvane
