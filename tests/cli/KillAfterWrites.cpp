// Preloaded into korvane-cli by the crash test (LD_PRELOAD), never built
// into the programs: KORVANE_TEST_KILL_AFTER_WRITES=N ends the process with
// SIGKILL right after its Nth write to a file (standard streams aside), as
// a crash or a power cut would end it; KORVANE_TEST_KILL_AT_RENAME=N ends
// it right before its Nth rename, where a run puts its files in place;
// KORVANE_TEST_SIGNAL_AT_RENAME=N interrupts it there (SIGINT).
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  using TWrite = ssize_t (*)(int, const void*, size_t);
  static const TWrite real =
      reinterpret_cast<TWrite>(::dlsym(RTLD_NEXT, "write"));
  static const long limit = [] {
    const char* v = std::getenv("KORVANE_TEST_KILL_AFTER_WRITES");
    return v ? std::atol(v) : 0L;
  }();
  const ssize_t written = real(fd, data, size);
  if (limit && fd > 2) {
    static long writes = 0;
    if (++writes >= limit) ::kill(::getpid(), SIGKILL);
  }
  return written;
}

extern "C" int rename(const char* from, const char* to) {
  using TRename = int (*)(const char*, const char*);
  static const TRename real =
      reinterpret_cast<TRename>(::dlsym(RTLD_NEXT, "rename"));
  static const long limit = [] {
    const char* v = std::getenv("KORVANE_TEST_KILL_AT_RENAME");
    return v ? std::atol(v) : 0L;
  }();
  // KORVANE_TEST_SIGNAL_AT_RENAME=N sends SIGINT instead, once, as Ctrl+C
  // would, and lets the rename go on.
  static const long interrupt = [] {
    const char* v = std::getenv("KORVANE_TEST_SIGNAL_AT_RENAME");
    return v ? std::atol(v) : 0L;
  }();
  static long renames = 0;
  ++renames;
  if (limit && renames >= limit) ::kill(::getpid(), SIGKILL);
  if (interrupt && renames == interrupt) ::kill(::getpid(), SIGINT);
  return real(from, to);
}
