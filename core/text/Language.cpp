#include "text/Language.h"

namespace korvane {

TLanguage LanguageOfLocale(std::string_view locale) {
  if (locale.size() < 2) return TLanguage::English;
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  if (lower(locale[0]) != 'r' || lower(locale[1]) != 'u')
    return TLanguage::English;
  // "ru" must be the whole language part: "rus" or "rue" is another.
  if (locale.size() == 2) return TLanguage::Russian;
  const char next = locale[2];
  return next == '_' || next == '-' || next == '.' || next == '@'
             ? TLanguage::Russian
             : TLanguage::English;
}

}  // namespace korvane
