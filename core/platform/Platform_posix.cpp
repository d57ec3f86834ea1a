// The platform layer on POSIX systems.
#include <fcntl.h>
#include <iconv.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <dirent.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/Platform.h"
#include "platform/SpoolGauge.h"

namespace korvane::sys {

// errno keeps its value only until a later call changes it, so the methods below read it straight
// after the call that failed, before they close or clean up anything.
OsError LastError() { return static_cast<OsError>(errno); }
OsError IsAFolderError() { return EISDIR; }
// ReasonOf turns this code into NoDevice and the folder code above into IsAFolder, so both can be
// handled like errors the system itself gave.
OsError NotAFileError() { return ENODEV; }

std::string SystemMessage(OsError err) {
  // strerror may reuse its buffer on the next call, so the text is copied at once. Its language
  // follows the locale that UseUsersLanguageForReasons sets.
  std::string text = std::strerror(static_cast<int>(err));
  return text;
}

// ENOTDIR doesn't count as absence here: opening "a.txt/b", where a.txt is a plain file, gives
// false, and ReasonOf tells it as NotAFolder.
bool IsNotFoundError(OsError err) { return err == ENOENT; }

OsError IsASocketError() { return EOPNOTSUPP; }

OsReason ReasonOf(OsError err) {
  switch (err) {
    case ENOENT:
      return OsReason::NotFound;
    case EACCES:
    case EPERM:
      return OsReason::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
      return OsReason::NoSpace;
    case EROFS:
      return OsReason::ReadOnly;
    case EISDIR:
      return OsReason::IsAFolder;
    case ENOTDIR:
      return OsReason::NotAFolder;
    case EFBIG:
      return OsReason::TooLarge;
    case ENAMETOOLONG:
      return OsReason::NameTooLong;
    case ENXIO:
    case ENODEV:
      return OsReason::NoDevice;
    case ELOOP:
      return OsReason::LinkLoop;
    case EBUSY:
    case ETXTBSY:
      return OsReason::Busy;
    // Codes without a reason of their own end here, EIO for example, and also the EOPNOTSUPP that
    // IsASocketError gives.
    default:
      return OsReason::None;
  }
}

bool UseUsersLanguageForReasons() {
  // strerror speaks the locale for messages; "C" or a locale that isn't
  // installed leaves it English.
  const char* set = std::setlocale(LC_MESSAGES, "");
  // A null result means the locale couldn't be set. The change itself holds for the whole process,
  // not just for this call.
  return set && std::strcmp(set, "C") != 0 && std::strcmp(set, "POSIX") != 0;
}

namespace {

// Device and inode together name a file, so two hard links to it compare equal. An inode number
// can be used again once its file is gone, so an id is meaningful only while the file exists.
FileId IdOf(const struct stat& st) {
  FileId id;
  id.Volume = static_cast<std::uint64_t>(st.st_dev);
  id.Index = static_cast<std::uint64_t>(st.st_ino);
  id.Known = true;
  return id;
}

}  // namespace

FileId IdentifyFile(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link and its target get the same id. On failure the default
  // FileId comes back, without Known being set here.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return IdOf(st);
}

File::~File() { Close(); }

FileId File::Id() const {
  struct stat st {};
  // The open descriptor is asked, not a path, so the answer stays right when the file is renamed
  // or replaced by name meanwhile.
  if (FHandle < 0 || ::fstat(static_cast<int>(FHandle), &st) != 0) return {};
  return IdOf(st);
}

bool File::Rewind() {
  // Pipes and terminals can't seek, so this gives false for them; SpoolStream is what turns such
  // input into something that can be rewound.
  return ::lseek(static_cast<int>(FHandle), 0, SEEK_SET) == 0;
}

namespace {
std::atomic<unsigned long> gReadOpens{0};
}  // namespace

unsigned long ReadOpens() { return gReadOpens; }

bool File::Open(const std::string& path, OpenMode mode, OsError& err) {
  Close();
  // Attempts are counted, not successes: a path that fails to open still adds one. ReadStream and
  // the writing modes leave the count alone.
  if (mode == OpenMode::Read || mode == OpenMode::ReadAlone) ++gReadOpens;
  // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer yet, so that Kind
  // can be asked first. O_NOCTTY keeps a terminal opened by path from becoming the process's
  // controlling one.
  int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  switch (mode) {
    case OpenMode::ReadStream:
      // A stream is opened to be consumed: without O_NONBLOCK the open waits for a writer, and
      // reads wait for data instead of failing with EAGAIN.
      flags = O_CLOEXEC | O_NOCTTY | O_RDONLY;
      break;
    case OpenMode::Read:
    case OpenMode::ReadAlone:  // POSIX has no exclusive opening
      flags |= O_RDONLY;
      break;
    case OpenMode::WriteExisting:
      flags |= O_WRONLY;
      break;
    case OpenMode::CreateNew:
      // O_EXCL makes the open fail with EEXIST if the name is taken, even by a dangling symbolic
      // link, so an existing file is not truncated or written through.
      flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
      break;
  }
  // The mode matters just for CreateNew, and the umask cuts it: 0666 under a umask of 022 gives
  // 0644.
  const int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) {
    err = LastError();
    return false;
  }
  FHandle = fd;
  return true;
}

FileKind File::Kind() const {
  struct stat st {};
  if (FHandle < 0 || ::fstat(static_cast<int>(FHandle), &st) != 0)
    return FileKind::Missing;
  // Pipes and character devices are both Stream; sockets and block devices fall through to Other.
  return S_ISREG(st.st_mode)                           ? FileKind::Regular
         : S_ISDIR(st.st_mode)                         ? FileKind::Folder
         : S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) ? FileKind::Stream
                                                       : FileKind::Other;
}

std::uint64_t File::Size() const {
  struct stat st {};
  // Zero stands for an empty file and for a failure alike; callers that must tell them apart need
  // Kind as well.
  if (FHandle < 0 || ::fstat(static_cast<int>(FHandle), &st) != 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

long long File::Read(char* buffer, std::size_t size) {
  for (;;) {
    // A signal that arrives before any byte was read gives EINTR, and the read is simply made
    // again. Otherwise the result goes out as it is: 0 at the end, -1 on error, and possibly fewer
    // bytes than asked for.
    const ssize_t n = ::read(static_cast<int>(FHandle), buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

namespace {}  // namespace

long long File::Write(const char* data, std::size_t size) {
  for (;;) {
    // A count below size is a normal result, so the caller has to go on from where the write
    // stopped; just the interrupted case is repeated here.
    const ssize_t n = ::write(static_cast<int>(FHandle), data, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

// POSIX hides a file by the dot its name begins with, which the new name
// doesn't have.
void Unhide(const std::string&) {}

bool File::SpoolStream(OsError& err, SpoolRule& rule) {
  int spool = -1;
#if defined(__linux__) && defined(MFD_CLOEXEC)
  // A file that lives in memory has no name and disappears with its last descriptor. If the kernel
  // refuses, spool stays negative and the temporary folder is used.
  spool = ::memfd_create("korvane-stream", MFD_CLOEXEC);
#endif
  if (spool < 0) {
    const char* tmp = std::getenv("TMPDIR");
    std::string name =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/korvane-stream-XXXXXX";
    // mkstemp replaces the six X's inside name itself, which is why the string must be writable
    // and why the unlink below sees the real name. Unlinked while open, the file lasts until its
    // descriptor is closed.
    spool = ::mkstemp(name.data());
    if (spool >= 0) ::unlink(name.c_str());
  }
  if (spool < 0) {
    err = LastError();
    return false;
  }
  char buffer[1 << 16];
  SpoolGauge gauge(rule);
  for (;;) {
    const long long n = Read(buffer, sizeof buffer);
    if (n < 0) {
      // The error is taken before the spool is closed, since close may overwrite errno. The File
      // still holds its original stream after such a failure.
      err = LastError();
      ::close(spool);
      return false;
    }
    if (n == 0) break;
    // The gauge decides whether to go on after this block. The block itself is written in either
    // case, and the loop is left only afterwards.
    const bool more = gauge.Take(buffer, static_cast<size_t>(n));
    // A write may take part of the block: with n = 65536 and a first write of 40000, the next one
    // starts at byte 40000 with 25536 left.
    for (long long done = 0; done < n;) {
      const ssize_t w =
          ::write(spool, buffer + done, static_cast<size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        err = w < 0 ? LastError() : ENOSPC;
        ::close(spool);
        return false;
      }
      done += w;
    }
    if (!more) break;
  }
  // From here on the File is the spool, not the stream. Its position is behind the last byte
  // written, so it must be rewound before it can be read.
  Close();
  FHandle = spool;
  return Rewind();
}

bool File::OpenCopyOf(const File& other, OsError& err) {
  Close();
  // The duplicate has a descriptor of its own but shares the file position with other, so reading
  // through one moves both. As this File is closed first, other must be a different one.
  const int fd = ::fcntl(static_cast<int>(other.FHandle), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    err = LastError();
    return false;
  }
  FHandle = fd;
  return true;
}

bool File::OpenUnnamedIn(const std::string& folder, OsError& err) {
  Close();
#ifdef O_TMPFILE
  // The file has no name in the folder until LinkAs gives it one, so a run that dies leaves
  // nothing behind. O_EXCL is left out because with O_TMPFILE it would forbid that later link.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                        O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    FHandle = fd;
    return true;
  }
  err = LastError();
#else
  (void)folder;
  err = EOPNOTSUPP;
#endif
  return false;
}

bool File::LinkAs(const std::string& path, OsError& err) {
#ifdef AT_EMPTY_PATH
  if (::linkat(static_cast<int>(FHandle), "", AT_FDCWD, path.c_str(),
               AT_EMPTY_PATH) == 0)
    return true;
  // Without the privilege that takes, the same through /proc.
  return LinkThroughProc(path, err);
#else
  (void)path;
  err = EOPNOTSUPP;
  return false;
#endif
}

bool File::LinkThroughProc(const std::string& path, OsError& err) {
  // The link in /proc names the open file itself, so it is followed.
  const std::string self = "/proc/self/fd/" + std::to_string(FHandle);
  // AT_SYMLINK_FOLLOW is essential: without it the call would try to link the /proc entry itself.
  // An existing path is not replaced; the call then fails with EEXIST.
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(),
               AT_SYMLINK_FOLLOW) == 0)
    return true;
  err = LastError();
  return false;
}

bool File::Flush() { return ::fsync(static_cast<int>(FHandle)) == 0; }

void File::StartWriteBack() {
#ifdef SYNC_FILE_RANGE_WRITE
  ::sync_file_range(static_cast<int>(FHandle), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

bool File::Close() {
  if (FHandle < 0) return true;
  // A close can report a write that failed late, so code that cares must call Close itself; the
  // destructor drops the result. The handle is forgotten even on failure, as a second close could
  // hit a descriptor reused by another thread.
  const bool ok = ::close(static_cast<int>(FHandle)) == 0;
  FHandle = -1;
  return ok;
}

PathInfo Inspect(const std::string& path) {
  PathInfo info;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return info;
  info.Kind = S_ISREG(st.st_mode)                           ? FileKind::Regular
              : S_ISDIR(st.st_mode)                         ? FileKind::Folder
              : S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode) ? FileKind::Stream
                                                            : FileKind::Other;
  // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky:
  // 0100644 becomes 0644.
  info.Mode = st.st_mode & 07777;
  info.Owner = static_cast<long>(st.st_uid);
  info.Group = static_cast<long>(st.st_gid);
  info.Size = static_cast<std::uint64_t>(st.st_size);
  // Nanoseconds since 1970: 2 s and 5 ns become 2000000005. The Windows layer counts in another
  // unit from another start, so values compare only within one system.
  info.Modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 +
                  st.st_mtim.tv_nsec;
  return info;
}

void KeepOwnerAndMode(File& file, const PathInfo& from) {
  // The owner is changed before the mode, because a change of owner can clear the setuid and
  // setgid bits.
  const int fd = static_cast<int>(file.FHandle);
  if (::fchown(fd, static_cast<uid_t>(from.Owner),
               static_cast<gid_t>(from.Group)) != 0) {
    // Only the owner's own files can be given away; the bits still are.
  }
  ::fchmod(fd, from.Mode);
}

bool RenameOver(const std::string& from, const std::string& to, OsError& err) {
  // The new name switches in one step: whoever opens it sees the old file or the new one, not a
  // mixture. Both paths must be on the same file system, or this fails with EXDEV.
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  err = LastError();
  return false;
}

bool HardLink(const std::string& existing, const std::string& link,
              OsError& err) {
  if (::link(existing.c_str(), link.c_str()) == 0) return true;
  err = LastError();
  return false;
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

void SyncFolder(const std::string& folder) {
  // A rename or a new name lives in the folder's own data, so the folder is what must be synced
  // for the name to outlast a crash. Failure is ignored here.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string LinkTarget(const std::string& path) {
  if (!IsSymlink(path)) return path;
  // realpath resolves the whole chain of links and allocates the result, which must be freed. For
  // a dangling link it gives null, and the path comes back unchanged.
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out(real);
  std::free(real);
  return out;
}

bool IsSymlink(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself; stat, as IsSocket uses it, would describe the target, and
  // S_ISLNK could not hold.
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsSocket(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    // The names come in the order the system gives them, unsorted and without the folder in front.
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

unsigned LinkCount(const std::string& path) {
  struct stat st {};
  // For a symbolic link this counts the link's own names, not its target's. Zero means the path
  // couldn't be examined.
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return static_cast<unsigned>(st.st_nlink);
}

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

namespace {

std::string FirstLineOf(const char* path) {
  std::string line;
  if (std::FILE* f = std::fopen(path, "r")) {
    char buffer[256];
    // At most 255 characters are read, so a longer line is cut. A file that can't be opened gives
    // the same empty string as an empty line.
    if (std::fgets(buffer, sizeof buffer, f)) line = buffer;
    std::fclose(f);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  return line;
}

}  // namespace

SystemIdentity ThisSystem() {
  SystemIdentity id;
  std::string machine = FirstLineOf("/etc/machine-id");
  // The array starts zeroed and one byte is held back, so the name ends in a zero even when
  // gethostname cuts it.
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) machine += host;
  char ns[64] = {};
  // The link's text names the pid namespace. Containers may share a machine id, yet a process id
  // means something only within one namespace, so it belongs to the identity. readlink adds no
  // terminating zero, hence the explicit length.
  const ssize_t n = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
  id.System = machine + "/" + (n > 0 ? std::string(ns, size_t(n)) : "");
  // The kernel makes a new value at each boot, which tells a process id from before a restart from
  // the same number after it.
  id.Boot = FirstLineOf("/proc/sys/kernel/random/boot_id");
  return id;
}

bool ProcessEnded(unsigned long pid) {
  const pid_t p = static_cast<pid_t>(pid);
  // The conversion back catches numbers that don't fit pid_t. Zero and negative values must not
  // reach kill, where they mean process groups.
  if (p <= 0 || static_cast<unsigned long>(p) != pid) return false;
  // Signal 0 delivers nothing and just checks. EPERM means the process exists under another user,
  // so ESRCH alone counts as ended.
  return ::kill(p, 0) != 0 && errno == ESRCH;
}

bool IsRegularFile(const std::string& path) {
  return Inspect(path).Kind == FileKind::Regular;
}

std::string CurrentFolder() {
  std::string cwd(4096, '\0');
  while (!::getcwd(cwd.data(), cwd.size())) {
    // ERANGE means the buffer was too small, and it doubles: 4096, 8192 and so on. Another error,
    // such as a folder that has been removed, gives an empty string.
    if (errno != ERANGE) return {};
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(std::strlen(cwd.c_str()));
  return cwd;
}

bool IsSeparator(char c) { return c == '/'; }
char Separator() { return '/'; }
std::string PathKey(std::string_view absolutePath) {
  return std::string(absolutePath);
}
std::size_t RootLength(std::string_view path) {
  return !path.empty() && path.front() == '/' ? 1 : 0;
}

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Whole small pages: the huge pages a buffer spans are huge, and the part
// of one at its end is mapped in small pages as far as it is used, so that
// a buffer a little over a huge page doesn't hold two.
std::size_t Span(std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  // 5000 bytes become 8192, and 4096 stay 4096. AllocatePages and FreePages must round alike, or
  // the unmapping would miss part of the buffer.
  return (bytes + kPage - 1) & ~(kPage - 1);
}

}  // namespace

void* AllocatePages(std::size_t bytes) {
  const std::size_t span = Span(bytes);
  // One huge page more than needed, so that the buffer can start on a huge
  // page boundary; the ends that aren't used go back at once.
  void* raw = ::mmap(nullptr, span + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  // If start lies 0x123000 past a huge page boundary, aligned is 0xDD000 further on. That much is
  // given back in front and 0x123000 behind, together the one extra huge page.
  const auto aligned =
      (start + kHugePage - 1) & ~(std::uintptr_t(kHugePage) - 1);
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::size_t tail = (start + span + kHugePage) - (aligned + span);
  if (tail) ::munmap(reinterpret_cast<void*>(aligned + span), tail);
  ::madvise(reinterpret_cast<void*>(aligned), span, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

// bytes must be the size that AllocatePages was given: the trimmed mapping begins at p and is one
// span long.
void FreePages(void* p, std::size_t bytes) { ::munmap(p, Span(bytes)); }

std::array<char32_t, 256> CodePageTable(int codePage) {
  std::array<char32_t, 256> table{};
  const std::string name = "CP" + std::to_string(codePage);
  iconv_t cd = iconv_open("UTF-32LE", name.c_str());
  for (int b = 0; b < 256; ++b) {
    // ASCII and the replacement character are set first, so a code page iconv doesn't know still
    // gives a usable table.
    table[b] = b < 128 ? char32_t(b) : U'\uFFFD';
    if (cd == reinterpret_cast<iconv_t>(-1)) continue;
    char in = static_cast<char>(b);
    unsigned char out[4];
    char* pin = &in;
    char* pout = reinterpret_cast<char*>(out);
    size_t nin = 1, nout = sizeof out;
    // Success needs four bytes written, one whole character; a lead byte that yields nothing keeps
    // the default. In CP1252 byte 0x80 gives AC 20 00 00, which the shifts join to U+20AC whatever
    // the machine's byte order.
    if (iconv(cd, &pin, &nin, &pout, &nout) != static_cast<size_t>(-1) &&
        nout == 0)
      table[b] = char32_t(out[0]) | char32_t(out[1]) << 8 |
                 char32_t(out[2]) << 16 | char32_t(out[3]) << 24;
    // A byte that failed or was incomplete may leave state in the converter; this resets it so the
    // next byte starts afresh.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return table;
}

// With the signal ignored, a write beyond the size limit fails with EFBIG, which ReasonOf tells as
// TooLarge, instead of ending the process.
void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

std::string UserMessagesLocale() {
  // The order is the one POSIX gives for messages: LC_ALL wins over LC_MESSAGES, and that over
  // LANG. A variable set to nothing counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return {};
}

namespace {

// A signal handler may write just a few kinds of object, and this is one of them. Zero means no
// stop; otherwise it holds the latest signal's number.
volatile std::sig_atomic_t gStopCame = 0;
void NoteStop(int signal) { gStopCame = signal; }
constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};

}  // namespace

struct HeldStop::State {
  struct sigaction Before[std::size(kStops)];
  bool Held[std::size(kStops)] = {};
};

HeldStop::HeldStop() : FState(new State) {
  // The flag is shared by the whole process, so a second HeldStop made while one lives would wipe
  // out a stop already noted.
  gStopCame = 0;
  for (std::size_t i = 0; i < std::size(kStops); ++i) {
    struct sigaction now {};
    if (::sigaction(kStops[i], nullptr, &FState->Before[i]) != 0) continue;
    // A stop the program was told to ignore stays ignored.
    if (FState->Before[i].sa_handler == SIG_IGN) continue;
    now.sa_handler = NoteStop;
    sigemptyset(&now.sa_mask);
    // SA_RESTART lets system calls that can resume go on after the handler returns, so held work
    // isn't broken off by EINTR.
    now.sa_flags = SA_RESTART;
    FState->Held[i] = ::sigaction(kStops[i], &now, nullptr) == 0;
  }
}

HeldStop::~HeldStop() {
  for (std::size_t i = 0; i < std::size(kStops); ++i)
    if (FState->Held[i]) ::sigaction(kStops[i], &FState->Before[i], nullptr);
  delete FState;
  // The old handlers are back and the state is freed by now, because raise may not return: with
  // the default action the process ends here, as the signal would have done. After Forget nothing
  // is raised.
  if (const int came = gStopCame) {
    gStopCame = 0;
    ::raise(came);
  }
}

bool HeldStop::Came() const { return gStopCame != 0; }
void HeldStop::Forget() { gStopCame = 0; }

std::string StandardInputPath() { return "/dev/stdin"; }

std::string InstallerRecordedFolder() { return {}; }
bool InstallsByRecord() { return false; }

std::string UserSettingsFolder() {
  // A relative value is passed over, and HOME is used instead: /home/u gives /home/u/.config.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    return xdg;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.config";
  return {};
}

bool MakeFolders(const std::string& folder) {
  // Starting at 1 skips a leading slash. For "/a/b" the parts are "/a" at 2 and "/a/b" at 4, the
  // end of the string.
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at < folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  // EEXIST also comes when a plain file has the name, so the final check makes sure that a folder
  // stands there. An empty path fails here too.
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void PrepareStandardStreams() {}

void PrepareHeap() {
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  constexpr int kPad = 64 << 20;
  // Through volatile pointers: the compiler may drop an allocation that
  // is freed unused, and these are made for their effect on the heap.
  void* volatile block = std::malloc(1);
  // The settings hold for a heap that exists already.
  std::free(block);
  // Blocks up to 32 MB come from the heap too (bigger buffers are mapped
  // apart, see AllocatePages); the heap grows by the pad and gives back
  // only what lies beyond twice that.
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // Every thread takes from this one heap: a thread's own arena would be
  // fresh memory, touched anew, for the few strings a run's threads make.
  ::mallopt(M_ARENA_MAX, 1);
  ::mallopt(M_TOP_PAD, kPad);
  ::mallopt(M_TRIM_THRESHOLD, 2 * kPad);
  void* const start = ::sbrk(0);
  block = std::malloc(1 << 20);  // the heap grows by the pad now
  std::free(block);
  // Only whole huge pages can be advised, so the start is rounded up and the end down. A heap from
  // 0x1234000 to 0x5334000 gives 0x1400000 to 0x5200000.
  const std::uintptr_t from =
      (reinterpret_cast<std::uintptr_t>(start) + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t to =
      reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(kHuge - 1);
  if (start == reinterpret_cast<void*>(-1) || to <= from) return;
  ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  // The heap's first huge page is only partly its own and stays small:
  // it is taken up for good (untouched, so it costs no memory), and the
  // allocations that follow come from whole huge pages.
  block = std::malloc(16);
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
  std::free(block);
  // Static, so the filler stays reachable and a second call doesn't take another one.
  static void* head = nullptr;
  // The filler is made only if the heap's next free block lies before the first whole huge page,
  // with room enough to be worth filling.
  if (at < from && from - at > 64 && !head)
    head = std::malloc(static_cast<size_t>(from - at - 32));
#endif
}

}  // namespace korvane::sys
