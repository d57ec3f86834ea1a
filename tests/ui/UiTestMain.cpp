// The window's tests. With --unprivileged the program first gives up root's
// privileges and runs the fault tests only, as an ordinary user; without
// it, it runs the other tests and then itself that way. On Windows there
// are no root's privileges to give up, and the fault tests are skipped.
#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <cstring>

#include "AppSetup.h"
#include "CorpusRun.h"
#include "TestUtil.h"

int RunWindowTests(int argc, char** argv);
int RunGridTests(int argc, char** argv);
int RunFlagsTests(int argc, char** argv);
int RunHabitsTests(int argc, char** argv);
int RunRenumberTests(int argc, char** argv);
int RunBigBoardTests(int argc, char** argv);
int RunConsentTests(int argc, char** argv);
int RunLanguageTests(int argc, char** argv);
int RunDesignTests(int argc, char** argv);
int RunFaultTests(int argc, char** argv);

namespace {

#ifndef _WIN32
int Unprivileged(int argc, char** argv) {
  if (::geteuid() == 0 &&
      (::setgroups(0, nullptr) != 0 || ::setgid(testutil::kNobody) != 0 ||
       ::setuid(testutil::kNobody) != 0)) {
    std::fprintf(stderr, "could not give up root's privileges\n");
    return 1;
  }
  ::setenv("HOME", "/tmp", 1);
  ::setenv("XDG_RUNTIME_DIR", "/tmp", 1);
  QApplication app(argc, argv);
  PrepareApplication();
  return RunFaultTests(argc, argv) ? 1 : 0;
}

// The fault tests in a child copy of this program.
int FaultsInChild(char** argv) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    char flag[] = "--unprivileged";
    char* args[] = {argv[0], flag, nullptr};
    ::execv("/proc/self/exe", args);
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

#endif

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
  if (argc > 1 && std::strcmp(argv[1], "--unprivileged") == 0)
    return Unprivileged(1, argv);
#endif
  // --corpus DIR: the whole task on every corpus file, its results kept in
  // DIR, for comparing the window of one system with another's.
  if (argc >= 3 && std::strcmp(argv[argc - 2], "--corpus") == 0) {
    QApplication app(argc, argv);
    PrepareApplication();
    std::string error;
    const auto files = RunCorpusThroughTheWindow(argv[argc - 1], error);
    if (files.empty()) std::fprintf(stderr, "%s\n", error.c_str());
    return files.empty() ? 1 : 0;
  }
  int failed = 0;
  {
    QApplication app(argc, argv);
    PrepareApplication();
    // KORVANE_UI_ONLY=LanguageTest runs that test object alone (the
    // captions' test at another scale, say).
    const char* only = std::getenv("KORVANE_UI_ONLY");
    if (only && std::strcmp(only, "LanguageTest") == 0)
      return RunLanguageTests(argc, argv) ? 1 : 0;
    failed += RunWindowTests(argc, argv);
    failed += RunGridTests(argc, argv);
    failed += RunFlagsTests(argc, argv);
    failed += RunHabitsTests(argc, argv);
    failed += RunRenumberTests(argc, argv);
    failed += RunBigBoardTests(argc, argv);
    failed += RunConsentTests(argc, argv);
    failed += RunLanguageTests(argc, argv);
    failed += RunDesignTests(argc, argv);
  }
#ifdef _WIN32
  std::printf(
      "SKIP   : FaultTest: it drops root's privileges and limits file sizes in "
      "a child process, which Windows has no counterpart of\n");
#else
  failed += FaultsInChild(argv);
#endif
  return failed ? 1 : 0;
}
