// The catalogues: one a language, each a table from identifier to text,
// every identifier once (texts_tests holds them to it). Say.h renders from
// them.
#pragma once

#include <cstddef>

#include "texts/Say.h"

namespace korvane::texts {

struct TTextEntry {
  T Id;
  const char* Text;
};
struct TMessageEntry {
  korvane::MsgId Id;
  const char* Text;
};

extern const TTextEntry kTextsEn[], kTextsRu[];
extern const size_t kTextsEnSize, kTextsRuSize;
extern const TMessageEntry kMessagesEn[], kMessagesRu[];
extern const size_t kMessagesEnSize, kMessagesRuSize;

}  // namespace korvane::texts
