#include "board/ReplFile.h"

#include <cstdio>
#include <unordered_map>

#include "Error.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "files/LineList.h"
#include "files/Paths.h"
#include "text/Cp1251.h"
#include "text/Text.h"

namespace korvane {

namespace {

// A line whose first character past blanks is "#" or ";", as in the
// configuration files people know: a note, or a pair put aside.
bool IsCommentLine(std::string_view line) {
  const size_t first = line.find_first_not_of(" \t");
  return first != std::string_view::npos &&
         (line[first] == '#' || line[first] == ';');
}

TListReading TakeLines(const TLineList& lines, TReplList& repls,
                       TCompList& comps) {
  TListReading reading;
  repls.Clear();
  const auto firstByRefdes = UnmarkAll(comps);
  size_t number = 0;
  for (const std::string& line : lines.Lines) {
    ++number;
    if (IsCommentLine(line)) {
      reading.Comments.push_back(number);
      continue;
    }
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) {
      if (!Trim(line).empty()) reading.Skipped.push_back(number);
      continue;
    }
    std::string oldRefdes = line.substr(0, eq);
    auto it = firstByRefdes.find(oldRefdes);
    if (it != firstByRefdes.end()) it->second->InRepl = true;
    repls.Add(
        std::make_unique<TRepl>(std::move(oldRefdes), line.substr(eq + 1)));
    reading.PairLines.push_back(number);
  }
  return reading;
}

bool StartsWith(std::string_view s, std::string_view head) {
  return s.substr(0, head.size()) == head;
}

[[noreturn]] void RefuseChar(const std::string& shownName, size_t line,
                             char32_t c) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
  throw Error(MsgId::ListCharNotCp1251, {std::to_string(line), code},
              shownName);
}

// Whether every two bytes, read in that order, are a character that
// Windows-1251 holds: a list saved as UTF-16.
bool AllUnitsCp1251(std::string_view bytes, bool little) {
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
    const auto a = static_cast<unsigned char>(bytes[at]),
               b = static_cast<unsigned char>(bytes[at + 1]);
    const char32_t c = little ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
    if (c >= 0x80 && !IsCp1251Char(c)) return false;
  }
  return true;
}

// Where the bytes of code 0 stand at offsets of one parity only, are at
// least a quarter of the characters, and every character read so is one of
// Windows-1251, the text is UTF-16 without its byte-order mark (a list's
// characters are mostly ASCII, whose high byte is 0): little-endian when
// they stand at odd offsets. Anything else is a stray NUL.
enum class TNulParity { None, Odd, Even, Stray };
TNulParity NulParity(std::string_view bytes) {
  size_t odd = 0, even = 0;
  for (size_t at = bytes.find('\0'); at != bytes.npos;
       at = bytes.find('\0', at + 1))
    ++(at % 2 ? odd : even);
  if (!odd && !even) return TNulParity::None;
  const size_t units = bytes.size() / 2;
  if (bytes.size() % 2 || (odd && even) || 4 * (odd + even) < units ||
      !AllUnitsCp1251(bytes, odd > 0))
    return TNulParity::Stray;
  return odd ? TNulParity::Odd : TNulParity::Even;
}

// A design, or a binary file, given where a list was asked for is refused
// for what it is, before anything is read from it as pairs.
void RefuseNonList(std::string_view bytes, const std::string& shownName) {
  if (StartsWith(bytes, msg::PcadBinarySignature))
    throw Error(MsgId::ListIsPcadBinary, {shownName}, shownName);
  std::string_view text = bytes;
  if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
  if (HasSignature(text.substr(0, 64)))
    throw Error(MsgId::ListIsDesign, {shownName}, shownName);
}

}  // namespace

std::string ListTextAsCp1251(std::string_view bytes,
                             const std::string& shownName) {
  RefuseNonList(bytes, shownName);
  enum { kUtf8, kUtf16LE, kUtf16BE } encoding;
  const TNulParity nuls = NulParity(bytes);
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    encoding = kUtf8;
    bytes.remove_prefix(3);
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    encoding = kUtf16LE;
    bytes.remove_prefix(2);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    encoding = kUtf16BE;
    bytes.remove_prefix(2);
  } else if (nuls == TNulParity::Odd) {
    encoding = kUtf16LE;
  } else if (nuls == TNulParity::Even) {
    encoding = kUtf16BE;
  } else if (nuls != TNulParity::None) {
    const size_t at = bytes.find('\0');
    throw Error(MsgId::ListHasNul, {shownName, std::to_string(at)}, shownName);
  } else if (IsUtf8WithMultibyte(bytes)) {
    encoding = kUtf8;
  } else {
    return std::string(bytes);
  }
  std::string out;
  out.reserve(bytes.size());
  size_t line = 1;
  bool afterCr = false;
  for (size_t at = 0; at < bytes.size();) {
    const size_t from = at;
    char32_t c = 0;
    if (encoding == kUtf8) {
      if (!NextUtf8(bytes, at, c))
        throw Error(MsgId::ListNotUtf8, {std::to_string(line)}, shownName);
    } else {
      auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]),
                   b = static_cast<unsigned char>(bytes[i + 1]);
        return encoding == kUtf16LE ? char32_t(a | (b << 8))
                                    : char32_t((a << 8) | b);
      };
      if (at + 1 >= bytes.size())
        throw Error(MsgId::ListNotUtf16, {std::to_string(line)}, shownName);
      c = unit(at);
      at += 2;
      if (c >= 0xD800 && c <= 0xDBFF && at + 1 < bytes.size()) {
        const char32_t low = unit(at);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          at += 2;
        }
      }
    }
    // A byte-order mark ends no line, and a NUL in UTF-8 or UTF-16 text
    // would cut the list where the line list reads it.
    if (c == 0)
      throw Error(MsgId::ListHasNul, {shownName, std::to_string(from)},
                  shownName);
    // Lines are counted as the line list cuts them.
    if (c == '\r' || (c == '\n' && !afterCr)) ++line;
    afterCr = c == '\r';
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const auto b = Cp1251Byte(c)) {
      out += *b;
    } else {
      RefuseChar(shownName, line, c);
    }
  }
  return out;
}

TListReading LoadReplList(const std::string& path, TReplList& repls,
                          TCompList& comps) {
  // Read first: a file that can't be read leaves the list and the marks as
  // they were, so unsaved pairs are never lost for nothing.
  const TBytes bytes = ReadFileOrStreamBytes(path);
  return LoadReplText(std::string_view(bytes.data(), bytes.size()), repls,
                      comps, ExpandFileName(path));
}

TListReading LoadReplText(std::string_view bytes, TReplList& repls,
                          TCompList& comps, const std::string& shownName) {
  TLineList lines;
  // Decoding finishes before TakeLines clears the list, so a throw here leaves pairs and marks as
  // they were.
  lines.SetText(ListTextAsCp1251(bytes, shownName));
  return TakeLines(lines, repls, comps);
}

std::string ReplListText(const std::vector<TReplPair>& pairs) {
  std::string text;
  for (const TReplPair& p : pairs) text += p.Old + "=" + p.New + "\r\n";
  return text;
}

void SaveReplList(const std::string& path, const TReplList& repls,
                  ByteSink* sink) {
  WriteFileAtomic(path, ReplListText(PairsOf(repls)), sink);
}

}  // namespace korvane
