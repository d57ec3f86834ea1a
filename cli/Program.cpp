// korvane-cli: the renaming core from the command line, a command line
// at a time (main.cpp makes the process around it).
//
// Exit status: 0 done, 1 an error or a refusal (its message on stderr), 2
// a mistake in the command line, 3 a run that needs the user's consent or
// has nothing to do (check: that rename would). It speaks the user's
// language: Russian where the locale for messages is Russian, else English.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "Error.h"
#include "Version.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "platform/Platform.h"
#include "text/Text.h"
#include "texts/Say.h"

using namespace korvane;
using korvane::texts::Language;
using korvane::texts::Say;
using korvane::texts::T;

namespace {

// CLI11's help, with a usage line that shows every option the way this
// program's users read synopses, folded to the terminal's width.
class Formatter : public CLI::Formatter {
 public:
  // What is left of 80 columns beside the option names.
  static constexpr size_t kDescriptionColumns = 80 - 26;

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

  // An option's line shows its value's name; a positional's, "..." when it
  // takes several. What an option needs or excludes follows its
  // description, in words.
  std::string make_option_opts(const CLI::Option* o) const override {
    if (o->get_positional())
      return o->get_items_expected_max() > 1 ? "..." : "";
    if (o->get_type_size() == 0 || o->get_type_name().empty()) return "";
    return " " + o->get_type_name();
  }

  std::string make_option_desc(const CLI::Option* o) const override {
    std::string desc = o->get_description();
    auto names = [](const std::set<CLI::Option*>& options) {
      std::vector<std::string> sorted;
      for (const CLI::Option* other : options)
        sorted.push_back(other->get_name());
      std::sort(sorted.begin(), sorted.end());
      std::string out;
      for (const std::string& n : sorted) out += (out.empty() ? "" : ", ") + n;
      return out;
    };
    if (!o->get_positional() && o->get_required())
      desc += " (" + Say(T::LabelRequired) + ")";
    if (!o->get_excludes().empty())
      desc +=
          " (" + Say(T::LabelExcludes) + " " + names(o->get_excludes()) + ")";
    if (!o->get_needs().empty())
      desc += " (" + Say(T::LabelNeeds) + " " + names(o->get_needs()) + ")";
    // Folded anew as one text, so that the words added stay in the column.
    std::vector<std::string> words;
    std::string word;
    for (const char c : desc + " ") {
      if (c != ' ' && c != '\n') {
        word += c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    if (words.empty()) return {};
    std::string folded = cli::FoldWords(
        words.front(), std::vector<std::string>(words.begin() + 1, words.end()),
        "", kDescriptionColumns);
    folded.pop_back();  // the fold's last LF: the help adds its own
    return folded;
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
  app.footer(app.get_footer() + "\n\n" + Say(T::HelpExitHead) + "\n" +
             Say(command.ExitStatus()));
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

// The usage error for a word that is no option: the option it most likely
// means; else, where a file of that name is there, the command line that
// takes it as a file; else only that there is no such option.
std::string DashMistake(const CLI::App& app, const cli::Command& c,
                        const std::vector<std::string>& words,
                        const std::string& dash) {
  std::vector<std::string> names;
  for (const CLI::Option* o : app.get_options()) {
    for (const std::string& l : o->get_lnames()) names.push_back("--" + l);
    for (const std::string& s : o->get_snames()) names.push_back("-" + s);
  }
  if (const std::string meant = NearestName(dash, names); !meant.empty())
    return Say(T::UsageDidYouMean, {dash, meant});
  if (sys::Inspect(dash).Kind == sys::FileKind::Missing)
    return Say(T::UsageUnknownOption, {dash});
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
         Say(T::CommandsHead) + ":\n" + list + "\n" + Say(T::HelpExitHead) +
         "\n" + Say(T::HelpExitStatus) + "\n";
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
      return DashMistake(app, command, words, dash);
    for (const CLI::Option* o : app.get_options())
      if (o->get_required() && o->count() == 0)
        return o->get_name() == "--repl"
                   ? Say(T::UsageNeedRepl)
                   : Say(T::UsageMissing, {o->get_name()});
  }
  if (dynamic_cast<const CLI::ExcludesError*>(&e)) {
    for (const CLI::Option* o : app.get_options())
      for (const CLI::Option* other : o->get_excludes())
        if (o->count() && other->count())
          return Say(T::UsageExcludes, {o->get_name(), other->get_name()});
  }
  // A value after "=": none for an option that takes one, one for a flag.
  for (size_t i = 1; i < words.size() && words[i] != "--"; ++i) {
    const size_t eq = words[i].find('=');
    if (words[i].rfind("--", 0) != 0 || eq == std::string::npos) continue;
    for (const CLI::Option* o : app.get_options()) {
      if (o->get_positional() || !o->check_name(words[i].substr(0, eq)))
        continue;
      // A flag takes none (the parser failed to read one as a yes or no).
      if (o->get_items_expected_max() == 0 || o->get_type_size() == 0) {
        if (dynamic_cast<const CLI::ConversionError*>(&e))
          return Say(T::UsageTakesNoValue, {o->get_name()});
        continue;
      }
      if (eq + 1 == words[i].size())
        return Say(T::UsageNeedsValue, {o->get_name()});
    }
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
  // The parser's own words are no one's: ours, in the user's language.
  return Say(T::UsageUnreadable);
}

// Every word that may name a file, so that messages show it as typed.
// After "--" every word is one, whatever it starts with.
void RememberPaths(const std::vector<std::string>& words) {
  bool operands = false;
  for (size_t i = 1; i < words.size(); ++i) {
    std::string word = words[i];
    if (!operands && word == "--") {
      operands = true;
      continue;
    }
    if (operands) {
    } else if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
      const size_t eq = word.find('=');
      if (eq == std::string::npos) continue;
      word = word.substr(eq + 1);
    } else if (word.size() > 1 && word[0] == '-') {
      continue;
    }
    if (word != "-") cli::RememberTyped(word, ExpandFileName(word));
  }
}

// What a stopped run left beside a file this one writes, said as found.
void SayLeftover(const TLeftover& l) {
  const T said = l.Unknown          ? T::LeftoverUnknown
                 : l.Superseded     ? T::LeftoverSuperseded
                 : l.Removed        ? T::LeftoverRemoved
                 : l.Target.empty() ? T::LeftoverKept
                                    : T::LeftoverKeptOf;
  cli::Warn(cli::AsTyped(l.Path),
            Say(said, {std::to_string(l.Process), cli::AsTyped(l.Target)}));
}

int Fail(const std::string& text) {
  cli::SayErr(text);
  return 1;
}

int RunCommand(const std::vector<std::string>& words) {
  std::unique_ptr<cli::Command> command;
  for (auto& c : cli::MakeCommands())
    if (words[0] == c->Name()) command = std::move(c);
  if (!command) {
    cli::SayErr(("korvane-cli: " + Say(T::UnknownCommand, {words[0]}) + "\n" +
                 ProgramUsage()));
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
    cli::SayErr((Name(*command) + ": " + what + "\n" +
                 Formatter().make_usage(&app, Name(*command)) +
                 Say(T::SeeHelp, {Name(*command)}) + "\n"));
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
    return usageError(DashMistake(app, *command, words, dash));
  RememberPaths(words);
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

namespace cli {

int RunProgram(const std::vector<std::string>& words) {
  try {
    if (words.empty()) {
      cli::SayErr(ProgramUsage());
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

void SayLeftovers() { SetLeftoverObserver(SayLeftover); }

}  // namespace cli
