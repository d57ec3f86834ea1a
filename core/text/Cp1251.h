// Windows-1251, the code page of board files, list files and settings,
// converted to and from UTF-8 where a person reads or types text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The code page of every board, list and settings file, on every system.
inline constexpr int kCodePage = 1251;

// Every byte converts; the one byte the code page leaves undefined (0x98)
// shows as U+FFFD.
std::string Cp1251ToUtf8(std::string_view bytes);

// Nothing when the text holds a character that Windows-1251 can't hold (or
// is not valid UTF-8).
std::optional<std::string> Utf8ToCp1251(std::string_view text);

// Whether the code point has a byte of its own in Windows-1251.
bool IsCp1251Char(char32_t codePoint);

// The character of a byte; U+FFFD for the byte the code page leaves
// undefined.
char32_t Cp1251CodePoint(unsigned char b);
// The byte of a character; nothing when the code page lacks it.
std::optional<char> Cp1251Byte(char32_t codePoint);

// Whether `text` is valid UTF-8 holding at least one character beyond
// ASCII. A Windows-1251 text with Cyrillic letters practically never is:
// its letters (0xC0-0xFF) would each have to be followed by a byte of
// 0x80-0xBF, which are rare punctuation and other scripts' letters.
bool IsUtf8WithMultibyte(std::string_view text);

// The characters of UTF-8 text: its bytes that start one.
size_t Utf8Characters(std::string_view text);
// Reads the UTF-8 character at `at` and moves past it; false for a
// malformed sequence.
bool NextUtf8(std::string_view text, size_t& at, char32_t& codePoint);

}  // namespace korvane
