// The four remembered values and the derived result file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvane {

struct TSettings {
  std::string DstPCBSuff = "_1";
  std::string Prefix;
  std::string Suffix;
  bool DelPath = true;
};

// The executable's path with its extension replaced by ".ini" (appended
// when the name has none).
std::string SettingsFileName(const std::string& exePath);

// Missing or unreadable values give the defaults; reading never fails.
TSettings LoadSettings(const std::string& iniPath);

// Writes DstPCBSuff, Prefix, Suffix and DelPath in that order, each by a
// write of its own; raises "Unable to write to <path>" at the first that
// fails, leaving the keys before it written.
void SaveSettings(const std::string& iniPath, const TSettings& settings);

// Where the window was, in a section of its own ("Window": Left, Top,
// Width, Height); nothing when a key is missing or not a number, or a size
// is not positive.
struct TWindowPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};
std::optional<TWindowPlace> LoadWindowPlace(const std::string& iniPath);
// Raises "Unable to write to <path>" as SaveSettings does.
void SaveWindowPlace(const std::string& iniPath, const TWindowPlace& place);

// An integer in the syntax the settings accept: optional blanks, an
// optional sign, decimal digits, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X"; the whole text, within 32 bits.
std::optional<long long> ParseSettingsInt(std::string_view text);

}  // namespace korvane
