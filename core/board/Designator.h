// What a designator text may hold: every fault of one text, by one rule,
// for the list reader, the check, the run and the window's cell editor.
#pragma once

#include <string>
#include <string_view>

namespace korvane {

enum TDesignatorFault : unsigned {
  dfEmpty = 1u << 0,       // no character at all
  dfBreaksFile = 1u << 1,  // a double quote or a control character, or a
                           // blank at either end: written into a quoted
                           // text it would break the file or change what
                           // it means
  dfEquals = 1u << 2,      // "=": no list file could name it again
  dfBadChar = 1u << 3,     // a character a designator may not hold
                           // (kBadChars)
  dfScripts = 1u << 4,     // Latin and Cyrillic letters in one text
};

// The characters a designator may not hold (dfBadChar): TAB, space,
// comma, hyphen and colon.
inline constexpr std::string_view kBadChars = "\t ,-:";
inline bool IsBadChar(char c) { return kBadChars.find(c) != kBadChars.npos; }
// What the window's cell editor refuses as it is typed: the characters a
// designator may not hold, and those that make the run refuse the list (a
// double quote, "=", a control character). Backspace (8) is the key that
// takes a character back, and passes.
inline bool IsRefusedKey(char c) {
  return IsBadChar(c) || c == '"' || c == '=' ||
         (static_cast<unsigned char>(c) < 0x20 && c != '\b');
}

// Every fault of `d` (bytes in Windows-1251), as a set of TDesignatorFault.
unsigned DesignatorFaults(std::string_view d);

// The faults that make the run refuse a list: the file would break, or no
// list could name the designator again.
inline constexpr unsigned kRefusingFaults = dfEmpty | dfBreaksFile | dfEquals;

// The scripts of a text's letters: Latin (kLatin), Cyrillic (kCyrillic), or
// both.
inline constexpr unsigned kLatin = 1, kCyrillic = 2;
unsigned ScriptsOf(std::string_view d);

// The distinct letters of `d` of one script, in the order they first stand,
// as a person reads them: each letter (UTF-8) and its code point, "C
// U+0043, P U+0420" (the second a Cyrillic Er).
std::string LettersOf(std::string_view d, unsigned script);

}  // namespace korvane
