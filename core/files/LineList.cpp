/*
 * Converts between raw text and lines that each end in CR LF. JoinedBytes first asks IsJoinedText
 * whether there is anything to change, and only then rebuilds the text line by line. TLineList
 * keeps its lines as strings without breaks, which are put back when the text is made or saved.
 */
#include "files/LineList.h"

#include <cstring>

#include "Error.h"
#include "Messages.h"
#include "text/Text.h"

namespace korvane {

bool IsJoinedText(std::string_view raw) {
  // No NUL, every LF after a CR, every CR before an LF, and a CR LF at the
  // end. Checked a line at a time with memchr, which runs at memory speed.
  const size_t n = raw.size();
  bool joined =
      (n == 0 || (n >= 2 && raw[n - 2] == '\r' && raw[n - 1] == '\n')) &&
      std::memchr(raw.data(), 0, n) == nullptr;
  for (const char* p = raw.data(); joined && p < raw.data() + n;) {
    const char* lf =
        static_cast<const char*>(std::memchr(p, '\n', raw.data() + n - p));
    // `lf == p` is tested first, so lf[-1] stays inside the text. A CR earlier in the line is a
    // break of its own: "a\rb\r\n" is not joined.
    if (!lf || lf == p || lf[-1] != '\r' ||
        std::memchr(p, '\r', static_cast<size_t>(lf - 1 - p)) != nullptr)
      joined = false;
    else
      p = lf + 1;
  }
  return joined;
}

TBytes JoinedBytes(TBytes raw) {
  if (IsJoinedText(std::string_view(raw.data(), raw.size()))) return raw;
  const size_t n = raw.size();
  TBytes out;
  // Leaves room for one added byte per 32, plus a CR LF at the end; text with shorter lines may
  // make the buffer grow.
  out.reserve(n + n / 32 + 2);
  ForEachLine(raw, [&](std::string_view line) {
    out.append(line);
    out.append("\r\n", 2);
  });
  return out;
}

std::string JoinedText(std::string_view text) {
  const TBytes joined = JoinedBytes(TBytes(text));
  return std::string(joined.data(), joined.size());
}

std::string& TLineList::operator[](size_t index) {
  if (index >= Lines.size())
    throw Error(MsgId::ListIndexError, {std::to_string(index)});
  return Lines[index];
}

const std::string& TLineList::operator[](size_t index) const {
  return const_cast<TLineList&>(*this)[index];
}

void TLineList::SetText(std::string_view text) {
  // `text` must not point into this list's own lines, which are destroyed before it is read.
  Lines.clear();
  ForEachLine(text, [&](std::string_view line) { Lines.emplace_back(line); });
}

namespace {

template <class S>
S Joined(const std::vector<std::string>& lines) {
  size_t total = 0;
  for (const auto& line : lines) total += line.size() + 2;
  S out;
  out.reserve(total);
  for (const auto& line : lines) {
    out.append(line.data(), line.size());
    out.append("\r\n", 2);
  }
  return out;
}

}  // namespace

std::string TLineList::Text() const { return Joined<std::string>(Lines); }

void TLineList::LoadFromFile(const std::string& path) {
  SetText(ReadFileBytes(path));
}

void TLineList::SaveToFile(const std::string& path, ByteSink* sink) const {
  WriteFileAtomic(path, Joined<TBytes>(Lines), sink);
}

}  // namespace korvane
