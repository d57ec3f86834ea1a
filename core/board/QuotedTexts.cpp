#include "board/QuotedTexts.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Messages.h"
#include "text/Text.h"

namespace korvane {

std::string RewriteHeader(std::string_view line) {
  const size_t at = Pos(msg::Signature, line);
  if (at == npos) return std::string(line);
  std::string_view rest = Trim(line.substr(at + sizeof msg::Signature - 1));
  std::string path;
  if (!rest.empty() && rest.front() == '"') {
    // A quoted path ends at its closing quote; a doubled quote inside stands
    // for one. An empty quoted path stays empty, and a quote that is never
    // closed takes the rest of the line as the path.
    for (size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] == '"') {
        if (i + 1 < rest.size() && rest[i + 1] == '"') {
          path += '"';
          ++i;
          continue;
        }
        break;
      }
      path += rest[i];
    }
  } else {
    path = rest;
  }
  return std::string(msg::Signature) + " \"" +
         ReplaceAll(WinNamePart(path), "\"", "\"\"") + "\"";
}

std::string Quoted(std::string_view d) {
  std::string s;
  s.reserve(d.size() + 2);
  s += '"';
  s.append(d);
  s += '"';
  return s;
}

std::string Marked(std::string_view d) {
  std::string s;
  s.reserve(d.size() + 4);
  s += '"';
  s.append(d);
  s.append(msg::ReplaceMarker);
  s += '"';
  return s;
}

std::string FirstQuoted(std::string_view text) {
  size_t open = text.find('"');
  if (open != npos) text.remove_prefix(open + 1);
  size_t close = text.find('"');
  if (close != npos) text = text.substr(0, close);
  return std::string(text);
}

namespace {

// Where the machine compares sixteen bytes at once, each chunk's quotes
// and breaks are read from two masks; else eight bytes are tested at a time
// where it reads words low byte first (a word's byte equal to c leaves its
// top bit in (x - 0x01..) & ~x & 0x80.. for x = word ^ c, exactly so for
// the lowest such byte, which is all that is used).
#if !defined(__SSE2__)
// The bytes that end a line or start a quoted text.
const std::array<bool, 256> kLineSpecial = [] {
  std::array<bool, 256> t{};
  t['"'] = t['\r'] = t['\n'] = true;
  return t;
}();

// The first quote, CR or LF at or after `q`, or `end`.
const char* NextLineSpecial(const char* q, const char* end) {
#if defined(__GNUC__) && defined(__BYTE_ORDER__) && \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t tops = 0x8080808080808080ull;
  auto hits = [](std::uint64_t v, unsigned char c) {
    const std::uint64_t x = v ^ (ones * c);
    return (x - ones) & ~x & tops;
  };
  for (; end - q >= 8; q += 8) {
    std::uint64_t v;
    std::memcpy(&v, q, 8);
    const std::uint64_t m = hits(v, '"') | hits(v, '\r') | hits(v, '\n');
    if (m) return q + (__builtin_ctzll(m) >> 3);
  }
#endif
  while (q < end && !kLineSpecial[static_cast<unsigned char>(*q)]) ++q;
  return q;
}
#endif

}  // namespace

const char* ScanLine(const char* p, const char* end,
                     std::vector<size_t>& quotes) {
  quotes.clear();
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const char* q = p;
  for (; end - q >= 16; q += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    unsigned quotesAt =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)));
    const unsigned breaksAt = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
    // Only the quotes before the chunk's first break are the line's.
    if (breaksAt) quotesAt &= (breaksAt & (0u - breaksAt)) - 1;
    for (; quotesAt; quotesAt &= quotesAt - 1)
      quotes.push_back(static_cast<size_t>(q - p) +
                       static_cast<size_t>(__builtin_ctz(quotesAt)));
    if (breaksAt) return q + __builtin_ctz(breaksAt);
  }
  for (; q < end; ++q) {
    if (*q == '"')
      quotes.push_back(static_cast<size_t>(q - p));
    else if (*q == '\r' || *q == '\n')
      return q;
  }
  return end;
#else
  for (const char* q = p;; ++q) {
    q = NextLineSpecial(q, end);
    if (q == end || *q != '"') return q;
    quotes.push_back(static_cast<size_t>(q - p));
  }
#endif
}

}  // namespace korvane
