/*
 * Converts text between CP1251 and UTF-8 through a pair of tables that are built together on first
 * use and then shared, read-only, by the three public functions. Decoding to UTF-8 yields text for
 * whatever bytes come in, while encoding gives up at the first character it can't represent.
 */
#include "Cp1251.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <unordered_map>

namespace korvane {

namespace {

// The byte-to-character table is taken once from the C library's converter,
// so the mapping is the one the system knows, not one typed by hand.
struct Tables {
  std::array<std::string, 256> toUtf8;
  std::unordered_map<char32_t, unsigned char> fromCode;

  Tables() {
    iconv_t cd = iconv_open("UTF-8", "CP1251");
    for (int b = 0; b < 256; ++b) {
      char in = static_cast<char>(b);
      char out[8];
      char* pin = &in;
      char* pout = out;
      size_t nin = 1, nout = sizeof out;
      bool ok = cd != reinterpret_cast<iconv_t>(-1) &&
                iconv(cd, &pin, &nin, &pout, &nout) != static_cast<size_t>(-1);
      // Puts the converter back in its initial state, so that a failed byte can't affect the next
      // one.
      if (cd != reinterpret_cast<iconv_t>(-1))
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (!ok && b < 128) {
        out[0] = in;  // ASCII is the same in both, whatever iconv says
        pout = out + 1;
        ok = true;
      }
      if (ok) {
        toUtf8[b].assign(out, pout);
        fromCode.emplace(Decode(toUtf8[b]), static_cast<unsigned char>(b));
      } else {
        // This is U+FFFD in UTF-8. The byte gets no entry in fromCode, so the way back never
        // produces it. If the converter can't be opened, all bytes from 128 up end here.
        toUtf8[b] = "\xEF\xBF\xBD";
      }
    }
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }

  static char32_t Decode(const std::string& s) {
    size_t i = 0;
    char32_t c = 0;
    NextCodePoint(s, i, c);
    return c;
  }

  // Reads one UTF-8 character at `i`; false for a malformed sequence.
  static bool NextCodePoint(std::string_view s, size_t& i, char32_t& c) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80         ? 0
                : (b >> 5) == 6  ? 1
                : (b >> 4) == 14 ? 2
                : (b >> 3) == 30 ? 3
                                 : -1;
    if (extra < 0 || i + extra >= s.size()) return false;
    // The mask keeps the lead byte's payload: 0xD0 with one more byte gives 0xD0 & 0x1F = 0x10,
    // and a following 0x90 makes it 0x410.
    c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      unsigned char t = static_cast<unsigned char>(s[i + k]);
      if ((t >> 6) != 2) return false;
      c = (c << 6) | (t & 0x3F);
    }
    static const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end; C0 80 would decode to 0,
    // below the 0x80 that two bytes must reach.
    if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return false;
    // The index moves just on success, so after a failure it still points at the bad sequence's
    // first byte.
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
    // One bad character discards the whole result, whereas empty input gives an empty string, not
    // nullopt.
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

}  // namespace korvane
