/*
 * Judges the bytes of a designator and sorts its letters into Latin and Cyrillic. Faults and
 * scripts are bit masks, so one pass can report several at once.
 */
#include "board/Designator.h"

#include <cstdio>

#include "text/Cp1251.h"

namespace korvane {

namespace {

// Digits and signs give 0, so R1 is Latin alone. Bytes from 0x80 up are judged by their Unicode
// code point.
unsigned ScriptOf(unsigned char b) {
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return kLatin;
  if (b < 0x80) return 0;
  const char32_t c = Cp1251CodePoint(b);
  return c >= 0x400 && c <= 0x4FF ? kCyrillic : 0;
}

}  // namespace

unsigned DesignatorFaults(std::string_view d) {
  // Returns at once, since front() and back() below need a character.
  if (d.empty()) return dfEmpty;
  unsigned faults = 0;
  if (d.front() == ' ' || d.back() == ' ') faults |= dfBreaksFile;
  unsigned scripts = 0;
  for (const char ch : d) {
    const auto b = static_cast<unsigned char>(ch);
    if (ch == '"' || b < 32) faults |= dfBreaksFile;
    if (ch == '=') faults |= dfEquals;
    if (IsBadChar(ch)) faults |= dfBadChar;
    scripts |= ScriptOf(b);
  }
  if (scripts == (kLatin | kCyrillic)) faults |= dfScripts;
  return faults;
}

unsigned ScriptsOf(std::string_view d) {
  unsigned scripts = 0;
  for (const char ch : d) scripts |= ScriptOf(static_cast<unsigned char>(ch));
  return scripts;
}

std::string LettersOf(std::string_view d, unsigned script) {
  std::string out, seen;
  for (const char ch : d) {
    // `seen` holds raw bytes, so each letter is listed once but its two cases separately: R1R2
    // with kLatin gives "R U+0052".
    if (!(ScriptOf(static_cast<unsigned char>(ch)) & script) ||
        seen.find(ch) != std::string::npos)
      continue;
    seen += ch;
    char code[16];
    std::snprintf(
        code, sizeof code, " U+%04X",
        static_cast<unsigned>(Cp1251CodePoint(static_cast<unsigned char>(ch))));
    out += (out.empty() ? "" : ", ") + Cp1251ToUtf8(std::string(1, ch)) + code;
  }
  return out;
}

}  // namespace korvane
