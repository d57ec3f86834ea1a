// The reader's and the run's steps taken literally, slow and plain; the
// tests hold the real, fast ones to them.
#pragma once

#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardReader.h"
#include "files/LineList.h"
#include "run/Rename.h"

namespace reference {

struct Found {
  std::string refdes, name;
  bool inRepl;
  bool operator==(const Found& o) const {
    return refdes == o.refdes && name == o.name && inRepl == o.inRepl;
  }
  friend std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << '[' << f.refdes << "|" << f.name << "|" << f.inRepl << ']';
  }
};

// The component walk: take the first component block, delete it where it
// was found, and search again from the start. Quadratic.
inline std::vector<Found> LiteralComps(const std::string& joined,
                                       const korvane::TReplList& repls) {
  std::string netlist(korvane::ExtractBlock("(netlist", joined));
  std::vector<Found> out;
  for (std::string block(korvane::ExtractBlock("(compInst", netlist));
       !block.empty();
       block = std::string(korvane::ExtractBlock("(compInst", netlist))) {
    std::string refdes = korvane::ExtractRefdes(block),
                name = korvane::ExtractOriginalName(block);
    netlist.erase(netlist.find(block), block.size());
    out.push_back({refdes, name, korvane::IsInReplList(repls, refdes)});
  }
  return out;
}

inline std::vector<Found> Listed(const korvane::TCompList& comps) {
  std::vector<Found> out;
  for (int i = 0; i < comps.Count(); ++i)
    out.push_back({comps.Items(i).Refdes, comps.Items(i).TypeName,
                   comps.Items(i).InRepl});
  return out;
}

// The lines of `text` by the reading rules, each with the break that ends
// it: CR LF, a lone CR or LF, or nothing for a last line without one; the
// text ends at its first NUL.
struct Line {
  std::string text, brk;
};
inline std::vector<Line> LinesWithBreaks(std::string_view text) {
  std::vector<Line> out;
  std::string cur;
  size_t i = 0;
  for (; i < text.size() && text[i] != '\0'; ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      cur += c;
      continue;
    }
    std::string brk(1, c);
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      brk += '\n';
      ++i;
    }
    out.push_back({cur, brk});
    cur.clear();
  }
  if (!cur.empty()) out.push_back({cur, ""});
  return out;
}

// `text` with every line's break made CR LF, a last line without one
// given one: what the run wrote before it kept each line's own break.
inline std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const Line& l : LinesWithBreaks(text)) out += l.text + "\r\n";
  return out;
}

// `text` with every line's break made LF.
inline std::string WithLf(std::string_view text) {
  std::string out;
  for (const Line& l : LinesWithBreaks(text)) out += l.text + "\n";
  return out;
}

// The run as worded: the source's lines, the header rewritten when
// `delPath` is set, then the two passes over every line for every pair;
// each line keeps the break it had.
inline std::string PlainRun(std::string_view text,
                            const std::vector<korvane::TReplPair>& pairs,
                            bool delPath) {
  const std::vector<Line> lines = LinesWithBreaks(text);
  std::vector<std::string> l;
  for (const Line& line : lines) l.push_back(line.text);
  if (delPath && !l.empty()) l[0] = korvane::RewriteHeader(l[0]);
  korvane::RenameLinesPlain(l, pairs);
  std::string out;
  for (size_t i = 0; i < l.size(); ++i) out += l[i] + lines[i].brk;
  return out;
}

// Whether a quote whose line reads `before` up to it opens a designator
// place, by the rule as worded: "(compInst", "(node" or "(refDesRef", or
// "(attr", blanks and "RefDes" in quotes; then one or more blanks.
inline bool PlainDesignatorPlace(const std::string& before) {
  static const std::regex place(
      R"((\((compInst|node|refDesRef)|\(attr[ \t]+"RefDes")[ \t]+$)");
  return std::regex_search(before, place);
}

// The designators-only run as worded, for lists whose designators hold no
// quote: the header rewritten when `delPath` is set; along each line, a
// quoted text that opens a designator place becomes what the two passes
// make of it standing alone on a line, and the walk goes on after it; each
// line keeps its break.
inline std::string PlainDesignatorsRun(
    std::string_view text, const std::vector<korvane::TReplPair>& pairs,
    bool delPath) {
  std::string out;
  bool first = true;
  for (const Line& l : LinesWithBreaks(text)) {
    const std::string line =
        first && delPath ? korvane::RewriteHeader(l.text) : l.text;
    first = false;
    std::string made;
    size_t from = 0;
    for (size_t q = line.find('"'); q != std::string::npos;
         q = line.find('"', q + 1)) {
      const size_t close = line.find('"', q + 1);
      if (close == std::string::npos) break;
      if (!PlainDesignatorPlace(line.substr(0, q))) continue;
      std::vector<std::string> alone{line.substr(q, close + 1 - q)};
      korvane::RenameLinesPlain(alone, pairs);
      made += line.substr(from, q - from) + alone[0];
      from = close + 1;
      q = close;
    }
    out += made + line.substr(from) + l.brk;
  }
  return out;
}

}  // namespace reference
