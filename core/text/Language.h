// The language a program speaks to its user, from the locale the user's
// system names for messages.
#pragma once

#include <string_view>

namespace korvane {

enum class TLanguage { English, Russian };

// Russian for a locale of the Russian language in POSIX or Windows
// spelling ("ru", "ru_RU.UTF-8", "ru_UA", "ru-RU", "ru@euro"); English for
// every other, "C" and "POSIX" and an empty name among them.
TLanguage LanguageOfLocale(std::string_view locale);

}  // namespace korvane
