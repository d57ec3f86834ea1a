/*
 * Turns the bytes of a list file into pairs and back. LoadReplText decodes the bytes with
 * ListTextAsCp1251, cuts them into lines and passes those to TakeLines, which refills the list,
 * marks the components and reports which lines gave pairs and which were skipped. Text that can't
 * be decoded throws with its line number before the list or a mark changes. Saving writes one
 * "old=new" line for a pair.
 */
#include "board/ReplFile.h"

#include <cstdio>
#include <unordered_map>

#include "Error.h"
#include "Messages.h"
#include "files/LineList.h"
#include "files/Paths.h"
#include "text/Cp1251.h"
#include "text/Text.h"

namespace korvane {

namespace {

TListReading TakeLines(const TLineList& lines, TReplList& repls,
                       TCompList& comps) {
  TListReading reading;
  repls.Clear();
  const auto firstByRefdes = UnmarkAll(comps);
  size_t number = 0;
  for (const std::string& line : lines.Lines) {
    // Counted from 1 and before any skip, so blank lines count too and the numbers match the
    // file's lines.
    ++number;
    // The first "=" divides the line: "C1=A=B" gives old "C1" and new "A=B". Blanks around it stay
    // in the names, and "C1=" gives an empty new name.
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) {
      if (!Trim(line).empty()) reading.Skipped.push_back(number);
      continue;
    }
    std::string oldRefdes = line.substr(0, eq);
    // Looked up before the name is moved into the pair below.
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

}  // namespace

std::string ListTextAsCp1251(std::string_view bytes,
                             const std::string& shownName) {
  enum { kUtf8, kUtf16LE, kUtf16BE } encoding;
  if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    encoding = kUtf8;
    bytes.remove_prefix(3);
  } else if (StartsWith(bytes, "\xFF\xFE")) {
    encoding = kUtf16LE;
    bytes.remove_prefix(2);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    encoding = kUtf16BE;
    // Without a byte order mark, text counts as UTF-8 only if this test finds it so; other bytes
    // pass through unchanged, taken as Cp1251 already.
    bytes.remove_prefix(2);
  } else if (IsUtf8WithMultibyte(bytes)) {
    encoding = kUtf8;
  } else {
    return std::string(bytes);
  }
  std::string out;
  out.reserve(bytes.size());
  size_t line = 1;
  // Makes CR LF one break: in "A\r\nB" the CR moves the count to 2 and the LF leaves it there.
  bool afterCr = false;
  for (size_t at = 0; at < bytes.size();) {
    char32_t c = 0;
    if (encoding == kUtf8) {
      if (!NextUtf8(bytes, at, c))
        throw Error(MsgId::ListNotUtf8, {std::to_string(line)}, shownName);
    } else {
      // Reads two bytes, so the callers check first that `i + 1` is inside the text.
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
          // Joins a surrogate pair: D83D DE00 gives 10000 + F400 + 200 = 1F600, all in hex. A half
          // without its partner goes on alone to the Cp1251 lookup.
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          at += 2;
        }
      }
    }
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
  const TBytes bytes = ReadFileBytes(path);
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
