#include "FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>

#include "Error.h"
#include "Messages.h"
#include "Text.h"

namespace korvane {

std::string OsDescription(int err) {
  std::string text = std::strerror(err);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' ||
                           text.back() == '\n' || text.back() == '.'))
    text.pop_back();
  return text;
}

std::string CannotOpenMessage(const std::string& path, int err) {
  return Format(msg::CannotOpenFile,
                {ExpandFileName(path), OsDescription(err)});
}

std::string CannotCreateMessage(const std::string& path, int err) {
  return Format(msg::CannotCreateFile,
                {ExpandFileName(path), OsDescription(err)});
}

namespace {

// Closes a descriptor on every path out of a scope.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

TBytes ReadFileBytes(const std::string& path) {
  // O_NONBLOCK keeps a FIFO from hanging the open; it is of no effect on a
  // regular file.
  Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (f.fd < 0) throw Error(CannotOpenMessage(path, errno));
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) throw Error(CannotOpenMessage(path, errno));
  if (S_ISDIR(st.st_mode)) throw Error(CannotOpenMessage(path, EISDIR));
  if (!S_ISREG(st.st_mode)) throw Error(CannotOpenMessage(path, ENODEV));
  TBytes data;
  try {
    // One byte more than the file holds, so that its end shows without the
    // buffer having to grow.
    data.resize(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
      if (got == data.size()) data.resize(data.size() * 2);
      ssize_t n = ::read(f.fd, data.data() + got, data.size() - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        throw Error(msg::StreamReadError);
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    data.resize(got);
  } catch (const std::bad_alloc&) {
    throw Error(msg::OutOfMemory);
  } catch (const std::length_error&) {
    throw Error(msg::OutOfMemory);
  }
  return data;
}

ssize_t ByteSink::Write(int fd, const char* data, size_t size) {
  return ::write(fd, data, size);
}

namespace {

std::string TempNameIn(const std::string& folder) {
  static std::mt19937_64 rng{std::random_device{}()};
  static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = folder + ".korvane-";
  for (int i = 0; i < 8; ++i) name += digits[rng() % 36];
  return name + ".tmp";
}

// Where the bytes must end up: a symbolic link is followed, so the file it
// names is replaced and the link stays.
std::string ResolveTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string out(real);
      std::free(real);
      return out;
    }
  }
  return path;
}

}  // namespace

void WriteFileAtomic(const std::string& path, std::string_view data,
                     ByteSink* sink) {
  WriteFileAtomic(path, std::vector<std::string_view>{data}, sink);
}

void WriteFileAtomic(const std::string& path,
                     const std::vector<std::string_view>& parts,
                     ByteSink* sink) {
  TPendingFile pending(path, parts, sink);
  pending.Commit();
}

TPendingFile::TPendingFile(const std::string& path,
                           const std::vector<std::string_view>& parts,
                           ByteSink* sink)
    : FPath(path), FTarget(ResolveTarget(path)) {
  ByteSink plain;
  if (!sink) sink = &plain;

  // The target must be a file we may write, just as if it were opened for
  // writing; probing it changes nothing.
  struct stat st {};
  const bool exists = ::stat(FTarget.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) throw Error(CannotCreateMessage(path, EISDIR));
    Fd probe(
        ::open(FTarget.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (probe.fd < 0) throw Error(CannotCreateMessage(path, errno));
    if (!S_ISREG(st.st_mode)) throw Error(CannotCreateMessage(path, ENODEV));
  } else if (!path.empty() && path.back() == '/') {
    throw Error(CannotCreateMessage(path, EISDIR));
  }

  const std::string folder(FolderPart(FTarget));
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    FTemp = TempNameIn(folder);
    fd = ::open(FTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    FTemp.clear();
    throw Error(CannotCreateMessage(path, errno));
  }

  bool ok = true;
  if (exists) {
    // Keep the target's owner (where we may) and permission bits.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) { /* not ours to keep */
    }
    ::fchmod(fd, st.st_mode & 07777);
  }
  for (std::string_view data : parts) {
    size_t done = 0;
    while (ok && done < data.size()) {
      size_t chunk = std::min<size_t>(data.size() - done, size_t(1) << 24);
      ssize_t n = sink->Write(fd, data.data() + done, chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        ok = false;
      else
        done += static_cast<size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    Discard();
    throw Error(msg::StreamWriteError);
  }
}

TPendingFile::~TPendingFile() { Discard(); }

void TPendingFile::Discard() {
  if (!FTemp.empty()) ::unlink(FTemp.c_str());
  FTemp.clear();
}

void TPendingFile::Commit() {
  if (::rename(FTemp.c_str(), FTarget.c_str()) != 0) {
    const int err = errno;
    Discard();
    throw Error(CannotCreateMessage(FPath, err));
  }
  FTemp.clear();
  // Make the new name itself durable.
  const std::string folder(FolderPart(FTarget));
  Fd dir(::open(folder.empty() ? "." : folder.c_str(),
                O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace korvane
