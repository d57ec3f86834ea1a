// The operating system as the core sees it. Every system call of the core
// goes through here: Platform_posix.cpp implements it for POSIX systems and
// Platform_win.cpp for Windows. Paths are UTF-8 on both.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Error.h"

namespace korvane::sys {

// A failure as the system numbers it: errno, or Windows' GetLastError().
using OsError = unsigned long;
OsError LastError();
// The failures the core reports of its own accord.
OsError IsAFolderError();
OsError NotAFileError();
// The system's description of a failure, as the system words it.
std::string SystemMessage(OsError err);
// Whether `err` says that nothing has the name (the file or its folder).
bool IsNotFoundError(OsError err);
// The common reason `err` gives, where it is one.
OsReason ReasonOf(OsError err);
// What the core reports of a socket opened as a file.
OsError IsASocketError();
// Makes the system word its reasons (SystemMessage) in the language of the
// user's locale. False where that locale is not to be had here, so that the
// reasons stay in the system's own language.
bool UseUsersLanguageForReasons();

// Which file a name leads to, whatever the name: the device and inode on
// POSIX, the volume's serial number and the file index on Windows. Two
// names of one file (a link, "..", another spelling) give equal ids.
struct FileId {
  std::uint64_t Volume = 0, Index = 0;
  bool Known = false;  // false: nothing has the name, or it can't be asked
  bool operator==(const FileId& o) const {
    return Known && o.Known && Volume == o.Volume && Index == o.Index;
  }
  bool operator!=(const FileId& o) const { return !(*this == o); }
};
// The file `path` names, following symbolic links.
FileId IdentifyFile(const std::string& path);

// How many times a file has been opened for reading in this process, so
// that a test can hold a run to one open per source.
unsigned long ReadOpens();

// Stream: what is read as it comes and has no size (a pipe, a FIFO, a
// character device such as /dev/stdin or /dev/null).
enum class FileKind { Missing, Regular, Folder, Stream, Other };

enum class OpenMode {
  Read,           // others may read it meanwhile, but not write it
  ReadAlone,      // nobody else may open it meanwhile, where the system can
  WriteExisting,  // an existing file, for writing (nothing is changed)
  CreateNew,      // a new file; fails when the name exists
  ReadStream,     // as Read, and a stream too, waited for as its writer
                  // gives it (the others don't wait: a FIFO reads empty)
};

// What a path names, following symbolic links.
struct PathInfo {
  FileKind Kind = FileKind::Missing;
  unsigned Mode = 0;  // POSIX permission bits
  long Owner = -1, Group = -1;
  std::uint64_t Size = 0;
  std::int64_t Modified = 0;  // the last write, in the system's own units
};
// An open file, closed at the end of its scope.
class File {
 public:
  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // False, with `err` set, when the file can't be opened. A FIFO or device
  // never blocks the open.
  bool Open(const std::string& path, OpenMode mode, OsError& err);
  FileKind Kind() const;
  std::uint64_t Size() const;
  FileId Id() const;
  // Back to the first byte, for reading again.
  bool Rewind();
  // Bytes moved; 0 at the end of the file; -1 on a failure (LastError()).
  long long Read(char* buffer, std::size_t size);
  long long Write(const char* data, std::size_t size);
  // Makes what was written durable.
  bool Flush();
  // Asks the system to start writing what was written so far to the disk,
  // without waiting, so that Flush has less left to wait for.
  void StartWriteBack();
  // False when closing reports a failure.
  bool Close();

  // How far a stream is read into its spool: no further than `MaxBytes`
  // (more sets `TooLong`), and no further than its first `HeadBytes` where
  // `Head` refuses them, since nothing after them can make the stream what
  // it is read as.
  struct SpoolRule {
    std::uint64_t MaxBytes = UINT64_MAX;
    std::size_t HeadBytes = 0;
    std::function<bool(std::string_view head)> Head;
    bool TooLong = false;
  };
  // Reads the rest of an open stream, as far as `rule` lets it, into a
  // temporary file of no name, which this file then is, from its first
  // byte: a stream read once can so be read again. False, with `err` set,
  // when it can't.
  bool SpoolStream(OsError& err, SpoolRule& rule);
  // This file opened once more (its handle duplicated: the two share their
  // place in the file).
  bool OpenCopyOf(const File& other, OsError& err);

  // A new file in `folder` that has no name yet (Linux' O_TMPFILE): should
  // the process end before LinkAs, nothing is left behind. False where the
  // system or the file system doesn't offer it.
  bool OpenUnnamedIn(const std::string& folder, OsError& err);
  // Gives the unnamed file its name; fails when the name exists.
  bool LinkAs(const std::string& path, OsError& err);
  // The same through the process's own link to the open file (Linux'
  // /proc/self/fd), which LinkAs falls back on where the direct way takes
  // a privilege the process lacks.
  bool LinkThroughProc(const std::string& path, OsError& err);

 private:
  friend void KeepOwnerAndMode(File& file, const PathInfo& from);
  std::intptr_t FHandle = -1;
};

// What `path` names, following symbolic links.
PathInfo Inspect(const std::string& path);

// Gives `file` the owner (where allowed) and permission bits of `from`.
void KeepOwnerAndMode(File& file, const PathInfo& from);

// Renames `from` over `to`, replacing it at once and durably.
bool RenameOver(const std::string& from, const std::string& to, OsError& err);
// A second name for an existing file; fails when `link` exists or the
// file system has no such names.
bool HardLink(const std::string& existing, const std::string& link,
              OsError& err);
void RemoveFile(const std::string& path);
// Makes a folder's entries (a new name in it) durable, where it matters.
void SyncFolder(const std::string& folder);

// The names in a folder ("." and ".." aside); empty when it can't be read.
std::vector<std::string> FolderNames(const std::string& folder);
// How many names the file `path` has (hard links), not following a
// symbolic link; 0 when it can't be told.
unsigned LinkCount(const std::string& path);
// This process's number, and whether the process numbered `pid` has ended
// (false while it runs, or when the system can't tell).
unsigned long ProcessId();
// Who this process is among the runs that may share a folder: the system
// it runs on (the machine and, on Linux, the process namespace: another
// container's process numbers mean nothing here) and that system's boot,
// as texts to be hashed into names. Boot is empty where the system offers
// no steady identity of it (then only the process tells).
struct SystemIdentity {
  std::string System, Boot;
};
SystemIdentity ThisSystem();
bool ProcessEnded(unsigned long pid);

// The file a symbolic link leads to, or `path` when it is no link.
std::string LinkTarget(const std::string& path);
bool IsSymlink(const std::string& path);
bool IsSocket(const std::string& path);
bool IsRegularFile(const std::string& path);

// The current folder, or empty when the system can't tell.
std::string CurrentFolder();
// Folder separators: "/" on POSIX, "\" and "/" on Windows; the first one
// joins names.
bool IsSeparator(char c);
char Separator();
// A key under which two absolute paths of one file compare equal as far as
// their text shows (Windows: either separator, letters in any case).
std::string PathKey(std::string_view absolutePath);
// How much of `path` is its root ("/", "C:\", "\\server\share\"); 0 for a
// relative path.
std::size_t RootLength(std::string_view path);

// Memory for whole files, in pages, on huge pages where the system offers
// them; nullptr when there is none.
void* AllocatePages(std::size_t bytes);
void FreePages(void* p, std::size_t bytes);

// The Unicode character of each byte of a code page; U+FFFD where the code
// page has none.
std::array<char32_t, 256> CodePageTable(int codePage);

// A write past the process's file-size limit fails with an error instead of
// ending the program, so that it takes the ordinary failure path.
void IgnoreFileSizeSignal();

// The locale the user's messages are to follow, as the system names it:
// on POSIX the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty (the variables themselves, so that the choice holds where the
// locale isn't installed); on Windows the user's interface language
// ("ru-RU"). Empty when there is none.
std::string UserMessagesLocale();

// The folder the program's installer recorded for it (Windows: InstallDir
// under HKEY_LOCAL_MACHINE\Software\Korvane); empty where none was, and
// on POSIX, where a package installs under a prefix instead.
std::string InstallerRecordedFolder();
// Whether a program installed for everyone is known by that record
// (Windows) rather than by the prefix it is installed under.
bool InstallsByRecord();
// The user's own folder of settings: %APPDATA% on Windows; elsewhere
// $XDG_CONFIG_HOME where it is an absolute path, else ~/.config. Empty when
// the system names none.
std::string UserSettingsFolder();
// The file shown where the system hides files by an attribute (Windows
// hides a new file whose name begins with a dot, as POSIX hides it by that
// dot): a temporary copy that has taken a person's name.
void Unhide(const std::string& path);
// Makes `folder` and those above it that are missing; false when one can't
// be made.
bool MakeFolders(const std::string& folder);

// While one lives, a request to stop the program (POSIX: SIGINT, SIGTERM,
// SIGHUP; Windows: Ctrl+C, Ctrl+Break, the console closed) is noted and not
// acted on, so that what must be done whole is. When it goes, a request
// noted and not taken up (Forget) is acted on as it would have been.
class HeldStop {
 public:
  HeldStop();
  ~HeldStop();
  HeldStop(const HeldStop&) = delete;
  HeldStop& operator=(const HeldStop&) = delete;
  // Whether a request came since it began.
  bool Came() const;
  // The request is answered by the caller (the work undone and said so):
  // nothing more is done with it.
  void Forget();

 private:
  struct State;
  State* FState;
};

// A path that names the process's standard input ("/dev/stdin"), read as
// any stream is; empty where the system has none.
std::string StandardInputPath();

// The program's arguments, without its name, in UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);
// Standard input, output and error carry bytes exactly as written (no line
// break translation), and a console shows output as UTF-8 until the program
// ends, on every path (Ctrl+C too), when its code page is as it was found.
void PrepareStandardStreams();

// The small allocations of the process come from a heap made once, tens of
// megabytes ahead of need, in transparent huge pages where the system gives
// them: a run makes a few megabytes of tables, names and findings, and on
// a virtual machine each fresh small page costs a fault of microseconds,
// which dwarfs the work. Called first thing in a program's main; nothing
// where the C library or the system has no such heap.
void PrepareHeap();

}  // namespace korvane::sys
