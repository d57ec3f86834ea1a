#include "text/Language.h"

#include <string>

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

std::optional<TLanguageChoice> LanguageChoiceNamed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (lower == "auto") return TLanguageChoice::Auto;
  if (lower == "en") return TLanguageChoice::English;
  if (lower == "ru") return TLanguageChoice::Russian;
  return std::nullopt;
}

TLanguage ChosenLanguage(std::string_view variable, std::string_view setting,
                         std::string_view locale) {
  auto choice = LanguageChoiceNamed(variable);
  if (!choice) choice = LanguageChoiceNamed(setting);
  switch (choice.value_or(TLanguageChoice::Auto)) {
    case TLanguageChoice::English:
      return TLanguage::English;
    case TLanguageChoice::Russian:
      return TLanguage::Russian;
    case TLanguageChoice::Auto:
      break;
  }
  return LanguageOfLocale(locale);
}

}  // namespace korvane
