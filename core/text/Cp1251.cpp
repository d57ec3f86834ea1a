/*
 * Converts between Windows-1251 bytes and UTF-8 through tables built once, on first use, and only
 * read afterwards. Going out, each byte from 0x80 up is replaced by its ready UTF-8 string. Coming
 * in, a strict reader decodes one character at a time and a reverse map gives its byte. The
 * validity check uses the same reader, so it accepts the very sequences the conversion can decode.
 */
#include "text/Cp1251.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/Platform.h"

namespace korvane {

namespace {

// Splits the code into groups of six bits from the low end, one for each continuation byte, with
// the rest in the lead byte: U+0410 becomes 0xC0 | 0x10 and 0x80 | 0x10, that is D0 90.
std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The byte-to-character table is taken once from the system's converter,
// so the mapping is the one the system knows, not one typed by hand.
struct Tables {
  std::array<std::string, 256> toUtf8;
  std::array<char32_t, 256> codes;
  std::unordered_map<char32_t, unsigned char> fromCode;

  Tables() {
    const std::array<char32_t, 256> table = sys::CodePageTable(kCodePage);
    for (int b = 0; b < 256; ++b) {
      // Systems disagree on the byte the code page leaves undefined: glibc
      // refuses it, Windows passes it through as a C1 control. No character
      // of the code page is a C1 control, so both mean "none".
      const char32_t c = b >= 0x80 && table[b] >= 0x80 && table[b] <= 0x9F
                             ? U'\uFFFD'
                             : table[b];
      toUtf8[b] = Encode(c);
      codes[b] = c;
      // The undefined byte gets no reverse entry, so U+FFFD in a text fails to convert instead of
      // turning into that byte.
      if (c != U'\uFFFD') fromCode.emplace(c, static_cast<unsigned char>(b));
    }
  }

  // Reads one UTF-8 character at `i`; false for a malformed sequence.
  static bool NextCodePoint(std::string_view s, size_t& i, char32_t& c) {
    // The caller must keep `i` below the size: this read is not checked.
    unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80         ? 0
                : (b >> 5) == 6  ? 1
                : (b >> 4) == 14 ? 2
                : (b >> 3) == 30 ? 3
                                 : -1;
    // Refuses a stray continuation byte as a lead, and a sequence cut off by the end of the text:
    // a two-byte lead in the last place has i + 1 equal to the size.
    if (extra < 0 || i + extra >= s.size()) return false;
    // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three further
    // bytes.
    c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t >> 6) != 2) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Overlong forms are refused, so each character has one spelling: C0 80 decodes to 0, below
    // the least 0x80 for two bytes. Surrogates are no characters either.
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    // `i` moves only on success; after a failure it still points at the bad sequence.
    i += extra + 1;
    return true;
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view bytes) {
  const Tables& t = T();
  std::string out;
  out.reserve(bytes.size());
  for (char b : bytes) {
    if (static_cast<unsigned char>(b) < 0x80)
      out += b;
    else
      out += t.toUtf8[static_cast<unsigned char>(b)];
  }
  return out;
}

std::optional<std::string> Utf8ToCp1251(std::string_view text) {
  const Tables& t = T();
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    if (!Tables::NextCodePoint(text, i, c)) return std::nullopt;
    auto it = t.fromCode.find(c);
    if (it == t.fromCode.end()) return std::nullopt;
    out += static_cast<char>(it->second);
  }
  return out;
}

bool IsCp1251Char(char32_t codePoint) {
  return T().fromCode.count(codePoint) != 0;
}

char32_t Cp1251CodePoint(unsigned char b) { return T().codes[b]; }

std::optional<char> Cp1251Byte(char32_t codePoint) {
  const Tables& t = T();
  auto it = t.fromCode.find(codePoint);
  if (it == t.fromCode.end()) return std::nullopt;
  return static_cast<char>(it->second);
}

bool IsUtf8WithMultibyte(std::string_view text) {
  bool multibyte = false;
  for (size_t i = 0; i < text.size();) {
    const size_t at = i;
    char32_t c = 0;
    if (!Tables::NextCodePoint(text, i, c)) return false;
    // Pure ASCII and empty text end up false here, though both are valid UTF-8.
    multibyte = multibyte || i - at > 1;
  }
  return multibyte;
}

bool NextUtf8(std::string_view text, size_t& at, char32_t& codePoint) {
  return Tables::NextCodePoint(text, at, codePoint);
}

size_t Utf8Characters(std::string_view text) {
  // Counts all bytes but those of the form 10xxxxxx, without checking that the sequences are well
  // formed.
  return static_cast<size_t>(std::count_if(
      text.begin(), text.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace korvane
