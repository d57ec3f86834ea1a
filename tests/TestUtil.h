// Helpers shared by the test programs: temporary folders, whole-file reads
// and writes, the real boards of the corpus, and running a step in a child
// process without root's privileges.
#pragma once

#include <dirent.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testutil {

inline std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void WriteAll(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

inline std::vector<std::string> ListFolder(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
  }
  return names;
}

inline void RemoveTree(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    ::chmod(path.c_str(), 0700);
    for (const auto& n : ListFolder(path)) RemoveTree(path + "/" + n);
    ::rmdir(path.c_str());
  } else {
    ::unlink(path.c_str());
  }
}

// A fresh folder, removed with everything in it at the end of the scope.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/korvane-test-XXXXXX";
    FPath = ::mkdtemp(tmpl);
    ::chmod(FPath.c_str(), 0755);
  }
  ~TempDir() { RemoveTree(FPath); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return FPath; }
  std::string operator/(const std::string& name) const {
    return FPath + "/" + name;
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

// The corpus' boards (and, with `withSchematics`, its schematics).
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
  return out;
}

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

}  // namespace testutil
