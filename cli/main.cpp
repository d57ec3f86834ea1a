// korvane-cli: the renaming core from the command line.
//
// Exit status: 0 done, 1 an error or a refusal (its message on stderr), 2
// a mistake in the command line, 3 a run that needs the user's consent or
// has nothing to do (check: that rename would). It speaks the user's
// language: Russian where the locale for messages is Russian, else English.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "Command.h"
#include "Error.h"
#include "Version.h"
#include "platform/Platform.h"
#include "texts/Say.h"

using namespace korvane;
using cli::Language;
using cli::Say;
using cli::T;

namespace {

// CLI11's help, with a usage line that shows every option the way this
// program's users read synopses, folded to the terminal's width.
class Formatter : public CLI::Formatter {
 public:
  Formatter() {
    column_width(24);
    label("Positionals", Say(T::LabelPositionals));
    label("Options", Say(T::LabelOptions));
    label("REQUIRED", Say(T::LabelRequired));
    label("Excludes", Say(T::LabelExcludes));
    label("Needs", Say(T::LabelNeeds));
  }

  std::string make_usage(const CLI::App* app, std::string name) const override {
    return Fold(Say(T::UsageHead) + ": " + name, Words(app));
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
        head, words,
        std::string(std::min<size_t>(cli::Columns(head) + 1, 30), ' '));
  }
};

void Setup(CLI::App& app, cli::Command& command) {
  app.formatter(std::make_shared<Formatter>());
  app.option_defaults()->group(Say(T::LabelOptions));
  // "/board.pcb" is a path on every system, never an option.
  app.allow_windows_style_options(false);
  app.set_help_flag("-h,--help", Say(T::HelpFlag));
  // Words the parser doesn't know are ours to name (UnexpectedWord).
  app.allow_extras();
  command.Declare(app);
  // An option given twice is refused after parsing, in our own words.
  for (CLI::Option* o : app.get_options())
    if (!o->get_positional())
      o->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// The first option with a value given more than once, or empty: two
// values are ambiguous, while a flag given twice (an alias that holds
// --yes, and --yes again) means what it means once.
std::string Repeated(const CLI::App& app) {
  for (const CLI::Option* o : app.get_options())
    if (!o->get_positional() && o->get_items_expected_max() != 0 &&
        o->count() > 1)
      return o->get_name();
  return {};
}

// The first word before "--" that looks like an option and is none: most
// often a file whose name begins with "-".
std::string DashWord(const CLI::App& app) {
  for (const std::string& word : app.remaining()) {
    if (word == "--") break;
    if (word.size() > 1 && word[0] == '-') return word;
  }
  return {};
}

// The usage error for a word that is no option: it names the word and
// shows the command line that takes it as a file.
std::string DashMistake(const cli::Command& c,
                        const std::vector<std::string>& words,
                        const std::string& dash) {
  std::string fixed = "korvane-cli " + std::string(c.Name());
  std::string files;
  for (size_t i = 1; i < words.size(); ++i)
    (words[i] == dash ? files : fixed) += " " + cli::ShellWord(words[i]);
  return Say(T::UsageDashFile, {dash, fixed + " --" + files});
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
  return Say(T::UsageHead) + ":\n" + usage +
         "  korvane-cli COMMAND --help\n"
         "  korvane-cli --version\n\n" +
         Say(T::CommandsHead) + ":\n" + list;
}

// The first word of the command line that no argument or option took.
std::string UnexpectedWord(const CLI::App& app) {
  // The parser keeps the "--" that ends the options among them.
  for (const std::string& word : app.remaining())
    if (word != "--")
      return Say(word.size() > 1 && word[0] == '-' ? T::UsageUnknownOption
                                                   : T::UsageExtraArgument,
                 {word});
  return {};
}

// What the parser refused, in our words: the error's kind, and the
// arguments and options as the parser left them.
std::string ParseMistake(const CLI::ParseError& e, const CLI::App& app,
                         const cli::Command& command,
                         const std::vector<std::string>& words) {
  if (dynamic_cast<const CLI::RequiredError*>(&e)) {
    // "FILE is needed" where the file was taken for an option says nothing
    // of what went wrong.
    if (const std::string dash = DashWord(app); !dash.empty())
      return DashMistake(command, words, dash);
    for (const CLI::Option* o : app.get_options())
      if (o->get_required() && o->count() == 0)
        return Say(T::UsageMissing, {o->get_name()});
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
    for (const CLI::Option* o : app.get_options())
      for (const CLI::Option* other : o->get_excludes())
        if (o->count() && other->count())
          return Say(T::UsageExcludes, {o->get_name(), other->get_name()});
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    // An option that takes a value, last or before another option.
    for (size_t i = 1; i < words.size(); ++i) {
      const bool bare = i + 1 == words.size() ||
                        (words[i + 1].size() > 1 && words[i + 1][0] == '-');
      if (!bare) continue;
      for (const CLI::Option* o : app.get_options())
        if (!o->get_positional() && o->get_type_size() != 0 &&
            o->check_name(words[i]))
          return Say(T::UsageNeedsValue, {o->get_name()});
    }
  }
  // The parser's own words are English.
  if (Language() == TLanguage::English)
    return Say(T::UsageUnreadable) + ": " + e.what();
  return Say(T::UsageUnreadable);
}

int Fail(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  return 1;
}

int RunCommand(const std::vector<std::string>& words) {
  std::unique_ptr<cli::Command> command;
  for (auto& c : cli::MakeCommands())
    if (words[0] == c->Name()) command = std::move(c);
  if (!command) {
    std::fputs(("korvane-cli: " + Say(T::UnknownCommand, {words[0]}) + "\n" +
                ProgramUsage())
                   .c_str(),
               stderr);
    return 2;
  }
  // --version, as --help, means itself wherever it stands among the
  // options.
  for (size_t i = 1; i < words.size() && words[i] != "--"; ++i)
    if (words[i] == "--version") {
      cli::WriteOut(std::string("korvane-cli ") + kVersion + "\n");
      return 0;
    }
  CLI::App app(command->Summary(), Name(*command));
  Setup(app, *command);
  auto usageError = [&](const std::string& what) {
    std::fputs((Name(*command) + ": " + what + "\n" +
                Formatter().make_usage(&app, Name(*command)) +
                Say(T::SeeHelp, {Name(*command)}) + "\n")
                   .c_str(),
               stderr);
    return 2;
  };
  try {
    // CLI11 takes the arguments last first.
    app.parse(std::vector<std::string>(words.rbegin(), words.rend() - 1));
  } catch (const CLI::CallForHelp&) {
    cli::WriteOut(app.help());
    return 0;
  } catch (const CLI::ParseError& e) {
    return usageError(ParseMistake(e, app, *command, words));
  }
  if (const std::string dash = DashWord(app); !dash.empty())
    return usageError(DashMistake(*command, words, dash));
  if (const std::string unexpected = UnexpectedWord(app); !unexpected.empty())
    return usageError(unexpected);
  if (const std::string option = Repeated(app); !option.empty())
    return usageError(Say(T::OptionTwice, {option}));
  try {
    return command->Run();
  } catch (const cli::UsageError& e) {
    return usageError(e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  sys::PrepareHeap();
  sys::IgnoreFileSizeSignal();
  sys::PrepareStandardStreams();
  cli::SetLanguage(LanguageOfLocale(sys::UserMessagesLocale()));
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
    return RunCommand(words);
  } catch (const Error& e) {
    return Fail("korvane-cli: " + cli::ForTerminal(cli::ErrorLine(e)) + "\n");
  } catch (const std::bad_alloc&) {
    return Fail("korvane-cli: " + Say(TMessage{MsgId::OutOfMemory, {}}) + "\n");
  } catch (const std::exception& e) {
    // A failure the core doesn't word (a thread that can't start): the
    // library's own text, rather than an abort.
    return Fail("korvane-cli: " + std::string(e.what()) + "\n");
  }
}
