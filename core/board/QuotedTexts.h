// Quoted texts, as every pass over a board finds them. The run renames
// the quoted form "D" of each old designator D, through the marked form
// "D::"; the rules of where such a form stands live here, and every pass
// that looks at a line's quotes (the run, the check, the places, the
// placements) takes them from here:
// - a line's quotes cut it into gaps, the bytes between two neighbouring
//   quotes; when no designator holds a quote, "D" matches exactly at a gap
//   whose bytes are D, and a match takes both its quotes, so of a run of
//   neighbouring gaps that all read D, every second one matches;
// - the header line (the first) loses the folder of its path first.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/LineList.h"

namespace korvane {

// "D", and its marked form "D::".
std::string Quoted(std::string_view d);
std::string Marked(std::string_view d);

// The header line with the folder part of its path removed: the signature,
// one blank and the quoted file name. A line without the (case-sensitive)
// signature comes back unchanged.
std::string RewriteHeader(std::string_view line);

// What lies between the first double quote of `text` and the next one; the
// whole text without a quote, the rest of the text behind a lone quote.
std::string FirstQuoted(std::string_view text);

// The positions of the double quotes of `line`, into `quotes`.
inline void FindQuotes(std::string_view line, std::vector<size_t>& quotes) {
  quotes.clear();
  const char* base = line.data();
  for (size_t at = 0; at < line.size();) {
    const void* q =
        std::char_traits<char>::find(base + at, line.size() - at, '"');
    if (!q) break;
    const size_t pos = static_cast<size_t>(static_cast<const char*>(q) - base);
    quotes.push_back(pos);
    at = pos + 1;
  }
}

// The line that starts at `p`: its quotes (from `p`) into `quotes`, and
// where it ends (its CR or LF, or `end`), found in one scan.
const char* ScanLine(const char* p, const char* end,
                     std::vector<size_t>& quotes);

// Calls `f(line, quotes, brk)` for each line of `text` by the line list's
// reading rules, with the positions of the line's double quotes and the
// break that ends it as it stands in the text (CR LF, LF, CR, or nothing
// for a last line without one).
template <class F>
void ForEachLineQuotesBreak(std::string_view text, F&& f) {
  std::vector<size_t> quotes;
  const char* p = text.data();
  const char* end = p + text.size();
  if (const void* nul = std::char_traits<char>::find(p, text.size(), '\0'))
    end = static_cast<const char*>(nul);
  while (p < end) {
    const char* q = ScanLine(p, end, quotes);
    const char* after = q == end ? end : AfterBreak(q, end);
    f(std::string_view(p, static_cast<size_t>(q - p)), quotes,
      std::string_view(q, static_cast<size_t>(after - q)));
    p = after;
  }
}

// The same without the break: `f(line, quotes)`.
template <class F>
void ForEachLineQuotes(std::string_view text, F&& f) {
  ForEachLineQuotesBreak(
      text, [&](std::string_view line, const std::vector<size_t>& quotes,
                std::string_view) { f(line, quotes); });
}

// A set of names seen by their lengths and their first and last bytes: most
// quoted texts of a board are nets, pins and numbers, and this rules most
// of them out before any hashing. MayBe is true for every name added.
class TNameFilter {
 public:
  void Add(std::string_view name) {
    FMinLen = std::min(FMinLen, name.size());
    FMaxLen = std::max(FMaxLen, name.size());
    if (!name.empty()) FEnds.set(EndsKey(name));
  }
  bool MayBe(std::string_view s) const {
    if (s.size() < FMinLen || s.size() > FMaxLen) return false;
    return s.empty() || FEnds.test(EndsKey(s));
  }

 private:
  static size_t EndsKey(std::string_view s) {
    return (size_t(static_cast<unsigned char>(s.front())) << 8) |
           static_cast<unsigned char>(s.back());
  }
  size_t FMinLen = SIZE_MAX, FMaxLen = 0;
  std::bitset<65536> FEnds;
};

// Calls `f(g, content)` for each gap of `line` whose quotes stand at
// `quotes`: the bytes between quotes g and g + 1; false from `f` stops the
// walk, and then the walk gives false.
template <class F>
bool ForEachGap(std::string_view line, const std::vector<size_t>& quotes,
                F&& f) {
  const char* base = line.data();
  for (size_t g = 0; g + 1 < quotes.size(); ++g)
    if (!f(g, std::string_view(base + quotes[g] + 1,
                               quotes[g + 1] - quotes[g] - 1)))
      return false;
  return true;
}

// Calls `match(content, g)` for each gap g of `line` (whose quotes stand
// at `quotes`; the gap opens at quotes[g]) where the quoted form of
// `content` matches, among the gaps
// whose content is `wanted`: a gap matches unless the gap before it
// matched with the same content. Whether a gap matches depends only on its
// own bytes and its neighbour's, so one walk serves every designator.
template <class Wanted, class Match>
void ForEachMatchedGap(std::string_view line, const std::vector<size_t>& quotes,
                       Wanted&& wanted, Match&& match) {
  std::string_view last;
  bool lastMatched = false;
  ForEachGap(line, quotes, [&](size_t g, std::string_view content) {
    const bool matched = wanted(content) && !(lastMatched && last == content);
    if (matched) match(content, g);
    last = content;
    lastMatched = matched;
    return true;
  });
}

}  // namespace korvane
