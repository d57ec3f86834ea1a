/*
 * Checks where the settings and help files are looked for, and how the settings file is read and
 * written. Most tests write an ini file byte for byte, load it, and compare the fields, or save
 * over it and compare the whole file, so that line ends, key order and foreign lines count too.
 * Two tests change environment variables, which the whole process shares, and put them back before
 * they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "CoreTestUtil.h"
#include "Error.h"
#include "TestUtil.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "platform/Platform.h"

using namespace korvane;
using testutil::TempDir;

TEST(Settings, FileNameBesideTheExecutable) {
  EXPECT_EQ(SettingsFileName("/opt/k/korvane"), "/opt/k/korvane.ini");
  EXPECT_EQ(SettingsFileName("/opt/k/prog.exe"), "/opt/k/prog.ini");
  // Only a dot in the last part of the path starts an extension; the one in my.tools is left
  // alone.
  EXPECT_EQ(SettingsFileName("/opt/my.tools/prog"), "/opt/my.tools/prog.ini");
}

// Where the window keeps its settings: a package's copy (PREFIX/bin beside
// PREFIX/share/korvane) with the user, any other copy beside itself, a
// build in build/bin or a copy in any other folder named bin above all.
// On Windows only the installer's record makes a copy installed, and a
// test leaves the machine's registry alone: every copy here is its own.
TEST(Settings, WhereTheWindowKeepsItsSettings) {
  TempDir dir;
  const std::string user = dir / "config";
#ifdef _WIN32
  const char* variable = "APPDATA";
  const bool prefixInstalls = false;
#else
  const char* variable = "XDG_CONFIG_HOME";
  const bool prefixInstalls = true;
#endif
  const char* before = std::getenv(variable);
  // Copied before the variable is changed, since changing it may invalidate the pointer. After
  // that, before serves only to tell whether the variable was set.
  const std::string saved = before ? before : "";
#ifdef _WIN32
  _putenv_s(variable, user.c_str());
#else
  setenv(variable, user.c_str(), 1);
#endif
  // Folders lists parents before children, because they are made one by one in this order. Each
  // copy that is not installed lacks one part of the layout: build has no share, copy has no
  // share/korvane, and zip has both but its program is in tools instead of bin.
  const struct {
    std::vector<const char*> Folders;
    const char* Exe;
    bool Installed;
  } cases[] = {
      {{"pkg", "pkg/bin", "pkg/share", "pkg/share/korvane"},
       "pkg/bin/korvane",
       prefixInstalls},
      {{"build", "build/bin"}, "build/bin/korvane", false},
      {{"copy", "copy/bin", "copy/share"}, "copy/bin/korvane", false},
      {{"zip", "zip/tools", "zip/share", "zip/share/korvane"},
       "zip/tools/korvane",
       false},
  };
  for (const auto& c : cases) {
    for (const char* f : c.Folders) testutil::MakeDir(dir / f);
    const std::string exe = dir / c.Exe;
    SCOPED_TRACE(c.Exe);
    EXPECT_EQ(ProgramCopy(exe).ForEveryone, c.Installed);
    // An installed copy uses Korvane/korvane.ini under the user's folder; any other takes its own
    // path plus .ini, as in build/bin/korvane.ini.
    EXPECT_EQ(WindowSettingsFile(exe),
              c.Installed ? user + sys::Separator() + "Korvane" +
                                sys::Separator() + "korvane.ini"
                          : exe + ".ini");
  }
  // The package's own files are found wherever they are beside bin.
  const std::string sep(1, sys::Separator());
  // This holds on Windows as well, where the same copy does not count as installed. The folder
  // ends in a separator, so a file name can be appended directly.
  EXPECT_EQ(ProgramCopy(dir / "pkg/bin/korvane").DataFolder,
            dir / "pkg" + sep + "share" + sep + "korvane" + sep);
  EXPECT_EQ(ProgramCopy(dir / "copy/bin/korvane").DataFolder, "");
#ifdef _WIN32
  _putenv_s(variable, saved.c_str());
#else
  // A variable that was unset is removed again, not left as an empty string. The checks above are
  // EXPECTs, which don't leave the function when they fail, so this is still reached.
  if (before)
    setenv(variable, saved.c_str(), 1);
  else
    unsetenv(variable);
#endif
}

// The help is in the package's data folder where the copy is installed
// so, else beside the program: the compiled help or its pages as HTML, and
// whether either is there at all.
TEST(Settings, WhereTheHelpIs) {
  TempDir dir;
  const std::string sep(1, sys::Separator());
  for (const char* f : {"pkg", "pkg/bin", "pkg/share", "pkg/share/korvane",
                        "zip", "zip/help", "bare"})
    testutil::MakeDir(dir / f);
  // The package gets only the compiled help and the zip copy only the HTML page, so Present has to
  // be true with either one alone.
  testutil::WriteAll(dir / "pkg/share/korvane/help.chm", "chm");
  testutil::WriteAll(dir / "zip/help/index.html", "<html>");
  const TLanguage ru = TLanguage::Russian, en = TLanguage::English;
  // The program's own path in the system's spelling, as it is started.
  const std::string zipExe = dir / "zip" + sep + "korvane",
                    bareExe = dir / "bare" + sep + "korvane";
  const THelpFiles pkg = HelpFiles(dir / "pkg/bin/korvane", ru);
  EXPECT_EQ(pkg.Chm,
            dir / "pkg" + sep + "share" + sep + "korvane" + sep + "help.chm");
  EXPECT_TRUE(pkg.Present);
  const THelpFiles zip = HelpFiles(zipExe, ru);
  // The path is filled in although no such file exists here; Present alone tells whether there is
  // any help.
  EXPECT_EQ(zip.Chm, dir / "zip" + sep + "help.chm");
  EXPECT_EQ(zip.Html, dir / "zip" + sep + "help" + sep + "index.html");
  EXPECT_TRUE(zip.Present);
  // The English help beside it, in its own names.
  const THelpFiles english = HelpFiles(zipExe, en);
  EXPECT_EQ(english.Chm, dir / "zip" + sep + "help-en.chm");
  EXPECT_EQ(english.Html,
            dir / "zip" + sep + "help" + sep + "en" + sep + "index.html");
  // The Russian page in the same folder does not count as English help.
  EXPECT_FALSE(english.Present);
  testutil::MakeDir(dir / "zip/help/en");
  testutil::WriteAll(dir / "zip/help/en/index.html", "<html>");
  // Asked anew, because the earlier result was taken before the English page existed.
  EXPECT_TRUE(HelpFiles(zipExe, en).Present);
  EXPECT_FALSE(HelpFiles(bareExe, ru).Present);
  // A folder of that name is no help.
  testutil::MakeDir(dir / "bare/help.chm");
  EXPECT_FALSE(HelpFiles(bareExe, ru).Present);
}

TEST(Settings, DefaultsAndTheFileAFirstWriteCreates) {
  TempDir dir;
  const std::string ini = dir / "korvane.ini";
  // The file does not exist yet: loading must give the defaults and not raise an error.
  TSettings s = LoadSettings(ini);
  EXPECT_EQ(s.DstPCBSuff, "_1");
  EXPECT_EQ(s.Prefix, "");
  EXPECT_EQ(s.Suffix, "");
  EXPECT_TRUE(s.DelPath);
  SaveSettings(ini, s);
  EXPECT_EQ(testutil::ReadAll(ini),
            "[Main]\r\nDstPCBSuff=_1\r\nPrefix=\r\nSuffix=\r\nDelPath=1\r\n");
}

TEST(Settings, DelPathIntegerSyntax) {
  TempDir dir;
  const std::string ini = dir / "k.ini";
  struct Case {
    const char* text;
    bool ticked;
  };
  // Only a value that reads as the integer zero clears the box. Anything that is no number leaves
  // it ticked: "0x" has no digits, "1a" and "0 0" have something after the number, and
  // "99999999999" is too large. A leading blank, a sign and the hex prefixes $, x and 0x are
  // accepted.
  const Case cases[] = {
      {"0", false},   {"00", false},   {"-0", false},  {"+0", false},
      {"$0", false},  {"x0", false},   {"0x0", false}, {"0X00", false},
      {" 0", false},  {"1", true},     {"2", true},    {"-1", true},
      {"$1F", true},  {"x10", true},   {"0x1", true},  {"", true},
      {"true", true}, {"false", true}, {"no", true},   {"0x", true},
      {"$", true},    {"1a", true},    {"0 0", true},  {"99999999999", true},
      {"-", true},
  };
  for (const auto& c : cases) {
    testutil::WriteAll(ini,
                       std::string("[Main]\r\nDelPath=") + c.text + "\r\n");
    EXPECT_EQ(LoadSettings(ini).DelPath, c.ticked) << "'" << c.text << "'";
  }
  // A missing key gives the default, the same as an unreadable value.
  testutil::WriteAll(ini, "[Main]\r\nPrefix=x\r\n");
  EXPECT_TRUE(LoadSettings(ini).DelPath);
  // Hex may fill all 32 bits, giving 4294967295, while decimal 2147483648 is already one past the
  // signed range and yields nothing.
  EXPECT_EQ(ParseSettingsInt("$FFFFFFFF"), 0xFFFFFFFFll);
  EXPECT_EQ(ParseSettingsInt("-2147483648"), -2147483648ll);
  EXPECT_EQ(ParseSettingsInt("2147483648"), std::nullopt);
}

TEST(Settings, ValuesAsStored) {
  TempDir dir;
  const std::string ini = dir / "k.ini";
  // Section and key match in any letter case, and blanks around the key are ignored.
  testutil::WriteAll(
      ini, "[main]\r\n  dstpcbsuff =\r\nPrefix=" + std::string(3000, 'p') +
               "\r\nSuffix=\"_a b\"\r\n");
  TSettings s = LoadSettings(ini);
  EXPECT_EQ(s.DstPCBSuff, "");  // present but empty: stays empty
  // Of the 3000 characters stored, the first 2047 are kept.
  EXPECT_EQ(s.Prefix, std::string(2047, 'p'));
  // One pair of enclosing quotes is removed, and the blank inside stays.
  EXPECT_EQ(s.Suffix, "_a b");
  // With an empty suffix the result's name equals the source's.
  EXPECT_EQ(MakeDstFileName("/b/main.pcb", s.DstPCBSuff), "/b/main.pcb");
}

TEST(Settings, WritingKeepsEveryOtherLine) {
  TempDir dir;
  const std::string ini = dir / "k.ini";
  // Line ends are mixed on purpose, and [Other] has a DelPath of its own that must not be touched.
  testutil::WriteAll(
      ini,
      "; mine\n[Other]\nDelPath=7\n[Main]\r\nPrefix=old\r\nExtra=5\r\n\r\n"
      "[Tail]\nb=2");
  TSettings s;
  s.DstPCBSuff = "-new";
  s.Prefix = "X";
  // A lone byte that is not valid UTF-8; it must pass through writing and reading unchanged.
  s.Suffix = "\xC0";
  s.DelPath = false;
  SaveSettings(ini, s);
  // Prefix is replaced where it stands. The three keys that were missing follow Extra=5, the
  // section's last filled line, and so come before the blank line. The final b=2 still has no line
  // break.
  EXPECT_EQ(testutil::ReadAll(ini),
            "; "
            "mine\n[Other]\nDelPath=7\n[Main]\r\nPrefix=X\r\nExtra="
            "5\r\nDstPCBSuff=-new\r\n"
            "Suffix=\xC0\r\nDelPath=0\r\n\r\n[Tail]\nb=2");
  TSettings back = LoadSettings(ini);
  EXPECT_EQ(back.DstPCBSuff, "-new");
  EXPECT_EQ(back.Prefix, "X");
  EXPECT_EQ(back.Suffix, "\xC0");
  EXPECT_FALSE(back.DelPath);
  EXPECT_EQ(MakeDstFileName("/b/main.pcb", back.DstPCBSuff), "/b/main-new.pcb");
}

// Reading takes the first of two lines with one key, so writing replaces
// that one and leaves the second as it stands.
TEST(Settings, AKeyHeldTwiceIsReplacedWhereItIsRead) {
  TempDir dir;
  const std::string ini = dir / "k.ini";
  testutil::WriteAll(ini,
                     "[Main]\r\nPrefix=first\r\nSuffix=s\r\nPrefix=second\r\n");
  EXPECT_EQ(LoadSettings(ini).Prefix, "first");
  TSettings s;
  s.Prefix = "new";
  s.Suffix = "s";
  SaveSettings(ini, s);
  // DstPCBSuff and DelPath were not in the file, so they are added at the section's end with the
  // default values of TSettings.
  EXPECT_EQ(testutil::ReadAll(ini),
            "[Main]\r\nPrefix=new\r\nSuffix=s\r\nPrefix=second\r\n"
            "DstPCBSuff=_1\r\nDelPath=1\r\n");
  EXPECT_EQ(LoadSettings(ini).Prefix, "new");
}

TEST(Settings, EveryValueReadsBackAsWritten) {
  TempDir dir;
  const std::string ini = dir / "k.ini";
  // Blanks at the ends and enclosing quotes would be lost if written bare, since reading strips
  // them. From the second value on, the file already holds the previous Prefix, so each save also
  // replaces an earlier line.
  for (const std::string v :
       {" ", " X", "X\t", "\"q\"", "'q'", "\"", "a\"b", "\"a b\"c = \""}) {
    TSettings s;
    s.Prefix = v;
    SaveSettings(ini, s);
    EXPECT_EQ(LoadSettings(ini).Prefix, v) << testing::PrintToString(v);
  }
  TSettings plain;
  plain.Prefix = "X";
  SaveSettings(ini, plain);
  EXPECT_NE(testutil::ReadAll(ini).find("Prefix=X\r\n"),
            std::string::npos);  // no quotes needed
}

#ifndef _WIN32
TEST(Settings, AReadOnlyFolderFailsWithThePath) {
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0555);
  const std::string ini = dir / "k.ini";
  int rc = testutil::AsNobody([&] {
    try {
      SaveSettings(ini, TSettings());
    } catch (const Error& e) {
      return coretest::Msg(e.Message()) ==
                     coretest::Msg(MsgId::UnableToWrite, {ini})
                 ? 0
                 : 1;
    }
    // Nothing was raised, which is told apart from 1, the wrong message.
    return 2;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_FALSE(testutil::Exists(ini));
}
#else
SKIPPED_ON_WINDOWS(Settings, AReadOnlyFolderFailsWithThePath,
                   "drops root's privileges; a folder's read-only attribute "
                   "doesn't bind on Windows")
#endif

TEST(Settings, AFileThatIsNotTextReadsAsDefaults) {
  TempDir dir;
  std::string junk;
  // 37 is odd, so i * 37 runs through all 256 byte values once in every 256 steps, NUL, quotes and
  // line breaks included. The very first byte is a NUL.
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>(i * 37);
  testutil::WriteAll(dir / "k.ini", junk);
  TSettings s = LoadSettings(dir / "k.ini");
  EXPECT_EQ(s.DstPCBSuff, "_1");
  EXPECT_TRUE(s.DelPath);
}

// The window's language from its settings file's own section, KORVANE_LANG
// over it; [Main] is not where it is read.
TEST(Settings, TheWindowsLanguageFromItsSection) {
  TempDir dir;
  const std::string ini = dir / "korvane.ini";
  const char* before = std::getenv("KORVANE_LANG");
  const std::string saved = before ? before : "";
  // An empty value stands for an unset variable: _putenv_s removes a variable given an empty
  // string, and the other branch calls unsetenv.
  const auto set = [](const char* value) {
#ifdef _WIN32
    _putenv_s("KORVANE_LANG", value);
#else
    if (*value)
      setenv("KORVANE_LANG", value, 1);
    else
      unsetenv("KORVANE_LANG");
#endif
  };
  // The variable wins in both directions, ru over en and en over ru. In the last case [Main] says
  // ru and [Window] says en, so English shows that [Main] was passed over.
  const struct {
    const char *file, *variable;
    TLanguage language;
  } cases[] = {
      {"[Main]\r\nPrefix=x\r\n[Window]\r\nLanguage=ru\r\n", "",
       TLanguage::Russian},
      {"[Window]\r\nLanguage=en\r\n", "ru", TLanguage::Russian},
      {"[Window]\r\nLanguage=ru\r\n", "en", TLanguage::English},
      {"[Main]\r\nLanguage=ru\r\n[Window]\r\nLanguage=en\r\n", "",
       TLanguage::English},
  };
  for (const auto& c : cases) {
    testutil::WriteAll(ini, c.file);
    set(c.variable);
    EXPECT_EQ(WindowLanguageOf(ini), c.language) << c.file << c.variable;
  }
  set(saved.c_str());
}
