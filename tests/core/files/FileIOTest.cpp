/*
 * Checks reading a whole file, replacing one file atomically and committing several pending files
 * together, judging each by the bytes, permission bits and folder listing left behind. Every test
 * works in a TempDir of its own, so an exact listing also shows whether a temporary file stayed.
 * Expected errors are caught by ErrorOf and compared as text with Msg. Cases needing an ordinary
 * user or a resource limit run through a helper that hands back an int, where 0 means every check
 * inside held.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "CoreTestUtil.h"
#include "Error.h"
#include "TestUtil.h"
#include "files/FileIO.h"

using namespace korvane;
using coretest::ErrorOf;
using coretest::Msg;
using testutil::TempDir;

#ifndef _WIN32
namespace {

// Masking with 07777 drops the file type bits, so a regular file's 0100640 comes back as 0640. The
// struct starts zeroed, so a failed stat gives 0 rather than garbage.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

}  // namespace
#endif

#ifndef _WIN32
TEST(FileIO, ReadErrorsNameTheAbsolutePathAndTheSystemsReason) {
  TempDir dir;
  EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir / "none.pcb"); }),
            Msg(MsgId::CannotOpenFile,
                {dir / "none.pcb", "No such file or directory"}));
  // POSIX lets a folder be opened for reading and refuses only the read itself, yet the error
  // expected is still CannotOpenFile.
  EXPECT_EQ(ErrorOf([&] { ReadFileBytes(dir.Path()); }),
            Msg(MsgId::CannotOpenFile, {dir.Path(), "Is a directory"}));
  testutil::WriteAll(dir / "secret.pcb", "ACCEL_ASCII");
  ::chmod((dir / "secret.pcb").c_str(), 0600);
  // Root ignores permission bits, so mode 0600 refuses nothing until the privileges are dropped.
  int rc = testutil::AsNobody([&] {
    std::string e = ErrorOf([&] { ReadFileBytes(dir / "secret.pcb"); });
    return e == Msg(MsgId::CannotOpenFile,
                    {dir / "secret.pcb", "Permission denied"})
               ? 0
               : 1;
  });
  EXPECT_EQ(rc, 0);
}
#else
SKIPPED_ON_WINDOWS(FileIO, ReadErrorsNameTheAbsolutePathAndTheSystemsReason,
                   "compares POSIX's error texts and drops root's privileges; "
                   "WindowsTest has Windows' own")
#endif

#ifndef _WIN32
TEST(FileIO, AtomicWriteCreatesAndReplacesKeepingPermissionBits) {
  TempDir dir;
  const std::string f = dir / "out.pcb";
  WriteFileAtomic(f, "first");
  EXPECT_EQ(testutil::ReadAll(f), "first");
  // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 a new file should get 0666 & ~022 = 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(f), 0666 & ~mask);
  ::chmod(f.c_str(), 0640);
  // The bits were just changed to 0640, so a replacement that took the usual 0644 of a new file
  // would show.
  WriteFileAtomic(f, "second");
  EXPECT_EQ(testutil::ReadAll(f), "second");
  EXPECT_EQ(ModeOf(f), 0640u);
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 1u);
}
#else
SKIPPED_ON_WINDOWS(FileIO, AtomicWriteCreatesAndReplacesKeepingPermissionBits,
                   "POSIX permission bits")
#endif

#ifndef _WIN32
TEST(FileIO, AtomicWriteThroughALinkReplacesTheFileAndKeepsTheLink) {
  TempDir dir;
  testutil::WriteAll(dir / "real.pcb", "old");
  // The link's target is relative and resolves against the link's own folder, not the working
  // directory.
  ASSERT_EQ(::symlink("real.pcb", (dir / "link.pcb").c_str()), 0);
  WriteFileAtomic(dir / "link.pcb", "new");
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and report a regular file even with the
  // link intact.
  ASSERT_EQ(::lstat((dir / "link.pcb").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(testutil::ReadAll(dir / "real.pcb"), "new");
}
#else
SKIPPED_ON_WINDOWS(FileIO,
                   AtomicWriteThroughALinkReplacesTheFileAndKeepsTheLink,
                   "POSIX symbolic links")
#endif

// Files committed together: when a later one can't replace its target,
// the earlier ones are put back as they were (a new one is removed).
TEST(FileIO, ABatchThatFailsPutsEveryTargetBack) {
  TempDir dir;
  auto names = [&] {
    auto n = testutil::ListFolder(dir.Path());
    std::sort(n.begin(), n.end());
    return n;
  };
  testutil::WriteAll(dir / "a.pcb", "old a");
  testutil::WriteAll(dir / "c.pcb", "old c");
  {
    // The three cover both kinds of undoing: a replaces an existing file, b is new, and c is the
    // one that fails. The inner block destroys the pending files before the folder is listed.
    TPendingFile a(dir / "a.pcb", {"new a"}), b(dir / "b.pcb", {"new b"}),
        c(dir / "c.pcb", {"new c"});
    // After the checks, something that no file can replace takes c's place.
    std::filesystem::remove(testutil::Native(dir / "c.pcb"));
    testutil::MakeDir(dir / "c.pcb", 0755);
    EXPECT_NE(ErrorOf([&] { CommitAll({&a, &b, &c}); }), "");
  }
  EXPECT_EQ(testutil::ReadAll(dir / "a.pcb"), "old a");
  // The c.pcb listed here is the folder made above; b.pcb must be gone.
  EXPECT_EQ(names(), (std::vector<std::string>{"a.pcb", "c.pcb"}));

  testutil::WriteAll(dir / "b.pcb", "old b");
  {
    TPendingFile a(dir / "a.pcb", {"new a"}), b(dir / "b.pcb", {"new b"});
    CommitAll(std::vector<TPendingFile*>{&a, &b});
  }
  EXPECT_EQ(testutil::ReadAll(dir / "a.pcb"), "new a");
  EXPECT_EQ(testutil::ReadAll(dir / "b.pcb"), "new b");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.pcb", "b.pcb", "c.pcb"}));
}

TEST(FileIO, AFailingWriteLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const std::string f = dir / "board.pcb";
  testutil::WriteAll(f, "precious board");
  const std::string big(1 << 20, 'x');
  // Every limit is below the 1048576 bytes of big; the last, 1048575, makes the write fail one
  // byte short of the end.
  for (size_t limit : {size_t(0), size_t(1), size_t(65536), big.size() - 1}) {
    coretest::FailAfter sink(limit);
    EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(f, big, &sink); }),
              Msg(MsgId::StreamWriteError));
    EXPECT_EQ(testutil::ReadAll(f), "precious board");
    EXPECT_EQ(testutil::ListFolder(dir.Path()),
              std::vector<std::string>{"board.pcb"});
  }
}

#ifndef _WIN32
TEST(FileIO, AFileSizeLimitMidWriteLeavesTheTargetIntact) {
  TempDir dir;
  const std::string f = dir / "board.pcb";
  testutil::WriteAll(f, "precious board");
  int rc = testutil::InChild([&] {
    // SIGXFSZ kills the process by default. Ignored, it lets the write fail with an error that can
    // be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    // 100000 is below the 300000 bytes written, so the limit strikes partway. It is set in a child
    // because an ordinary process can't raise a lowered hard limit again.
    rlimit lim{100000, 100000};
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
    std::string e =
        ErrorOf([&] { WriteFileAtomic(f, std::string(300000, 'y')); });
    // The system's reason follows, as it would for a full disk.
    return e == Msg(MsgId::StreamWriteErrorWhy, {"File too large"}) ? 0 : 1;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(testutil::ReadAll(f), "precious board");
  EXPECT_EQ(testutil::ListFolder(dir.Path()),
            std::vector<std::string>{"board.pcb"});
}
#else
SKIPPED_ON_WINDOWS(FileIO, AFileSizeLimitMidWriteLeavesTheTargetIntact,
                   "needs fork and a POSIX file-size limit")
#endif

#ifndef _WIN32
TEST(FileIO, TargetsThatCantBeCreated) {
  TempDir dir;
  // The error must name the target as the caller gave it, not a temporary file's name.
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(dir / "no/such/x.pcb", "x"); }),
            Msg(MsgId::CannotCreateFile,
                {dir / "no/such/x.pcb", "No such file or directory"}));
  ::mkdir((dir / "sub").c_str(), 0755);
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(dir / "sub", "x"); }),
            Msg(MsgId::CannotCreateFile, {dir / "sub", "Is a directory"}));
  EXPECT_EQ(ErrorOf([&] { WriteFileAtomic(dir.Path() + "/", "x"); }),
            Msg(MsgId::CannotCreateFile, {dir.Path() + "/", "Is a directory"}));
}
#else
SKIPPED_ON_WINDOWS(FileIO, TargetsThatCantBeCreated,
                   "compares POSIX's error texts; WindowsTest has Windows' own")
#endif

#ifndef _WIN32
TEST(FileIO, ReadOnlyTargetsAndFoldersFailForAnOrdinaryUser) {
  TempDir dir;
  ::chmod(dir.Path().c_str(), 0777);
  const std::string ro = dir / "readonly.pcb";
  testutil::WriteAll(ro, "keep me");
  ::chmod(ro.c_str(), 0444);
  ::mkdir((dir / "rodir").c_str(), 0555);
  int rc = testutil::AsNobody([&] {
    // The folder is open to everyone, so a rename over the file would be allowed; the refusal has
    // to come from the target's own 0444 bits.
    if (ErrorOf([&] { WriteFileAtomic(ro, "x"); }) !=
        Msg(MsgId::CannotCreateFile, {ro, "Permission denied"}))
      return 1;
    // Here it is the folder's 0555 that forbids creating a file.
    if (ErrorOf([&] { WriteFileAtomic(dir / "rodir/new.pcb", "x"); }) !=
        Msg(MsgId::CannotCreateFile,
            {dir / "rodir/new.pcb", "Permission denied"}))
      return 2;
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(testutil::ReadAll(ro), "keep me");
  EXPECT_EQ(testutil::ListFolder(dir / "rodir").size(), 0u);
  EXPECT_EQ(testutil::ListFolder(dir.Path()).size(), 2u);
}
#else
SKIPPED_ON_WINDOWS(
    FileIO, ReadOnlyTargetsAndFoldersFailForAnOrdinaryUser,
    "drops root's privileges; WindowsTest covers the read-only attribute")
#endif
