// Runs korvane-cli as a separate program, as other programs use it: its
// exit status and what it wrote, with limits a test may set.
#pragma once

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <windows.h>
#endif

#include <csignal>
#include <string>
#include <vector>

#include "TestUtil.h"

namespace clitest {

using testutil::TempDir;

struct Result {
  int rc;
  std::string out, err;
};

struct Limits {
  bool asNobody = false;
  long fileSizeLimit = 0;      // bytes; 0 for none
  long killAfterWrites = 0;    // the program's Nth write ends it; 0 for none
  long killAtRename = 0;       // so does its Nth rename, before it is made
  long interruptAtRename = 0;  // its Nth rename is interrupted (SIGINT)
  std::string input = {};      // standard input
  bool fullOutput = false;     // standard output a full device (POSIX)
  // The locale variables the program is given, every other one unset
  // (POSIX; under Windows the language is wine's, as the script starts it).
  std::vector<std::pair<std::string, std::string>> locale = {{"LANG", "C"}};
};

#ifdef _WIN32
inline std::wstring Wide(const std::string& utf8) {
  return testutil::Native(utf8).wstring();
}

// One argument as the C runtime's command-line parser reads it back.
inline std::wstring Quoted(const std::wstring& arg) {
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

inline Result Cli(std::vector<std::string> args, const std::string& cwd = "",
                  Limits limits = {}) {
  TempDir io;
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  auto file = [&](const std::string& name) {
    return ::CreateFileW(Wide(io / name).c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE out = file("out"), err = file("err");
  testutil::WriteAll(io / "in", limits.input);
  HANDLE in =
      ::CreateFileW(Wide(io / "in").c_str(), GENERIC_READ, FILE_SHARE_READ,
                    &inherit, OPEN_EXISTING, 0, nullptr);
  std::wstring line = Quoted(Wide(KORVANE_CLI));
  for (const auto& a : args) line += L" " + Quoted(Wide(a));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi{};
  const std::wstring dir = cwd.empty() ? std::wstring() : Wide(cwd);
  DWORD code = 127;
  if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       dir.empty() ? nullptr : dir.c_str(), &si, &pi)) {
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(pi.hThread);
  }
  ::CloseHandle(out);
  ::CloseHandle(err);
  ::CloseHandle(in);
  return {static_cast<int>(code), testutil::ReadAll(io / "out"),
          testutil::ReadAll(io / "err")};
}
#else
inline Result Cli(std::vector<std::string> args, const std::string& cwd = "",
                  Limits limits = {}) {
  TempDir io;
  const std::string out = io / "out", err = io / "err", in = io / "in";
  testutil::WriteAll(in, limits.input);
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int n = ::open(in.c_str(), O_RDONLY);
    if (limits.fullOutput) o = ::open("/dev/full", O_WRONLY);
    ::dup2(o, 1);
    ::dup2(e, 2);
    ::dup2(n, 0);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
    // Opened before privileges go, so that the folders above the program
    // need not be open to the ordinary user.
    int exe = ::open(KORVANE_CLI, O_RDONLY);
    if (limits.fileSizeLimit) {
      // The signal's default would end the program; it must keep itself
      // alive and report the failed write.
      std::signal(SIGXFSZ, SIG_DFL);
      rlimit lim{static_cast<rlim_t>(limits.fileSizeLimit),
                 static_cast<rlim_t>(limits.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) ::_exit(125);
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "KORVANE_LANG"})
      ::unsetenv(name);
    for (const auto& [name, value] : limits.locale)
      ::setenv(name.c_str(), value.c_str(), 1);
    if (limits.killAfterWrites || limits.killAtRename ||
        limits.interruptAtRename) {
      // The programs users run have no such switch: the test preloads it.
      ::setenv("LD_PRELOAD", KORVANE_KILL_AFTER_WRITES, 1);
      ::setenv("KORVANE_TEST_KILL_AFTER_WRITES",
               std::to_string(limits.killAfterWrites).c_str(), 1);
      ::setenv("KORVANE_TEST_KILL_AT_RENAME",
               std::to_string(limits.killAtRename).c_str(), 1);
      ::setenv("KORVANE_TEST_SIGNAL_AT_RENAME",
               std::to_string(limits.interruptAtRename).c_str(), 1);
      // A sanitized program wants its runtime first; the shim needs none.
      ::setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 1);
    }
    if (limits.asNobody &&
        (::setgroups(0, nullptr) != 0 || ::setgid(testutil::kNobody) != 0 ||
         ::setuid(testutil::kNobody) != 0))
      ::_exit(124);
    std::vector<char*> argv{const_cast<char*>(KORVANE_CLI)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::fexecve(exe, argv.data(), environ);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testutil::ReadAll(out),
          testutil::ReadAll(err)};
}
#endif

}  // namespace clitest
