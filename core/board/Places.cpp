#include "board/Places.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <thread>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board/QuotedTexts.h"
#include "text/Parts.h"
#include "text/Text.h"

namespace korvane {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

TPlace KindOfEntry(std::string_view word, int argument) {
  // A first argument of node that isn't a designator place (no blank
  // before it) is none of the kinds below either.
  if (word == "node") return argument == 0 ? TPlace::Other : TPlace::Pin;
  if (word == "compPin" || word == "compPinRef" || word == "pinName" ||
      word == "defaultPinDes" || word == "pinDes" || word == "pin" ||
      word == "pinRef")
    return TPlace::Pin;
  if (word == "net" || word == "netNameRef" || word == "netName")
    return TPlace::Net;
  if (EndsWith(word, "StyleDef") || EndsWith(word, "StyleRef") ||
      EndsWith(word, "Style"))
    return TPlace::Style;
  if (word == "attr") return TPlace::Attribute;
  if (word == "compInst" || word == "refDesRef") return TPlace::Other;
  if (EndsWith(word, "Name") || EndsWith(word, "Def") ||
      EndsWith(word, "Ref") || word == "library")
    return TPlace::Library;
  return TPlace::Other;
}

}  // namespace

const char* PlaceWord(TPlace place) {
  switch (place) {
    case TPlace::Designator:
      return "designators";
    case TPlace::Pin:
      return "pins";
    case TPlace::Net:
      return "nets";
    case TPlace::Style:
      return "styles";
    case TPlace::Library:
      return "names";
    case TPlace::Attribute:
      return "attributes";
    case TPlace::Text:
      return "texts";
    case TPlace::Other:
      break;
  }
  return "other";
}

bool IsDesignatorPlace(std::string_view line, size_t quote) {
  using namespace std::string_view_literals;
  if (quote == 0 || !IsBlank(line[quote - 1])) return false;
  std::string_view before = line.substr(0, quote);
  while (!before.empty() && IsBlank(before.back())) before.remove_suffix(1);
  if (before.empty()) return false;
  // Every key ends in one of these; most texts follow something else.
  const char last = before.back();
  if (last != 't' && last != 'e' && last != 'f' && last != '"') return false;
  for (std::string_view key : {"(compInst"sv, "(node"sv, "(refDesRef"sv})
    if (EndsWith(before, key)) return true;
  if (!EndsWith(before, "\"RefDes\""sv)) return false;
  before.remove_suffix(8);
  const size_t blanks = before.size();
  while (!before.empty() && IsBlank(before.back())) before.remove_suffix(1);
  return before.size() < blanks && EndsWith(before, "(attr"sv);
}

std::optional<std::string_view> LetteredName(std::string_view content) {
  const size_t n = kEscapedBreak.size();
  if (!EndsWith(content, kEscapedBreak)) return std::nullopt;
  do content.remove_suffix(n);
  while (EndsWith(content, kEscapedBreak));
  return content;
}

namespace {

#if !defined(__SSE2__)
// The top bit of each byte of `w` that is `c`, exactly.
std::uint64_t BytesEqual(std::uint64_t w, unsigned char c) {
  constexpr std::uint64_t ones = 0x0101010101010101ull,
                          lows = 0x7F7F7F7F7F7F7F7Full;
  const std::uint64_t x = w ^ (ones * c);
  return ~(((x & lows) + lows) | x | lows);
}

// The top bit of each byte of the eight at `p` that starts a line with a
// parenthesis: a "(" or ")" after a CR or LF, `breakBefore` telling of the
// byte before them.
std::uint64_t ParenLineStarts(const char* p, bool breakBefore) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  const std::uint64_t breaks = BytesEqual(w, '\n') | BytesEqual(w, '\r');
  const std::uint64_t parens = BytesEqual(w, '(') | BytesEqual(w, ')');
  // Bytes are read low byte first: the byte before each is 8 bits lower.
  return parens & ((breaks << 8) | (breakBefore ? 0x80u : 0u));
}

#endif

}  // namespace

bool TLibraryTracker::After(std::string_view text, bool before) {
  return Last(text).value_or(before);
}

std::optional<bool> TLibraryTracker::Last(std::string_view text) {
  // `text` starts a line; so does every byte after a CR or LF. Backwards
  // from its end to the last line that starts with a parenthesis.
  const auto starts = [&](size_t i) {
    const char c = text[i];
    return (c == '(' || c == ')') &&
           (i == 0 || text[i - 1] == '\n' || text[i - 1] == '\r');
  };
  // The line alone, as the tracker is given it: "(library" ending the line
  // opens the library too.
  const auto lineAt = [&](size_t i) {
    TLibraryTracker t;
    const size_t end = text.find_first_of("\r\n", i);
    return t.Line(
        text.substr(i, end == std::string_view::npos ? end : end - i));
  };
  size_t i = text.size();
#if defined(__SSE2__)
  // Sixteen bytes at a time, all but the first sixteen of the text: a
  // parenthesis in the chunk read at i - 16 after a break in the chunk
  // read one byte before it.
  const auto set = [](char c) { return _mm_set1_epi8(c); };
  const __m128i open = set('('), close = set(')'), cr = set('\r'),
                lf = set('\n');
  for (; i >= 17; i -= 16) {
    const char* at = text.data() + i - 16;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i before =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 1));
    const __m128i starts = _mm_and_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, close)),
        _mm_or_si128(_mm_cmpeq_epi8(before, cr), _mm_cmpeq_epi8(before, lf)));
    if (const int m = _mm_movemask_epi8(starts))
      return lineAt(
          i - 16 +
          static_cast<size_t>(31 - __builtin_clz(static_cast<unsigned>(m))));
  }
#elif defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // Eight bytes at a time, all but the first eight of the text.
  for (; i >= 9; i -= 8) {
    const char b = text[i - 9];
    const std::uint64_t m =
        ParenLineStarts(text.data() + i - 8, b == '\n' || b == '\r');
    if (m) return lineAt(i - 8 + (63 - __builtin_clzll(m)) / 8);
  }
#endif
  while (i > 0) {
    --i;
    if (starts(i)) return lineAt(i);
  }
  return std::nullopt;
}

std::vector<bool> LibraryAtParts(const std::vector<std::string_view>& parts,
                                 bool first) {
  std::vector<bool> at(parts.size(), first);
  if (parts.size() < 2) return at;
  std::vector<std::optional<bool>> set(parts.size() - 1);
  InParts(set.size(),
          [&](size_t k) { set[k] = TLibraryTracker::Last(parts[k]); });
  for (size_t k = 1; k < parts.size(); ++k)
    at[k] = set[k - 1].value_or(at[k - 1]);
  return at;
}

TLibraryStarts::TLibraryStarts(size_t parts, bool first)
    : FFirst(first),
      FSet(std::make_unique<std::atomic<unsigned char>[]>(parts)) {}

bool TLibraryStarts::At(size_t k, std::string_view text) {
  const std::optional<bool> set = TLibraryTracker::Last(text);
  FSet[k].store(!set ? 1 : *set ? 3 : 2, std::memory_order_release);
  // The nearest part before this one that sets it, else the first state.
  for (size_t j = k; j-- > 0;) {
    unsigned char told;
    while ((told = FSet[j].load(std::memory_order_acquire)) == 0)
      std::this_thread::yield();
    if (told != 1) return told == 3;
  }
  return FFirst;
}

TPlace PlaceOf(std::string_view line, const std::vector<size_t>& quotes,
               size_t k, bool inLibrary) {
  const size_t quote = quotes[k];
  if (IsDesignatorPlace(line, quote)) return TPlace::Designator;
  // Back along the line to the "(" of the entry the text stands in,
  // counting the quoted texts before it and stepping over closed entries.
  // A quoted text before it is two neighbouring quotes of the line's,
  // as the gaps take them. A (text ...) item says what it is by the entry
  // around it, as in (pinName (text (pt 1 2) "D1" ...); with none around it
  // on the line, it is a free text.
  int argument = 0;
  bool inText = false;
  size_t next = k;  // quotes[next - 1] is the nearest quote left of i
  for (size_t i = quote; i > 0;) {
    const char c = line[--i];
    if (c == '"') {
      if (next < 2) break;
      next -= 2;
      i = quotes[next];
      ++argument;
    } else if (c == ')') {
      int depth = 1;
      while (i > 0 && depth > 0) {
        const char d = line[--i];
        depth += d == ')' ? 1 : d == '(' ? -1 : 0;
      }
      next = static_cast<size_t>(
          std::lower_bound(quotes.begin(), quotes.begin() + next, i) -
          quotes.begin());
    } else if (c == '(') {
      std::string_view rest = line.substr(i + 1);
      size_t n = 0;
      while (n < rest.size() && IsWordChar(rest[n])) ++n;
      if (rest.substr(0, n) == "text") {
        argument = 1;
        inText = true;
        continue;
      }
      return KindOfEntry(rest.substr(0, n), argument);
    }
  }
  if (!inText) return TPlace::Other;
  return inLibrary ? TPlace::Library : TPlace::Text;
}

std::optional<TPlaceSet> PlacesNamed(const std::vector<std::string>& words,
                                     std::string& unknown) {
  TPlaceSet set = 0;
  for (const std::string& word : words) {
    if (word == "all") {
      set = kAllPlaces;
      continue;
    }
    bool known = false;
    for (size_t p = 0; p < kPlaceCount; ++p)
      if (word == PlaceWord(TPlace(p))) {
        set |= PlaceBit(TPlace(p));
        known = true;
      }
    if (!known) {
      unknown = word;
      return std::nullopt;
    }
  }
  return set;
}

bool IsComponentValue(std::string_view line, size_t quote) {
  std::string_view before = line.substr(0, quote);
  while (!before.empty() && IsBlank(before.back())) before.remove_suffix(1);
  constexpr std::string_view key = "(compValue";
  return before.size() >= key.size() &&
         before.substr(before.size() - key.size()) == key;
}

TPlace PlaceOf(std::string_view line, size_t quote) {
  std::vector<size_t> quotes;
  FindQuotes(line, quotes);
  const size_t k = static_cast<size_t>(
      std::lower_bound(quotes.begin(), quotes.end(), quote) - quotes.begin());
  return PlaceOf(line, quotes, k);
}

}  // namespace korvane
