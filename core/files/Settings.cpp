/*
 * Finds where a copy of the program keeps its settings and help, and turns the INI file's text
 * into typed settings and back. ProgramCopy decides from the executable's path whether the copy is
 * an installed one; HelpFiles and WindowSettingsFile build their paths on its answer. The load and
 * save functions take the resulting INI path and each open a TIniFile of their own, so the file is
 * the only state they share. Numbers and flags are read through ParseSettingsInt, and a text it
 * refuses counts as a missing key.
 */
#include "files/Settings.h"

#include <cstdlib>

#include "files/Paths.h"

#include "Messages.h"
#include "files/IniFile.h"
#include "platform/Platform.h"
#include "text/Text.h"

namespace korvane {

std::string SettingsFileName(const std::string& exePath) {
  // A dot in a folder's name is no extension: "/opt/a.b/korvane" gives "/opt/a.b/korvane.ini".
  return exePath.substr(0, ExtensionStart(exePath)) + ".ini";
}

namespace {

// `folder` without the separators at its end, its root aside.
std::string WithoutEndSeparators(std::string folder) {
  // The root's length is the lower bound, so "/" stays "/" and doesn't become an empty, relative
  // path.
  while (folder.size() > sys::RootLength(folder) &&
         sys::IsSeparator(folder.back()))
    folder.pop_back();
  return folder;
}

}  // namespace

TProgramCopy ProgramCopy(const std::string& exePath) {
  TProgramCopy copy;
  // The separator at the end has to go before NamePart, which would otherwise give an empty name.
  // "/usr/bin/korvane" gives "/usr/bin" here, then the prefix "/usr/" and the data folder
  // "/usr/share/korvane/".
  const std::string bin =
      WithoutEndSeparators(std::string(FolderPart(ExpandFileName(exePath))));
  // PREFIX/bin/korvane of a package, with PREFIX/share/korvane there: a
  // folder named bin alone is no installation.
  const std::string prefix(FolderPart(bin));
  // The prefix is empty when the path stayed relative because the current folder couldn't be told.
  if (NamePart(bin) == "bin" && !prefix.empty()) {
    std::string data = prefix + kInstalledDataFolder;
    for (char& c : data)
      if (c == '/') c = sys::Separator();
    if (sys::Inspect(data).Kind == sys::FileKind::Folder)
      copy.DataFolder = data + sys::Separator();
  }
  if (sys::InstallsByRecord()) {
    // A copy unpacked by hand, even into the installer's folder, has no
    // record of its own: only the folder recorded is the installed one.
    const std::string recorded = sys::InstallerRecordedFolder();
    // Both folders go through the same expansion, trimming and PathKey, so a different spelling of
    // the separators doesn't part them. DataFolder plays no role in this branch.
    copy.ForEveryone =
        !recorded.empty() &&
        sys::PathKey(WithoutEndSeparators(ExpandFileName(recorded))) ==
            sys::PathKey(bin);
  } else {
    copy.ForEveryone = !copy.DataFolder.empty();
  }
  return copy;
}

THelpFiles HelpFiles(const std::string& exePath, TLanguage language) {
  // The data folder decides here, not ForEveryone: a copy with PREFIX/share/korvane beside it
  // takes its help from there in either case.
  const std::string installed = ProgramCopy(exePath).DataFolder;
  const std::string folder =
      installed.empty() ? std::string(FolderPart(ExpandFileName(exePath)))
                        : installed;
  THelpFiles help;
  const bool english = language == TLanguage::English;
  help.Chm = folder + (english ? "help-en.chm" : "help.chm");
  help.Html = folder + "help" + sys::Separator() +
              (english ? std::string("en") + sys::Separator() : "") +
              "index.html";
  help.Present = sys::Inspect(help.Chm).Kind == sys::FileKind::Regular ||
                 sys::Inspect(help.Html).Kind == sys::FileKind::Regular;
  return help;
}

std::string WindowSettingsFile(const std::string& exePath) {
  const std::string user = sys::UserSettingsFolder();
  // Without a user's folder even an installed copy falls back to the file beside the program.
  if (!ProgramCopy(exePath).ForEveryone || user.empty())
    return SettingsFileName(exePath);
  return WithoutEndSeparators(user) + sys::Separator() + "Korvane" +
         sys::Separator() + "korvane.ini";
}

// Reads sign, base prefix and digits in that order, so "-$10" is -16 while "$-10" is refused.
// Blanks are skipped only at the start: "1 " gives nothing.
std::optional<long long> ParseSettingsInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' &&
             (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // No digit is left after the sign or prefix: "", "-", "$" and "0x" all end here.
  if (i == s.size()) return std::nullopt;
  unsigned long long v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9'                 ? c - '0'
            : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
            : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
    if (d < 0) return std::nullopt;
    v = v * base + d;
    // Checked after each digit, so v is at most 32 bits before the next multiplication and can't
    // overflow its 64 bits, however long the text.
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  // Decimal values must fit a signed 32-bit integer; hexadecimal ones may
  // use all 32 bits.
  if (base == 10 && v > (negative ? 2147483648ull : 2147483647ull))
    return std::nullopt;
  // Hexadecimal isn't wrapped to a signed value: "$FFFFFFFF" gives 4294967295, not -1.
  long long value = static_cast<long long>(v);
  return negative ? -value : value;
}

TSettings LoadSettings(const std::string& iniPath) {
  TIniFile ini(iniPath);
  TSettings s;
  s.DstPCBSuff = ini.ReadString(msg::IniSection, msg::KeyDstPCBSuff,
                                msg::DefaultDstSuffix);
  s.Prefix = ini.ReadString(msg::IniSection, msg::KeyPrefix, "");
  s.Suffix = ini.ReadString(msg::IniSection, msg::KeySuffix, "");
  auto delPath = ini.ReadValue(msg::IniSection, msg::KeyDelPath);
  auto value = delPath ? ParseSettingsInt(*delPath) : std::nullopt;
  // Only a readable zero turns the flag off; a missing key or a text such as "no" leaves it on.
  s.DelPath = !value || *value != 0;
  return s;
}

void SaveSettings(const std::string& iniPath, const TSettings& s) {
  TIniFile ini(iniPath);
  ini.WriteString(msg::IniSection, msg::KeyDstPCBSuff, s.DstPCBSuff);
  ini.WriteString(msg::IniSection, msg::KeyPrefix, s.Prefix);
  ini.WriteString(msg::IniSection, msg::KeySuffix, s.Suffix);
  ini.WriteString(msg::IniSection, msg::KeyDelPath, s.DelPath ? "1" : "0");
}

namespace {

std::string LanguageVariable() {
  const char* value = std::getenv(msg::LanguageVariable);
  // getenv gives null for an unset variable, from which no std::string may be made; unset and
  // empty thus look the same to ChosenLanguage.
  return value ? value : "";
}

}  // namespace

TLanguage WindowLanguageOf(const std::string& iniPath) {
  const auto setting =
      TIniFile(iniPath).ReadValue(msg::WindowSection, msg::KeyLanguage);
  return ChosenLanguage(LanguageVariable(), setting.value_or(""),
                        sys::UserMessagesLocale());
}

TLanguage CommandLineLanguage() {
  return ChosenLanguage(LanguageVariable(), "", sys::UserMessagesLocale());
}

bool ProposeSchematicSetting(const std::string& iniPath) {
  const auto text = TIniFile(iniPath).ReadValue(msg::WindowSection,
                                                msg::KeyProposeSchematic);
  const auto value = text ? ParseSettingsInt(*text) : std::nullopt;
  return !value || *value != 0;
}

std::optional<TWindowPlace> LoadWindowPlace(const std::string& iniPath) {
  TIniFile ini(iniPath);
  long long v[4];
  const char* const keys[] = {msg::KeyLeft, msg::KeyTop, msg::KeyWidth,
                              msg::KeyHeight};
  // All four or nothing: one bad key drops the whole place. The order of `keys` fixes the meaning
  // of `v`: 2 is the width, 3 the height.
  for (int i = 0; i < 4; ++i) {
    const auto text = ini.ReadValue(msg::WindowSection, keys[i]);
    const auto value = text ? ParseSettingsInt(*text) : std::nullopt;
    if (!value) return std::nullopt;
    v[i] = *value;
  }
  // Left and Top may be negative; only the sizes are held to be positive.
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return TWindowPlace{int(v[0]), int(v[1]), int(v[2]), int(v[3])};
}

void SaveWindowPlace(const std::string& iniPath, const TWindowPlace& place) {
  TIniFile ini(iniPath);
  ini.WriteString(msg::WindowSection, msg::KeyLeft, std::to_string(place.Left));
  ini.WriteString(msg::WindowSection, msg::KeyTop, std::to_string(place.Top));
  ini.WriteString(msg::WindowSection, msg::KeyWidth,
                  std::to_string(place.Width));
  ini.WriteString(msg::WindowSection, msg::KeyHeight,
                  std::to_string(place.Height));
}

namespace {

constexpr char kRenumberSection[] = "Renumber";

// The keys of the renumbering options with where each is held (a text or
// a flag, the other null), for reading into `s` or writing from it.
template <class S, class F>
void ForEachRenumberKey(S& s, F&& f) {
  using Text = decltype(&s.Grid);
  using Flag = decltype(&s.BottomOwn);
  f("Grid", &s.Grid, Flag());
  f("By", &s.By, Flag());
  f("From", &s.From, Flag());
  f("BottomOwn", Text(), &s.BottomOwn);
  f("BottomStart", &s.BottomStart, Flag());
  f("MirrorBottom", Text(), &s.MirrorBottom);
  f("Start", &s.Start, Flag());
  f("Only", &s.Only, Flag());
  f("Skip", &s.Skip, Flag());
}

}  // namespace

bool HasSettings(const std::string& iniPath) {
  return TIniFile(iniPath)
      .ReadValue(msg::IniSection, msg::KeyDstPCBSuff)
      .has_value();
}

TRenumberSettings LoadRenumberSettings(const std::string& iniPath) {
  TIniFile ini(iniPath);
  TRenumberSettings s;
  ForEachRenumberKey(s, [&](const char* key, auto* text, auto* flag) {
    const auto value = ini.ReadValue(kRenumberSection, key);
    if (!value) return;
    if (text) *text = *value;
    if (flag) {
      const auto n = ParseSettingsInt(*value);
      if (n) *flag = *n != 0;
    }
  });
  return s;
}

void SaveRenumberSettings(const std::string& iniPath,
                          const TRenumberSettings& settings) {
  TIniFile ini(iniPath);
  ForEachRenumberKey(settings, [&](const char* key, auto* text, auto* flag) {
    ini.WriteString(kRenumberSection, key, text ? *text : *flag ? "1" : "0");
  });
}

}  // namespace korvane
