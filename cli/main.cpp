// korvane-cli: the renaming core from the command line.
//
// Errors print the message as the window would show it, on stderr, with
// exit status 1; usage errors print the usage and exit with 2.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "Command.h"
#include "Error.h"
#include "Messages.h"
#include "Platform.h"
#include "Version.h"

using namespace korvane;

namespace {

std::string Usage(const cli::Command* only) {
  std::string text = "Usage:\n";
  for (const auto& c : cli::Commands()) {
    if (only && &c != only) continue;
    text += "  ";
    text += c.synopsis;
    text += "\n";
  }
  if (!only) {
    text +=
        "  korvane-cli COMMAND --help\n"
        "  korvane-cli --version\n\n"
        "Commands:\n";
    for (const auto& c : cli::Commands())
      text += "  " + std::string(c.name) +
              std::string(10 - std::min<size_t>(9, std::strlen(c.name)), ' ') +
              c.summary + "\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  sys::IgnoreFileSizeSignal();
  sys::PrepareStandardStreams();
  std::vector<std::string> words = sys::Arguments(argc, argv);
  if (words.empty() || words[0] == "--help" || words[0] == "-h") {
    std::fputs(Usage(nullptr).c_str(), words.empty() ? stderr : stdout);
    return words.empty() ? 2 : 0;
  }
  if (words[0] == "--version") {
    std::printf("korvane-cli %s\n", kVersion);
    return 0;
  }
  const cli::Command* command = nullptr;
  for (const auto& c : cli::Commands())
    if (words[0] == c.name) command = &c;
  if (!command) {
    std::fprintf(stderr, "korvane-cli: unknown command \"%s\"\n%s",
                 words[0].c_str(), Usage(nullptr).c_str());
    return 2;
  }
  words.erase(words.begin());
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::printf("%s\n%s", Usage(command).c_str(), command->help);
    return 0;
  }
  try {
    return command->run(words);
  } catch (const cli::UsageError& e) {
    std::fprintf(stderr, "korvane-cli %s: %s\n%s", command->name,
                 e.what.c_str(), Usage(command).c_str());
    return 2;
  } catch (const Error& e) {
    std::fprintf(stderr, "%s\n",
                 cli::ForTerminal(DisplayText(e.what())).c_str());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", DisplayText(msg::OutOfMemory).c_str());
    return 1;
  }
}
