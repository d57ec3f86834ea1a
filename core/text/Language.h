// The language a program speaks to its user, from the locale the user's
// system names for messages.
#pragma once

#include <optional>
#include <string_view>

namespace korvane {

enum class TLanguage { English, Russian };

// Russian for a locale of the Russian language in POSIX or Windows
// spelling ("ru", "ru_RU.UTF-8", "ru_UA", "ru-RU", "ru@euro"); English for
// every other, "C" and "POSIX" and an empty name among them.
TLanguage LanguageOfLocale(std::string_view locale);

// A language as a person chooses one in the window's setting (Language=)
// or KORVANE_LANG: "ru", "en" or "auto" (the system's), in any case with
// blanks around dropped; nothing for another text, so that it is passed
// over.
enum class TLanguageChoice { Auto, English, Russian };
std::optional<TLanguageChoice> LanguageChoiceNamed(std::string_view text);

// The language a program speaks: KORVANE_LANG's (`variable`) where it
// names one, else the setting's where it names one, else the locale's
// (auto in either is the locale's too).
TLanguage ChosenLanguage(std::string_view variable, std::string_view setting,
                         std::string_view locale);

}  // namespace korvane
