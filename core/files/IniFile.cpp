/*
 * Reads and edits INI text directly, keeping no parsed copy: each read or write takes the file's
 * bytes afresh, cuts them into lines, finds the section and then the key inside it. The lines are
 * views into those bytes, so the buffer has to outlive them. Both directions take the first
 * matching key of the first matching section, so the line a write replaces is the one a read
 * finds. A write joins the other lines, breaks included, around one new key line and replaces the
 * file atomically.
 */
#include "files/IniFile.h"

#include <string_view>
#include <vector>

#include "Error.h"
#include "Messages.h"
#include "files/FileIO.h"
#include "files/LineList.h"
#include "files/Paths.h"
#include "text/Text.h"

namespace korvane {

namespace {

struct Line {
  std::string_view text;  // without its line break
  std::string_view full;  // with it
};

// The `full` pieces put end to end give `data` back exactly, which is what lets a write keep the
// other lines as they were. "a\r\nb" gives "a" with full "a\r\n", then "b" with full "b". A NUL
// byte doesn't end the text here.
std::vector<Line> SplitKeepingBreaks(std::string_view data) {
  std::vector<Line> lines;
  size_t p = 0;
  while (p < data.size()) {
    size_t q = data.find_first_of("\r\n", p);
    if (q == npos) {
      lines.push_back({data.substr(p), data.substr(p)});
      break;
    }
    const size_t next = static_cast<size_t>(
        AfterBreak(data.data() + q, data.data() + data.size()) - data.data());
    lines.push_back({data.substr(p, q - p), data.substr(p, next - p)});
    p = next;
  }
  return lines;
}

std::string_view Blankless(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// Folds ASCII letters only, so the result doesn't depend on a locale; bytes beyond ASCII must be
// equal.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  std::string_view t = Blankless(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == npos) return std::nullopt;
  // Text after the first "]" is ignored: "[ Main ] x" names "Main". "[]" gives an empty name,
  // which still counts as a header and ends the section before it.
  return Blankless(t.substr(1, close - 1));
}

// The key name of a "key=value" line.
std::optional<std::string_view> KeyOf(std::string_view line) {
  std::string_view t = Blankless(line);
  if (t.empty() || t.front() == ';') return std::nullopt;
  size_t eq = t.find('=');
  if (eq == npos) return std::nullopt;
  // The first "=" splits, so "a=b=c" has the key "a" and its value may hold more of them.
  return Blankless(t.substr(0, eq));
}

// Where a section's lines are: its header line and one past its last line.
struct Span {
  size_t header = npos, end = npos;
};

// The next header of any name ends the section, even one repeating its name, so later sections of
// the same name are not searched. `header` stays npos when there is no match.
Span FindSection(const std::vector<Line>& lines, std::string_view section) {
  Span s;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto name = SectionOf(lines[i].text);
    if (!name) continue;
    if (s.header != npos) {
      s.end = i;
      return s;
    }
    if (SameName(*name, section)) s.header = i;
  }
  if (s.header != npos) s.end = lines.size();
  return s;
}

// A value as written: enclosed in double quotes when reading would
// otherwise take blanks or quotes off its ends, so that it reads back as it
// was (a prefix of one blank, say). Other values are written as they are.
std::string Stored(const std::string& value) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  const bool enclosed = value.size() >= 2 &&
                        (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
  // A value already in quotes gets a second pair, because reading takes off just one: "a" with its
  // quotes is stored as ""a"".
  if (!value.empty() &&
      (blank(value.front()) || blank(value.back()) || enclosed))
    return "\"" + value + "\"";
  return value;
}

}  // namespace

std::optional<std::string> TIniFile::ReadValue(const std::string& section,
                                               const std::string& key,
                                               size_t maxLength) const {
  TBytes data;
  try {
    data = ReadFileBytes(FPath);
  } catch (const Error&) {
    return std::nullopt;
  }
  auto lines = SplitKeepingBreaks(data);
  Span s = FindSection(lines, section);
  if (s.header == npos) return std::nullopt;
  for (size_t i = s.header + 1; i < s.end; ++i) {
    auto name = KeyOf(lines[i].text);
    if (!name || !SameName(*name, key)) continue;
    std::string_view t = lines[i].text;
    // KeyOf gave a name, so the line surely holds a "=" and find can't return npos.
    std::string_view value = Blankless(t.substr(t.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    // Cut after the quotes are off, so they don't count towards `maxLength`.
    return std::string(value.substr(0, maxLength));
  }
  return std::nullopt;
}

std::string TIniFile::ReadString(const std::string& section,
                                 const std::string& key,
                                 const std::string& def) const {
  auto v = ReadValue(section, key);
  return v ? *v : def;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) const {
  try {
    TBytes data;
    // Only a missing file starts out empty. One that exists but can't be read raises, so its
    // contents are not replaced by the new key alone.
    if (FileExists(FPath)) data = ReadFileBytes(FPath);
    auto lines = SplitKeepingBreaks(data);
    const std::string keyLine = key + "=" + Stored(value) + "\r\n";
    std::string out;
    Span s = FindSection(lines, section);
    if (s.header == npos) {
      out.assign(data.data(), data.size());
      if (!out.empty() && out.back() != '\n' && out.back() != '\r')
        out += "\r\n";
      out += "[" + section + "]\r\n" + keyLine;
    } else {
      // Starting at the header puts the first key of an empty section right below it. Otherwise
      // the last line that isn't blank is taken: adding y to "[A]", "x=1", "", "[B]" places it
      // after "x=1", before the empty line.
      size_t replace = npos, insertAfter = s.header;
      for (size_t i = s.header + 1; i < s.end; ++i) {
        if (!Blankless(lines[i].text).empty()) insertAfter = i;
        auto name = KeyOf(lines[i].text);
        if (name && SameName(*name, key) && replace == npos) replace = i;
      }
      for (size_t i = 0; i < lines.size(); ++i) {
        if (i == replace) {
          out += keyLine;
          continue;
        }
        out += lines[i].full;
        if (replace == npos && i == insertAfter) {
          // Equal sizes mean the file's last line has no break; without one added, the new key
          // would run on from it.
          if (lines[i].full.size() == lines[i].text.size()) out += "\r\n";
          out += keyLine;
        }
      }
    }
    WriteFileAtomic(FPath, out);
  } catch (const Error&) {
    throw Error(MsgId::UnableToWrite, {ExpandFileName(FPath)},
                ExpandFileName(FPath));
  }
}

}  // namespace korvane
