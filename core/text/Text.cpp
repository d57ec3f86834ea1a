#include "text/Text.h"

#include <algorithm>
#include <cstring>

namespace korvane {

size_t Pos(std::string_view what, std::string_view text, size_t from) {
  if (what.empty() || text.empty() || from >= text.size()) return npos;
  const char* const first = text.data();
  const char* p = first + from;
  const char* const end = first + text.size();
  const char head = what.front();
  const size_t n = what.size();
  while (static_cast<size_t>(end - p) >= n) {
    // Looks for the first byte only where all of `what` still fits, so the comparison below can't
    // read past the end: with 10 bytes left and 3 sought, 8 places.
    p = static_cast<const char*>(std::memchr(p, head, (end - p) - n + 1));
    if (!p) return npos;
    if (std::memcmp(p, what.data(), n) == 0)
      return static_cast<size_t>(p - first);
    ++p;
  }
  return npos;
}

std::string ReplaceAll(std::string_view text, std::string_view from,
                       std::string_view to) {
  std::string out;
  size_t start = 0;
  for (size_t hit = Pos(from, text); hit != npos;
       hit = Pos(from, text, start)) {
    out.append(text, start, hit - start);
    out.append(to);
    // Going on after the match in the source keeps matches apart: "aaa" with "aa" replaced by "b"
    // gives "ba".
    start = hit + from.size();
  }
  out.append(text, start, npos);
  return out;
}

std::string_view Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

std::string_view WinNamePart(std::string_view path) {
  const size_t p = path.find_last_of("\\:");
  return p == npos ? path : path.substr(p + 1);
}

bool NaturalLess(std::string_view a, std::string_view b) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (!digit(a[i]) || !digit(b[j])) {
      if (a[i] != b[j])
        return static_cast<unsigned char>(a[i]) <
               static_cast<unsigned char>(b[j]);
      ++i, ++j;
      continue;
    }
    // Two runs of digits: by value (length without leading zeros, then the
    // digits), then the shorter run first.
    size_t ei = i, ej = j;
    while (ei < a.size() && digit(a[ei])) ++ei;
    while (ej < b.size() && digit(b[ej])) ++ej;
    // Stops before the last digit, so "000" still leaves "0" to compare.
    size_t zi = i, zj = j;
    while (zi + 1 < ei && a[zi] == '0') ++zi;
    while (zj + 1 < ej && b[zj] == '0') ++zj;
    const std::string_view x = a.substr(zi, ei - zi), y = b.substr(zj, ej - zj);
    // Without leading zeros the longer number is the larger, so values of any length compare
    // without overflow.
    if (x.size() != y.size()) return x.size() < y.size();
    if (x != y) return x < y;
    // Decides before the rest is looked at: "R2B" comes before "R02A".
    if (ei - i != ej - j) return ei - i < ej - j;
    i = ei, j = ej;
  }
  // One text has run out: the one with nothing left comes first, and equal texts give false, as
  // sorting needs.
  return a.size() - i < b.size() - j;
}

namespace {

std::string_view Stem(std::string_view name) {
  while (!name.empty() && name.front() == '-') name.remove_prefix(1);
  return name;
}

// Edits from a to b: a letter added, dropped or changed, or two neighbours
// swapped (Damerau's distance, restricted).
size_t Edits(std::string_view a, std::string_view b) {
  std::vector<std::vector<size_t>> d(a.size() + 1,
                                     std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i)
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

}  // namespace

std::string NearestName(std::string_view typed,
                        const std::vector<std::string>& names) {
  const std::string_view stem = Stem(typed.substr(0, typed.find('=')));
  if (stem.empty()) return {};
  std::vector<const std::string*> starting;
  for (const std::string& n : names)
    if (Stem(n).substr(0, stem.size()) == stem) starting.push_back(&n);
  if (starting.size() == 1) return *starting[0];
  if (starting.size() > 1) return {};
  constexpr size_t kNear = 2;
  size_t best = kNear + 1;
  const std::string* nearest = nullptr;
  bool tie = false;
  for (const std::string& n : names) {
    const size_t e = Edits(stem, Stem(n));
    if (e < best) {
      best = e;
      nearest = &n;
      tie = false;
    } else if (e == best) {
      tie = true;
    }
  }
  return nearest && !tie ? *nearest : std::string();
}

}  // namespace korvane
