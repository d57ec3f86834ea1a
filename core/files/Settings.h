// The four remembered values and the derived result file name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/Language.h"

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

// A copy of the window's program, told by the path of its executable.
// Installed for everyone, its folder isn't the user's to write: on Linux a
// package's PREFIX/bin beside PREFIX/share/korvane, on Windows the folder
// the installer recorded. Any other copy (a build, an unpacked zip, a copy
// in any folder named bin) is its own, its settings beside it.
struct TProgramCopy {
  bool ForEveryone = false;
  std::string DataFolder;  // PREFIX/share/korvane, with its separator;
                           // empty where there is none
};
inline constexpr const char* kInstalledDataFolder = "share/korvane";
TProgramCopy ProgramCopy(const std::string& exePath);

// The help of a copy in a language: help.chm and the same pages as HTML
// (help/index.html) in Russian, help-en.chm and help/en/index.html in
// English; in its data folder where it is installed so, else beside the
// program; `Present` whether either is there.
struct THelpFiles {
  std::string Chm, Html;
  bool Present = false;
};
THelpFiles HelpFiles(const std::string& exePath, TLanguage language);

// Where the window's settings are: in the user's folder of settings
// (Korvane/korvane.ini in it) for a copy installed for everyone, else
// beside the program (SettingsFileName).
std::string WindowSettingsFile(const std::string& exePath);

// Missing or unreadable values give the defaults; reading never fails.
TSettings LoadSettings(const std::string& iniPath);

// Writes DstPCBSuff, Prefix, Suffix and DelPath in that order, each by a
// write of its own; raises "Unable to write to <path>" at the first that
// fails, leaving the keys before it written.
void SaveSettings(const std::string& iniPath, const TSettings& settings);

// The language the window speaks: KORVANE_LANG, else the window's section's
// Language (ru, en or auto, auto where it is missing or unreadable), else
// the user's. korvane-cli has no settings file: KORVANE_LANG, else the
// user's.
TLanguage WindowLanguageOf(const std::string& iniPath);
TLanguage CommandLineLanguage();

// Whether the window proposes the schematic that stands beside a board
// (the window's section's ProposeSchematic: 0 no, any other number yes);
// yes where it is missing or can't be read.
bool ProposeSchematicSetting(const std::string& iniPath);

// Where the window was, in a section of its own ("Window": Left, Top,
// Width, Height); nothing when a key is missing or not a number, or a size
// is not positive.
struct TWindowPlace {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};
std::optional<TWindowPlace> LoadWindowPlace(const std::string& iniPath);
// Raises "Unable to write to <path>" as SaveSettings does.
void SaveWindowPlace(const std::string& iniPath, const TWindowPlace& place);

// The renumbering dialog's options as typed, in a section of their own
// ("Renumber"); a missing key gives its default. Texts are the settings
// file's bytes (Windows-1251).
struct TRenumberSettings {
  std::string Grid = "2.54";      // mm
  std::string By = "rows";        // rows, columns, number
  std::string From = "top-left";  // top-left, top-right, bottom-left, ...
  bool BottomOwn = false;         // the bottom side has a start of its own
  std::string BottomStart = "101";
  bool MirrorBottom = false;
  std::string Start = "1";  // "1" or "1, R=100, C=200"
  std::string Only, Skip;   // "R, C"; "X1, J*"
};
TRenumberSettings LoadRenumberSettings(const std::string& iniPath);
// Whether the settings file holds the four values yet: the window writes
// them first, so that its own section stays at the file's head.
bool HasSettings(const std::string& iniPath);
// Raises "Unable to write to <path>" as SaveSettings does.
void SaveRenumberSettings(const std::string& iniPath,
                          const TRenumberSettings& settings);

// An integer in the syntax the settings accept: optional blanks, an
// optional sign, decimal digits, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X"; the whole text, within 32 bits.
std::optional<long long> ParseSettingsInt(std::string_view text);

}  // namespace korvane
