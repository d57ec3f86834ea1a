/*
 * Asks the system about the current folder and about paths through direct POSIX calls; a failed
 * getcwd, stat or lstat becomes an empty or false result.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "Platform.h"

namespace korvane::sys {

std::string CurrentFolder() {
  std::string cwd(4096, '\0');
  while (!::getcwd(cwd.data(), cwd.size())) {
    // Only ERANGE means the buffer was too small; retrying after another error could loop without
    // end.
    if (errno != ERANGE) return {};
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(std::strlen(cwd.c_str()));
  return cwd;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSymlink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace korvane::sys
