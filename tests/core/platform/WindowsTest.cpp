// What only Windows does: sharing between programs, the read-only
// attribute, names in UTF-16 and both folder separators. Built into the
// core's tests on Windows only.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <gtest/gtest.h>
#include <memory>

#include "CoreTestUtil.h"
#include "Error.h"
#include "TestUtil.h"
#include "board/BoardReader.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "files/Settings.h"
#include "platform/Platform.h"
#include "run/Rename.h"
#include "text/Text.h"

using namespace korvane;
using coretest::ErrorOf;
using coretest::Msg;
using testutil::TempDir;

namespace {

const std::string kBoard =
    "ACCEL_ASCII \"C:\\\\b\\\\x.pcb\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"R1\"\r\n  )\r\n)\r\n(net \"N\" (node \"R1\" \"1\"))\r\n";

std::wstring Wide(const std::string& utf8) {
  return testutil::Native(utf8).wstring();
}

// A handle held open meanwhile, as another program would hold it.
struct Held {
  HANDLE h;
  Held(const std::string& path, DWORD access, DWORD share)
      : h(::CreateFileW(Wide(path).c_str(), access, share, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~Held() {
    if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  }
};

}  // namespace

// Sharing rules don't ask which program holds the file, so the test holds
// it itself.
TEST(Windows, ASourceHeldOpenForWritingCantBeRead) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  Held writer(dir / "b.pcb", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(writer.h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir / "b.pcb"); }),
            Msg(MsgId::CannotOpenFile,
                {dir / "b.pcb", OsDescription(ERROR_SHARING_VIOLATION)}));
  // Choosing such a file fails the signature test, as any unreadable file.
  EXPECT_FALSE(IsAsciiPcb(dir / "b.pcb"));
}

TEST(Windows, AReadOnlyResultIsNotReplaced) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  testutil::WriteAll(dir / "b_1.pcb", "keep me");
  ASSERT_TRUE(::SetFileAttributesW(Wide(dir / "b_1.pcb").c_str(),
                                   FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(
      ErrorOf([&] { DoRename(dir / "b.pcb", dir / "b_1.pcb", {}, true); }),
      Msg(MsgId::CannotCreateFile,
          {dir / "b_1.pcb", OsDescription(ERROR_ACCESS_DENIED)}));
  EXPECT_EQ(testutil::ReadAll(dir / "b_1.pcb"), "keep me");
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);  // no temporary
  ::SetFileAttributesW(Wide(dir / "b_1.pcb").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(Windows, CyrillicFolderAndFileNames) {
  TempDir dir;
  const std::string folder = dir / "Платы";
  ASSERT_TRUE(testutil::MakeDir(folder));
  const std::string board = folder + "\\усилитель.pcb";
  testutil::WriteAll(board, kBoard);
  ASSERT_TRUE(IsAsciiPcb(board));
  TCompList comps;
  ReadBoard(board, TReplList(), comps);
  ASSERT_EQ(comps.Count(), 1);
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("R1", "R7"));
  const std::string result = MakeDstFileName(board, "_1");
  EXPECT_EQ(result, folder + "\\усилитель_1.pcb");
  DoRename(board, result, repls, true);
  EXPECT_NE(testutil::ReadAll(result).find("(compInst \"R7\""),
            std::string::npos);
  EXPECT_EQ(ErrorOf([&] { ReadFileBytes(folder + "\\нет.pcb"); }),
            Msg(MsgId::CannotOpenFile,
                {folder + "\\нет.pcb", OsDescription(ERROR_FILE_NOT_FOUND)}));
}

TEST(Windows, BothSeparatorsInOnePath) {
  TempDir dir;
  ASSERT_TRUE(testutil::MakeDir(dir / "sub"));
  const std::string board = dir.Path() + "/sub\\b.pcb";
  testutil::WriteAll(board, kBoard);
  EXPECT_EQ(FolderPart("C:\\a/b\\c.pcb"), "C:\\a/b\\");
  EXPECT_EQ(NamePart("C:\\a/b\\c.pcb"), "c.pcb");
  const std::string result = MakeDstFileName(board, "_1");
  EXPECT_EQ(result, dir.Path() + "/sub\\b_1.pcb");
  DoRename(board, result, {}, true);
  EXPECT_EQ(testutil::ReadAll(dir / "sub\\b_1.pcb"),
            RenameTextFast(kBoard, {}, true));
  // Settings beside an executable named with either separator.
  EXPECT_EQ(SettingsFileName("C:\\Program Files/korvane.v1\\korvane.exe"),
            "C:\\Program Files/korvane.v1\\korvane.ini");
  EXPECT_EQ(SettingsFileName("C:\\korvane.v1\\korvane"),
            "C:\\korvane.v1\\korvane.ini");
}

TEST(Windows, ExpandFileNameOnDrivesAndShares) {
  EXPECT_EQ(ExpandFileName("C:\\a\\.\\b\\..\\c.pcb"), "C:\\a\\c.pcb");
  EXPECT_EQ(ExpandFileName("C:/a//b/"), "C:/a/b/");
  EXPECT_EQ(ExpandFileName("C:\\..\\x"), "C:\\x");
  EXPECT_EQ(ExpandFileName("\\\\server\\share\\a\\..\\b"),
            "\\\\server\\share\\b");
  wchar_t cwd[MAX_PATH];
  ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, cwd), 0u);
  std::string here = testutil::fs::path(cwd).u8string();
  if (here.back() != '\\') here += '\\';
  EXPECT_EQ(ExpandFileName("x.pcb"), here + "x.pcb");
}

// One file under two spellings is one file: the volume's serial number and
// the file index say so, whatever the letters' case or the separators.
TEST(Windows, TwoSpellingsOfOneFileAreOneFile) {
  TempDir dir;
  testutil::WriteAll(dir / "b.pcb", kBoard);
  testutil::WriteAll(dir / "other.pcb", kBoard);
  const sys::FileId id = sys::IdentifyFile(dir / "b.pcb");
  ASSERT_TRUE(id.Known);
  EXPECT_TRUE(sys::IdentifyFile(dir / "B.PCB") == id);
  EXPECT_TRUE(sys::IdentifyFile(dir.Path() + "/./b.pcb") == id);
  EXPECT_FALSE(sys::IdentifyFile(dir / "other.pcb") == id);
  EXPECT_FALSE(sys::IdentifyFile(dir / "none.pcb").Known);
  // A run whose result is its source spelled otherwise writes nothing.
  TReplList repls;
  repls.Add(std::make_unique<TRepl>("R1", "R2"));
  TRenameHooks hooks;
  hooks.AskOverwrite = [](const TOverwrite&) { return true; };
  EXPECT_EQ(ErrorOf([&] {
              RunRename({dir / "b.pcb", dir / "B.PCB"}, repls, true, hooks);
            }),
            Msg(MsgId::DstIsSrcByOtherName, {dir / "B.PCB", dir / "b.pcb"}));
  EXPECT_EQ(testutil::ReadAll(dir / "b.pcb"), kBoard);
}

// A run's temporary copy is hidden while it waits, as POSIX hides it by its
// dot; the result it becomes is not.
TEST(Windows, ATemporaryCopyIsHiddenUntilItTakesItsName) {
  TempDir dir;
  const std::string target = dir / "r.pcb";
  TPendingFile pending(target);
  pending.Append("renamed");
  pending.Finish();
  std::vector<std::string> temps;
  for (const std::string& name : testutil::ListFolder(dir.Path()))
    if (name.rfind(".korvane-", 0) == 0) temps.push_back(name);
  ASSERT_EQ(temps.size(), 1u);
  const auto attributes = [](const std::string& path) {
    return ::GetFileAttributesW(testutil::Native(path).wstring().c_str());
  };
  EXPECT_TRUE(attributes(dir / temps[0]) & FILE_ATTRIBUTE_HIDDEN);
  pending.Commit();
  ASSERT_NE(attributes(target), INVALID_FILE_ATTRIBUTES);
  EXPECT_FALSE(attributes(target) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(testutil::ReadAll(target), "renamed");
}
