// Helpers shared by the test programs: temporary folders, whole-file reads
// and writes, the real boards of the corpus, and running a step in a child
// process without root's privileges (POSIX only).
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// The window's dialog seam has a method of this name.
#undef MessageBox
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/FileIO.h"

namespace testutil {

namespace fs = std::filesystem;

// Paths are UTF-8 strings, as the program's own.
inline fs::path Native(const std::string& path) { return fs::u8path(path); }

inline std::string ReadAll(const std::string& path) {
  std::ifstream f(Native(path), std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void WriteAll(const std::string& path, const std::string& data) {
  std::ofstream f(Native(path), std::ios::binary | std::ios::trunc);
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(Native(path), ec));
}

inline std::vector<std::string> ListFolder(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(Native(dir), ec), end; !ec && it != end;
       it.increment(ec))
    names.push_back(it->path().filename().u8string());
  return names;
}

// A folder with the given POSIX permission bits (ignored on Windows).
inline bool MakeDir(const std::string& path, unsigned mode = 0755) {
#ifdef _WIN32
  (void)mode;
  std::error_code ec;
  return fs::create_directory(Native(path), ec);
#else
  return ::mkdir(path.c_str(), mode) == 0;
#endif
}

inline void SetMode(const std::string& path, unsigned mode) {
#ifdef _WIN32
  // The nearest Windows has: the read-only attribute.
  std::error_code ec;
  fs::permissions(Native(path),
                  mode & 0200 ? fs::perms::owner_all : fs::perms::owner_read,
                  ec);
#else
  ::chmod(path.c_str(), mode);
#endif
}

inline void RemoveTree(const std::string& path) {
  std::error_code ec;
  const fs::path p = Native(path);
  const fs::file_status st = fs::symlink_status(p, ec);
  if (!fs::exists(st)) return;
  if (fs::is_symlink(st)) {
    // A link goes alone; what it leads to is not ours to change.
  } else if (fs::is_directory(st)) {
    SetMode(path, 0700);
    for (const auto& n : ListFolder(path)) RemoveTree(path + "/" + n);
  } else {
    SetMode(path, 0600);
  }
  fs::remove(p, ec);
}

// A fresh folder, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir() {
#ifdef _WIN32
    std::random_device rd;
    for (;;) {
      const fs::path p = fs::temp_directory_path() /
                         ("korvane-test-" + std::to_string(rd() % 1000000));
      std::error_code ec;
      if (fs::create_directory(p, ec)) {
        FPath = p.u8string();
        break;
      }
    }
#else
    char tmpl[] = "/tmp/korvane-test-XXXXXX";
    FPath = ::mkdtemp(tmpl);
    ::chmod(FPath.c_str(), 0755);
#endif
  }
  ~TempDir() { RemoveTree(FPath); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return FPath; }
  // The folder's path, the system's separator and `name`: what the program
  // itself makes of `name` relative to the folder.
  std::string operator/(const std::string& name) const {
#ifdef _WIN32
    return FPath + "\\" + name;
#else
    return FPath + "/" + name;
#endif
  }

 private:
  std::string FPath;
};

// Empty when `a` and `b` are the same bytes; else both lengths, the first
// offset where they differ and a little of each from there. Big texts are
// compared through this: a test framework's own diff of two texts of
// megabytes takes gigabytes.
inline std::string FirstDifference(std::string_view a, std::string_view b) {
  if (a == b) return {};
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  auto excerpt = [at](std::string_view s) {
    std::string out;
    for (char c : s.substr(std::min(at, s.size()), 24)) {
      if (c >= 32 && c < 127) {
        out += c;
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X",
                      static_cast<unsigned char>(c));
        out += hex;
      }
    }
    return out;
  };
  return "lengths " + std::to_string(a.size()) + " and " +
         std::to_string(b.size()) + ", first difference at offset " +
         std::to_string(at) + ": \"" + excerpt(a) + "\" vs \"" + excerpt(b) +
         "\"";
}

inline std::string CorpusDir() { return KORVANE_CORPUS_DIR; }

// The corpus' boards (and, with `withSchematics`, its schematics); none
// found is an error, not an empty loop.
inline std::vector<std::string> CorpusFiles(bool withSchematics) {
  std::vector<std::string> out;
  auto scan = [&](const std::string& dir) {
    for (const auto& n : ListFolder(dir)) {
      std::string lower = n;
      for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      auto ends = [&](const char* e) {
        std::string s(e);
        return lower.size() > s.size() &&
               lower.compare(lower.size() - s.size(), s.size(), s) == 0;
      };
      if (ends(".pcb") || (withSchematics && ends(".sch")))
        out.push_back(dir + "/" + n);
    }
  };
  scan(CorpusDir());
  if (withSchematics) scan(CorpusDir() + "/sch");
  // A loop over no files would pass having checked nothing.
  if (out.empty())
    throw std::runtime_error("no corpus files in " + CorpusDir());
  return out;
}

// Whether the tests can fork and give up root's privileges; where they
// can't (Windows), the tests that need it are skipped, each with its
// reason.
#ifdef _WIN32
inline constexpr bool kPosix = false;
// A test compiled out on Windows, reported as skipped with its reason.
#define SKIPPED_ON_WINDOWS(suite, name, why) \
  TEST(suite, name) { GTEST_SKIP() << why; }
#else
inline constexpr bool kPosix = true;

// The user that owns nothing here; root's privileges are dropped to it.
constexpr uid_t kNobody = 65534;

// Runs `step` in a child process as user and group 65534 and gives its
// exit status (the step's result), or -1 when the child died otherwise.
inline int AsNobody(const std::function<int()>& step) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
        ::setuid(kNobody) != 0)
      ::_exit(99);
    ::_exit(step());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `step` in a child process and gives its exit status.
inline int InChild(const std::function<int()>& step) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(step());
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

// Runs `step` as an ordinary user: on POSIX in a child without root's
// privileges, on Windows (no root to give up) as it is.
inline int AsOrdinaryUser(const std::function<int()>& step) {
#ifdef _WIN32
  return step();
#else
  return AsNobody(step);
#endif
}

// The program's own words for a system failure: `posix` (an errno value)
// on POSIX, `windows` (a Windows error code) on Windows.
inline std::string SystemSays(int posix, unsigned long windows) {
#ifdef _WIN32
  (void)posix;
  return korvane::OsDescription(windows);
#else
  (void)windows;
  return korvane::OsDescription(static_cast<korvane::sys::OsError>(posix));
#endif
}

}  // namespace testutil
