// The platform layer on Windows: UTF-8 paths become UTF-16 at the system's
// boundary.
#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h comes first: the other system headers build on it.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <atomic>
#include <csignal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/Platform.h"
#include "platform/SpoolGauge.h"

namespace korvane::sys {

namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call just measures, in UTF-16 units, and the second converts. With no flags set,
  // malformed UTF-8 is replaced rather than refused. As the length is passed, no terminating zero
  // is counted.
  const int n = ::MultiByteToWideChar(
      CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                        out.data(), n);
  return out;
}

// Whether the path's last name begins with a dot.
bool IsDotName(std::string_view path) {
  // Both separators count. For "C:\x\.tmp" the name starts after the last one and begins with a
  // dot; a path that ends in a separator has no last name and gives false.
  const size_t slash = path.find_last_of("\\/");
  const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  return start < path.size() && path[start] == '.';
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(),
                                      static_cast<int>(wide.size()), nullptr, 0,
                                      nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                        out.data(), n, nullptr, nullptr);
  return out;
}

HANDLE H(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

}  // namespace

OsError LastError() { return ::GetLastError(); }
// What Windows itself answers when a folder is opened as a file.
OsError IsAFolderError() { return ERROR_ACCESS_DENIED; }
// ReasonOf has no entry for this code, so it comes out as None; the folder code above comes out as
// PermissionDenied.
OsError NotAFileError() { return ERROR_INVALID_FUNCTION; }

std::string SystemMessage(OsError err) {
  wchar_t* buffer = nullptr;
  // The system allocates the text itself, so buffer receives a pointer that LocalFree must
  // release. IGNORE_INSERTS leaves placeholders such as %1 in the text, as there are no arguments
  // to fill them.
  const DWORD n = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(err), 0, reinterpret_cast<LPWSTR>(&buffer), 0,
      nullptr);
  // A code the system has no text for gives its number instead: 99999 would become "Error 99999".
  std::string text =
      n ? Narrow(std::wstring_view(buffer, n)) : "Error " + std::to_string(err);
  if (buffer) ::LocalFree(buffer);
  return text;
}

bool IsNotFoundError(OsError err) {
  // A missing file and a missing folder on the way to it are separate codes here. A name Windows
  // can't accept counts too, as no file can have it.
  return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ||
         err == ERROR_INVALID_NAME;
}

OsError IsASocketError() { return ERROR_NOT_SUPPORTED; }

OsReason ReasonOf(OsError err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return OsReason::NotFound;
    case ERROR_ACCESS_DENIED:
      return OsReason::PermissionDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return OsReason::NoSpace;
    case ERROR_WRITE_PROTECT:
      return OsReason::ReadOnly;
    case ERROR_FILE_TOO_LARGE:
      return OsReason::TooLarge;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return OsReason::NameTooLong;
    // Another program's open handle or lock is what Windows reports in cases where POSIX would let
    // the call go through.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return OsReason::Busy;
    default:
      return OsReason::None;
  }
}

// FormatMessage speaks the user's interface language already.
bool UseUsersLanguageForReasons() { return true; }

namespace {

FileId IdOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (h == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(h, &info))
    return {};
  FileId id;
  id.Volume = info.dwVolumeSerialNumber;
  // The index comes in two 32-bit halves: high 1 and low 2 give 0x100000002. Like an inode it
  // names a file only together with the volume.
  id.Index = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  id.Known = true;
  return id;
}

}  // namespace

FileId IdentifyFile(const std::string& path) {
  if (path.empty()) return {};
  // No access is asked for, so a file others hold open is still told;
  // backup semantics open folders too.
  const HANDLE h = ::CreateFileW(
      Wide(path).c_str(), 0,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  const FileId id = IdOf(h);
  ::CloseHandle(h);
  return id;
}

File::~File() { Close(); }

// Here -1 is the closed state, the same value as INVALID_HANDLE_VALUE, so H of a closed File is
// not a usable handle.
FileId File::Id() const { return FHandle == -1 ? FileId() : IdOf(H(FHandle)); }

bool File::Rewind() {
  LARGE_INTEGER zero{};
  return ::SetFilePointerEx(H(FHandle), zero, nullptr, FILE_BEGIN) != 0;
}

namespace {
std::atomic<unsigned long> gReadOpens{0};
}  // namespace

unsigned long ReadOpens() { return gReadOpens; }

bool File::Open(const std::string& path, OpenMode mode, OsError& err) {
  Close();
  // As on POSIX, attempts count even when the open fails, and ReadStream isn't counted.
  if (mode == OpenMode::Read || mode == OpenMode::ReadAlone) ++gReadOpens;
  // While a file is open for reading, others may read it too, but an open for writing is refused
  // with a sharing violation, so its content holds still.
  DWORD access = GENERIC_READ, share = FILE_SHARE_READ,
        disposition = OPEN_EXISTING;
  switch (mode) {
    case OpenMode::Read:
    case OpenMode::ReadStream:
      break;
    case OpenMode::ReadAlone:
      // Sharing nothing makes the open fail while someone else has the file open, and keeps others
      // out until it is closed.
      share = 0;
      break;
    case OpenMode::WriteExisting: {
      // The read-only attribute refuses writing to every user; checked
      // here too, since wine run as root would let the open pass.
      const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
      // A path whose attributes can't be read isn't refused here; the open below then reports the
      // real error.
      if (attributes != INVALID_FILE_ATTRIBUTES &&
          (attributes & FILE_ATTRIBUTE_READONLY)) {
        err = ERROR_ACCESS_DENIED;
        return false;
      }
      access = GENERIC_WRITE;
      share = FILE_SHARE_READ | FILE_SHARE_WRITE;
      break;
    }
    case OpenMode::CreateNew:
      access = GENERIC_WRITE;
      share = 0;
      // CREATE_NEW fails if the name exists, the counterpart of O_EXCL, so an existing file is
      // left alone.
      disposition = CREATE_NEW;
      break;
  }
  // A folder opens only with backup semantics; it is then told apart by
  // its kind, as on POSIX.
  // A new file whose name begins with a dot is hidden, as POSIX's file
  // managers hide it by that dot: a run's temporary copy stays out of the
  // person's sight while a question is open.
  const bool hidden = mode == OpenMode::CreateNew && IsDotName(path);
  const HANDLE h = ::CreateFileW(
      Wide(path).c_str(), access, share, nullptr, disposition,
      (hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL) |
          (mode == OpenMode::Read || mode == OpenMode::ReadAlone ||
                   mode == OpenMode::ReadStream
               ? FILE_FLAG_BACKUP_SEMANTICS
               : 0),
      nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    err = ::GetLastError();
    return false;
  }
  // FHandle is set only after success. A failed open leaves the File closed, since the Close at
  // the start has already let the earlier handle go.
  FHandle = reinterpret_cast<std::intptr_t>(h);
  return true;
}

FileKind File::Kind() const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (FHandle == -1 || !::GetFileInformationByHandle(H(FHandle), &info))
    return FileKind::Missing;
  // The folder attribute is tested first, since a folder's handle has the disk type as well and
  // would pass for a regular file. Pipes and consoles come out as Other.
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Folder;
  return ::GetFileType(H(FHandle)) == FILE_TYPE_DISK ? FileKind::Regular
                                                     : FileKind::Other;
}

std::uint64_t File::Size() const {
  LARGE_INTEGER size{};
  if (FHandle == -1 || !::GetFileSizeEx(H(FHandle), &size)) return 0;
  return static_cast<std::uint64_t>(size.QuadPart);
}

long long File::Read(char* buffer, std::size_t size) {
  DWORD got = 0;
  // ReadFile takes a 32-bit count, so one call asks for at most 1 GiB. A larger size simply gives
  // a short read, and the caller asks again.
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!::ReadFile(H(FHandle), buffer, want, &got, nullptr)) return -1;
  return got;
}

long long File::Write(const char* data, std::size_t size) {
  DWORD put = 0;
  // A request for 3 GiB writes 1 GiB at most and returns that count; the caller must go on with
  // the rest.
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!::WriteFile(H(FHandle), data, want, &put, nullptr)) return -1;
  return put;
}

bool File::Flush() { return ::FlushFileBuffers(H(FHandle)) != 0; }

void Unhide(const std::string& path) {
  const std::wstring wide = Wide(path);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !(attributes & FILE_ATTRIBUTE_HIDDEN))
    return;
  // Taking HIDDEN away can leave zero, which Windows doesn't take as "no attributes"; NORMAL is
  // the value that clears them. The other attributes are kept.
  const DWORD shown = attributes & ~DWORD(FILE_ATTRIBUTE_HIDDEN);
  ::SetFileAttributesW(wide.c_str(), shown ? shown : FILE_ATTRIBUTE_NORMAL);
}

// Windows starts writing on its own.
void File::StartWriteBack() {}

bool File::SpoolStream(OsError& err, SpoolRule& rule) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  // With the number 0, GetTempFileName picks a free name and creates an empty file under it, so
  // from here on there is a file to remove on failure.
  if (!::GetTempPathW(MAX_PATH, folder) ||
      !::GetTempFileNameW(folder, L"kvs", 0, name)) {
    err = ::GetLastError();
    return false;
  }
  // CREATE_ALWAYS takes over the empty file just made, and DELETE_ON_CLOSE removes it with its
  // last handle, even if the program is killed. TEMPORARY asks the system to keep the data in
  // memory where it can.
  const HANDLE spool = ::CreateFileW(
      name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
      nullptr, CREATE_ALWAYS,
      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (spool == INVALID_HANDLE_VALUE) {
    // The error is read before DeleteFile, which would set its own. Without a handle,
    // DELETE_ON_CLOSE doesn't apply, so the file is deleted by name.
    err = ::GetLastError();
    ::DeleteFileW(name);
    return false;
  }
  char buffer[1 << 16];
  SpoolGauge gauge(rule);
  for (;;) {
    const long long n = Read(buffer, sizeof buffer);
    // A pipe whose writer has closed ends with this failure.
    if (n < 0 && ::GetLastError() == ERROR_BROKEN_PIPE) break;
    if (n < 0) {
      err = ::GetLastError();
      ::CloseHandle(spool);
      return false;
    }
    if (n == 0) break;
    // As on POSIX, the block the gauge has just seen is still written before the loop ends on its
    // word.
    const bool more = gauge.Take(buffer, static_cast<size_t>(n));
    DWORD written = 0;
    if (!::WriteFile(spool, buffer, static_cast<DWORD>(n), &written, nullptr) ||
        written != static_cast<DWORD>(n)) {
      err = ::GetLastError();
      ::CloseHandle(spool);
      return false;
    }
    if (!more) break;
  }
  // The stream is let go and the spool takes its place. Its position is at the end after the
  // writes, so it has to be rewound before reading.
  Close();
  FHandle = reinterpret_cast<std::intptr_t>(spool);
  return Rewind();
}

bool File::OpenCopyOf(const File& other, OsError& err) {
  Close();
  HANDLE copy = nullptr;
  const HANDLE self = ::GetCurrentProcess();
  // Both handles refer to one open file and share its position, so reading through one moves the
  // other. Each must be closed on its own, and other can't be this File, which was closed above.
  if (!::DuplicateHandle(self, H(other.FHandle), self, &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
    err = ::GetLastError();
    return false;
  }
  FHandle = reinterpret_cast<std::intptr_t>(copy);
  return true;
}

// Windows keeps its named temporary files: a file without a name can't be
// given one later there.
bool File::OpenUnnamedIn(const std::string&, OsError& err) {
  // The caller gets an ordinary error, as on a POSIX system without O_TMPFILE, and can use a named
  // file instead.
  err = ERROR_NOT_SUPPORTED;
  return false;
}

bool File::LinkAs(const std::string&, OsError& err) {
  err = ERROR_NOT_SUPPORTED;
  return false;
}

bool File::LinkThroughProc(const std::string&, OsError& err) {
  err = ERROR_NOT_SUPPORTED;
  return false;
}

bool File::Close() {
  if (FHandle == -1) return true;
  const bool ok = ::CloseHandle(H(FHandle)) != 0;
  // The handle is forgotten even if closing failed, so the destructor or the next Open doesn't
  // close the same value twice.
  FHandle = -1;
  return ok;
}

PathInfo Inspect(const std::string& path) {
  PathInfo info;
  if (path.empty()) return info;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // Just the attributes are read and no handle is opened, so this also works on a file that
  // another program holds without sharing.
  if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
    return info;
  const DWORD attributes = data.dwFileAttributes;
  info.Kind = attributes & FILE_ATTRIBUTE_DIRECTORY ? FileKind::Folder
                                                    : FileKind::Regular;
  // The mode is made up from the one bit there is: 0444 for read-only, 0666 otherwise. It
  // describes the file but isn't carried over, as KeepOwnerAndMode does nothing here.
  info.Mode = attributes & FILE_ATTRIBUTE_READONLY ? 0444 : 0666;
  info.Size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  // Ticks of 100 ns since 1601, kept as they come. They serve to compare times from this layer,
  // not times from the POSIX one, which are nanoseconds since 1970.
  info.Modified = static_cast<std::int64_t>(
      (std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime);
  return info;
}

// A new file on Windows takes its folder's permissions; there are no bits
// to carry over (a read-only result can't be replaced in the first place).
void KeepOwnerAndMode(File&, const PathInfo&) {}

bool RenameOver(const std::string& from, const std::string& to, OsError& err) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of becoming a copy.
  // WRITE_THROUGH holds the call back until the move is on disk.
  if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  err = ::GetLastError();
  return false;
}

bool HardLink(const std::string& existing, const std::string& link,
              OsError& err) {
  // The new name comes first in this call, the reverse of POSIX link. It fails if the name exists,
  // or if the file system has no hard links.
  if (::CreateHardLinkW(Wide(link).c_str(), Wide(existing).c_str(), nullptr))
    return true;
  err = ::GetLastError();
  return false;
}

void RemoveFile(const std::string& path) { ::DeleteFileW(Wide(path).c_str()); }

// MOVEFILE_WRITE_THROUGH already makes the new name durable.
void SyncFolder(const std::string&) {}

std::string LinkTarget(const std::string& path) {
  if (!IsSymlink(path)) return path;
  // No access is asked for, which is enough to query the name. Opened without the reparse flag,
  // the handle is the target's and not the link's.
  const HANDLE h = ::CreateFileW(
      Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return path;
  std::wstring buffer(32768, L'\0');
  const DWORD n = ::GetFinalPathNameByHandleW(h, buffer.data(),
                                              static_cast<DWORD>(buffer.size()),
                                              FILE_NAME_NORMALIZED);
  ::CloseHandle(h);
  // On success n leaves out the terminating zero. A value of the buffer's size or more means the
  // name didn't fit, and the path is returned as it was given.
  if (n == 0 || n >= buffer.size()) return path;
  buffer.resize(n);
  if (buffer.rfind(L"\\\\?\\", 0) == 0) buffer.erase(0, 4);
  return Narrow(buffer);
}

bool IsSymlink(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  // The test is for reparse points in general, so a junction counts as well as a symbolic link.
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

bool IsRegularFile(const std::string& path) {
  return Inspect(path).Kind == FileKind::Regular;
}

bool IsSocket(const std::string&) { return false; }

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  // An empty folder name means the current one. "C:\data" becomes "C:\data\*", and a separator
  // already there isn't doubled.
  std::wstring pattern = Wide(folder.empty() ? "." : folder);
  if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/')
    pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found{};
  const HANDLE h = ::FindFirstFileW(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = Narrow(found.cFileName);
    // The names come without the folder, in the order of the file system, and are not sorted.
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileW(h, &found));
  ::FindClose(h);
  return names;
}

unsigned LinkCount(const std::string& path) {
  // OPEN_REPARSE_POINT makes a symbolic link answer for itself, as lstat does on POSIX. Sharing
  // everything lets the count be read while others use the file.
  const HANDLE h = ::CreateFileW(
      Wide(path).c_str(), 0,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
      nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = ::GetFileInformationByHandle(h, &info);
  ::CloseHandle(h);
  return ok ? static_cast<unsigned>(info.nNumberOfLinks) : 0;
}

unsigned long ProcessId() { return ::GetCurrentProcessId(); }

SystemIdentity ThisSystem() {
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  SystemIdentity id;
  // Only System is filled in here; Boot keeps its default, so code that compares it must allow for
  // that.
  if (::GetComputerNameW(name, &size)) id.System = Narrow(name);
  return id;
}

bool ProcessEnded(unsigned long pid) {
  const HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                 static_cast<DWORD>(pid));
  // An invalid parameter is what Windows answers for an id that no process has. Other failures,
  // such as access denied, mean there may be a process, so it isn't called ended.
  if (!h) return ::GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  // An ended process can still be opened while someone holds a handle to it, so its exit code
  // decides. One that exited with the very value of STILL_ACTIVE counts as running, which errs on
  // the side of waiting.
  const bool ended = ::GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
  ::CloseHandle(h);
  return ended;
}

std::string CurrentFolder() {
  // Called with no buffer it returns the size with the terminating zero; the second call returns
  // the length without it, hence the resize.
  const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return {};
  std::wstring buffer(n, L'\0');
  const DWORD got = ::GetCurrentDirectoryW(n, buffer.data());
  buffer.resize(got);
  std::string out = Narrow(buffer);
  // "C:\" keeps its separator; other folders come without one.
  while (out.size() > 3 && IsSeparator(out.back())) out.pop_back();
  return out;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }
char Separator() { return '\\'; }

std::string PathKey(std::string_view absolutePath) {
  std::string key(absolutePath);
  // Windows ignores case in names, so "C:/Data" and "c:\data" get the same key. Just ASCII letters
  // are folded; names that differ in the case of other letters keep different keys. The key is for
  // comparing, not for showing.
  for (char& c : key) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

std::size_t RootLength(std::string_view path) {
  // The separator is required: "C:\a" has a root of 3, but "C:a", which is relative to the drive's
  // current folder, has none.
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return 3;
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    // \\server\share\ .
    size_t at = 2, parts = 0;
    // The loop stops behind the second separator: "\\srv\pub\x" gives 10, the length of
    // "\\srv\pub\". If the path ends sooner, the whole of it is the root.
    while (at < path.size() && parts < 2) {
      if (IsSeparator(path[at])) ++parts;
      ++at;
    }
    return at;
  }
  return 0;
}

void* AllocatePages(std::size_t bytes) {
  // The system commits zeroed pages rounded up to whole ones, and gives null on failure as the
  // POSIX layer does.
  return ::VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE,
                        PAGE_READWRITE);
}

// MEM_RELEASE frees the whole region and demands a size of 0, so the caller's size isn't needed.
void FreePages(void* p, std::size_t) { ::VirtualFree(p, 0, MEM_RELEASE); }

std::array<char32_t, 256> CodePageTable(int codePage) {
  std::array<char32_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    table[b] = b < 128 ? char32_t(b) : U'\uFFFD';
    const char in = static_cast<char>(b);
    wchar_t out[2] = {};
    // ASCII skips the conversion. For the rest, MB_ERR_INVALID_CHARS makes an undefined byte or a
    // lone lead byte fail instead of giving a default character, and the result must be one UTF-16
    // unit; otherwise U+FFFD stays.
    if (b >= 128 &&
        ::MultiByteToWideChar(static_cast<UINT>(codePage), MB_ERR_INVALID_CHARS,
                              &in, 1, out, 2) == 1)
      table[b] = out[0];
  }
  return table;
}

// Windows has no file-size signal.
void IgnoreFileSizeSignal() {}

std::string UserMessagesLocale() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  // This is the language Windows shows its interface in, which can differ from the user's regional
  // formats. The result has the form "en-US", with a hyphen, unlike the POSIX "en_US.UTF-8".
  const LCID lcid = MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT);
  if (::LCIDToLocaleName(lcid, name, LOCALE_NAME_MAX_LENGTH, 0) == 0) return {};
  return Narrow(name);
}

std::string InstallerRecordedFolder() {
  wchar_t buffer[MAX_PATH * 2];
  // The size is in bytes, not characters. RegGetValue sees to the terminating zero that Narrow
  // relies on, and a value too long for the buffer fails and gives an empty string.
  DWORD size = sizeof buffer;
  if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"Software\\Korvane", L"InstallDir",
                     RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return {};
  return Narrow(buffer);
}

namespace {

// Windows runs console handlers on a thread of their own, so both flags are atomic rather than
// plain variables.
std::atomic<DWORD> gStopCame{0};
std::atomic<bool> gHolding{false};

BOOL WINAPI NoteStop(DWORD event) {
  // CTRL_C_EVENT is 0, so one is added: 0 can then mean that no stop came.
  gStopCame = event + 1;
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
  // The console closed or the session ends: the system ends the program
  // when this returns, so it returns once the work held is done.
  while (gHolding) ::Sleep(10);
  return FALSE;
}

}  // namespace

struct HeldStop::State {
  bool Held = false;
};

HeldStop::HeldStop() : FState(new State) {
  gStopCame = 0;
  // Set before the handler is installed, so a close event that comes at once already waits for the
  // work.
  gHolding = true;
  FState->Held = ::SetConsoleCtrlHandler(NoteStop, TRUE) != 0;
}

HeldStop::~HeldStop() {
  // Cleared first, so that a handler waiting in NoteStop can return; it looks again every 10 ms.
  gHolding = false;
  if (FState->Held) ::SetConsoleCtrlHandler(NoteStop, FALSE);
  delete FState;
  // Ctrl+C or Ctrl+Break noted: this program alone ends, as it would have.
  if (gStopCame) {
    gStopCame = 0;
    std::raise(SIGINT);
  }
}

// The work held has to ask this itself and end early if it wants to; the stop is noted, but
// nothing is interrupted.
bool HeldStop::Came() const { return gStopCame != 0; }
void HeldStop::Forget() { gStopCame = 0; }

// Standard input has no path that can be opened again as a stream.
std::string StandardInputPath() { return {}; }

bool InstallsByRecord() { return true; }

std::string UserSettingsFolder() {
  // The wide variant is used so that a user name outside the ANSI code page survives the way to
  // UTF-8.
  const wchar_t* roaming = ::_wgetenv(L"APPDATA");
  return roaming && *roaming ? Narrow(roaming) : std::string();
}

bool MakeFolders(const std::string& folder) {
  const size_t root = RootLength(folder);
  // The walk starts behind the root, as a drive or share can't be created. "C:\a\b" has root 3 and
  // makes "C:\a" at 4 and "C:\a\b" at 6.
  for (size_t at = root; at <= folder.size(); ++at) {
    if (at < folder.size() && !IsSeparator(folder[at])) continue;
    if (at == root) continue;
    const std::wstring part = Wide(folder.substr(0, at));
    if (!::CreateDirectoryW(part.c_str(), nullptr) &&
        ::GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  // ALREADY_EXISTS is also the answer when a plain file has the name, so the last look makes sure
  // it is a folder.
  const DWORD attributes = ::GetFileAttributesW(Wide(folder).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> Arguments(int, char**) {
  std::vector<std::string> out;
  int count = 0;
  // The arguments are split again from the UTF-16 command line, because those given to main have
  // passed through the ANSI code page and may have lost letters.
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return out;
  // Entry 0 is the program's own name and is left out, as on POSIX.
  for (int i = 1; i < count; ++i) out.push_back(Narrow(wide[i]));
  ::LocalFree(wide);
  return out;
}

// Windows' heap is left as it is.
void PrepareHeap() {}

namespace {

// The console's output code page as the program found it, given back when
// it ends: the user's next program in that console reads its own.
UINT gFoundCodePage = 0;

void RestoreConsole() {
  // Zero means the code page was not changed, so there is nothing to give back. Running twice,
  // from a console event and at exit, does no harm.
  if (gFoundCodePage) ::SetConsoleOutputCP(gFoundCodePage);
}

// Ctrl+C, Ctrl+Break, the console closed: given back, then the system's
// own handling ends the program.
BOOL WINAPI OnConsoleEvent(DWORD) {
  RestoreConsole();
  // FALSE passes the event on to the next handler. Windows asks the handler added last first, so a
  // HeldStop made afterwards takes Ctrl+C before it gets here.
  return FALSE;
}

}  // namespace

void PrepareStandardStreams() {
  // In text mode the C library would turn line ends into CR LF on output, and on input drop the CR
  // and stop at a Ctrl+Z, which would damage binary data.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_CHAR &&
      ::GetFileType(::GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_CHAR)
    return;
  // Written unbuffered, a message reaches the console a byte at a time, and
  // the console joins no UTF-8 letter split between two writes: buffered,
  // each message is written whole when it is flushed.
  std::setvbuf(stderr, nullptr, _IOFBF, 1 << 16);
  const UINT found = ::GetConsoleOutputCP();
  // Without a console, or with one already in UTF-8, nothing is changed and no restoring is set
  // up.
  if (found == 0 || found == CP_UTF8) return;
  // The found value is stored before the exit function and the handler are registered, since both
  // read it.
  gFoundCodePage = found;
  std::atexit(RestoreConsole);
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace korvane::sys
