// The catalogues: one a language, each one table from key to text, with one
// set of keys in both (texts_tests holds them to it). Say.h renders from
// them.
//
// A key is a text of the programs' own (T), a core message as the command
// line words it (a line that follows the file it names), or the same
// message as the window words it (a sentence that names its file), which
// the Parts fix for most messages.
#pragma once

#include <cstddef>

#include "texts/Say.h"

namespace korvane::texts {

enum class TKeyKind : unsigned char { Text, Message, WindowMessage };

struct TKey {
  TKeyKind Kind;
  unsigned short Id;
  constexpr TKey(T id)  // NOLINT: entries name their T as a key
      : Kind(TKeyKind::Text), Id(static_cast<unsigned short>(id)) {}
  constexpr TKey(korvane::MsgId id)  // NOLINT: as above, for messages
      : Kind(TKeyKind::Message), Id(static_cast<unsigned short>(id)) {}
  constexpr TKey(TKeyKind kind, unsigned short id) : Kind(kind), Id(id) {}
};

// The window's wording of a core message.
constexpr TKey InWindow(korvane::MsgId id) {
  return {TKeyKind::WindowMessage, static_cast<unsigned short>(id)};
}

// Every key's place in one range [0, kKeyCount): texts, then messages, then
// the window's messages; kKeyCount for an identifier out of its kind's range.
inline constexpr size_t kTextCount = static_cast<size_t>(T::Count);
inline constexpr size_t kMessageCount =
    static_cast<size_t>(korvane::MsgId::Count);
inline constexpr size_t kKeyCount = kTextCount + 2 * kMessageCount;
constexpr size_t IndexOf(TKey key) {
  switch (key.Kind) {
    case TKeyKind::Text:
      return key.Id < kTextCount ? key.Id : kKeyCount;
    case TKeyKind::Message:
      return key.Id < kMessageCount ? kTextCount + key.Id : kKeyCount;
    case TKeyKind::WindowMessage:
      break;
  }
  return key.Id < kMessageCount ? kTextCount + kMessageCount + key.Id
                                : kKeyCount;
}

struct TEntry {
  TKey Key;
  const char* Text;
};

extern const TEntry kCatalogueEn[], kCatalogueRu[];
extern const size_t kCatalogueEnSize, kCatalogueRuSize;

// A key's text in a language: "" for a key the catalogue lacks.
const char* Lookup(TKey key, korvane::TLanguage language);

}  // namespace korvane::texts
