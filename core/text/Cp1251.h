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

}  // namespace korvane
