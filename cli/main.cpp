// korvane-cli: the renaming core from the command line.
//
// Exit status: 0 done, 1 an error (its message on stderr, as the window
// would show it), 2 a mistake in the command line, 3 a check that flagged
// something.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "Command.h"
#include "Error.h"
#include "Messages.h"
#include "Version.h"
#include "platform/Platform.h"

using namespace korvane;

namespace {

// CLI11's help, with a usage line that shows every option the way this
// program's users read synopses, folded to the terminal's width.
class Formatter : public CLI::Formatter {
 public:
  Formatter() { column_width(24); }

  std::string make_usage(const CLI::App* app, std::string name) const override {
    return Fold("Usage: " + name, Words(app));
  }

  // A positional's line shows its name, and "..." when it takes several.
  std::string make_option_opts(const CLI::Option* o) const override {
    if (!o->get_positional()) return CLI::Formatter::make_option_opts(o);
    return o->get_items_expected_max() > 1 ? "..." : "";
  }

  static std::vector<std::string> Words(const CLI::App* app) {
    std::vector<std::string> words;
    for (const CLI::Option* o : app->get_options()) {
      if (o == app->get_help_ptr()) continue;
      if (o->get_positional()) {
        std::string w = o->get_name();
        if (o->get_items_expected_max() > 1) w += "...";
        words.push_back(o->get_required() ? w : "[" + w + "]");
      }
    }
    for (const CLI::Option* o : app->get_options()) {
      if (o == app->get_help_ptr() || o->get_positional()) continue;
      std::string w = o->get_name();
      if (o->get_type_size() != 0 && !o->get_type_name().empty())
        w += " " + o->get_type_name();
      words.push_back(o->get_required() ? w : "[" + w + "]");
    }
    return words;
  }

  static std::string Fold(const std::string& head,
                          const std::vector<std::string>& words) {
    return cli::FoldWords(
        head, words, std::string(std::min<size_t>(head.size() + 1, 30), ' '));
  }
};

void Setup(CLI::App& app, cli::Command& command) {
  app.formatter(std::make_shared<Formatter>());
  // "/board.pcb" is a path on every system, never an option.
  app.allow_windows_style_options(false);
  app.set_help_flag("-h,--help", "this help");
  command.Declare(app);
  // An option given twice is refused after parsing, in our own words.
  for (CLI::Option* o : app.get_options())
    if (!o->get_positional())
      o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The first option of the command line given more than once, or empty.
std::string Repeated(const CLI::App& app) {
  for (const CLI::Option* o : app.get_options())
    if (!o->get_positional() && o->count() > 1) return o->get_name();
  return {};
}

std::string Name(const cli::Command& c) {
  return std::string("korvane-cli ") + c.Name();
}

std::string ProgramUsage() {
  std::string usage, list;
  for (const auto& c : cli::MakeCommands()) {
    CLI::App app(c->Summary(), Name(*c));
    Setup(app, *c);
    usage += Formatter::Fold("  " + Name(*c), Formatter::Words(&app));
    list += "  " + std::string(c->Name()) +
            std::string(10 - std::string(c->Name()).size(), ' ') +
            c->Summary() + "\n";
  }
  return "Usage:\n" + usage +
         "  korvane-cli COMMAND --help\n"
         "  korvane-cli --version\n\nCommands:\n" +
         list;
}

int Fail(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  sys::IgnoreFileSizeSignal();
  sys::PrepareStandardStreams();
  try {
    const std::vector<std::string> words = sys::Arguments(argc, argv);
    if (words.empty()) {
      std::fputs(ProgramUsage().c_str(), stderr);
      return 2;
    }
    if (words[0] == "--help" || words[0] == "-h") {
      cli::WriteOut(ProgramUsage());
      return 0;
    }
    if (words[0] == "--version") {
      cli::WriteOut(std::string("korvane-cli ") + kVersion + "\n");
      return 0;
    }
    std::unique_ptr<cli::Command> command;
    for (auto& c : cli::MakeCommands())
      if (words[0] == c->Name()) command = std::move(c);
    if (!command) {
      std::fprintf(stderr, "korvane-cli: unknown command \"%s\"\n%s",
                   words[0].c_str(), ProgramUsage().c_str());
      return 2;
    }
    CLI::App app(command->Summary(), Name(*command));
    Setup(app, *command);
    auto usageError = [&](const std::string& what) {
      std::fprintf(stderr, "%s: %s\n%sSee \"%s --help\".\n",
                   Name(*command).c_str(), what.c_str(),
                   Formatter().make_usage(&app, Name(*command)).c_str(),
                   Name(*command).c_str());
      return 2;
    };
    try {
      // CLI11 takes the arguments last first.
      app.parse(std::vector<std::string>(words.rbegin(), words.rend() - 1));
    } catch (const CLI::CallForHelp&) {
      cli::WriteOut(app.help());
      return 0;
    } catch (const CLI::ParseError& e) {
      return usageError(e.what());
    }
    if (const std::string option = Repeated(app); !option.empty())
      return usageError(option + " is given more than once; give it once");
    try {
      return command->Run();
    } catch (const cli::UsageError& e) {
      return usageError(e.what());
    }
  } catch (const Error& e) {
    std::string text = cli::ForTerminal(DisplayText(e.what()));
    if (!e.File().empty()) text = "korvane-cli: " + e.File() + ": " + text;
    return Fail(text + "\n");
  } catch (const std::bad_alloc&) {
    return Fail(DisplayText(msg::OutOfMemory) + "\n");
  } catch (const std::exception& e) {
    // A failure the core doesn't word (a thread that can't start): the
    // library's own text, rather than an abort.
    return Fail("korvane-cli: " + std::string(e.what()) + "\n");
  }
}
