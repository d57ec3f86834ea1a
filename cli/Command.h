// The commands of korvane-cli and what they share: the usage error, the
// reading of boards and lists, and output that fails loudly.
//
// Each command is a class in a file of its own. It declares its arguments
// and options on a CLI::App, which parses the command line into the
// command's members and writes its help, and then runs.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Comps.h"
#include "design/Design.h"
#include "run/Rename.h"
#include "text/Bytes.h"
#include "texts/Say.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace korvane {
class TReplList;
}

namespace cli {

// The command line speaks from the shared catalogues.
using namespace korvane::texts;

// A mistake in the command line found after parsing (two options that
// can't go together); the program says what and ends with status 2.
class UsageError : public std::exception {
 public:
  explicit UsageError(std::string what) : FWhat(std::move(what)) {}
  const char* what() const noexcept override { return FWhat.c_str(); }

 private:
  std::string FWhat;
};

// Status for "ran, and found something the user must look at".
inline constexpr int kFlagged = 3;

class Command {
 public:
  virtual ~Command() = default;
  virtual const char* Name() const = 0;
  // One line, for the list of commands.
  virtual std::string Summary() const = 0;
  // Arguments and options, bound to the command's members; the text after
  // the options in its help.
  virtual void Declare(CLI::App& app) = 0;
  // The exit statuses, for the end of its help.
  virtual T ExitStatus() const { return T::HelpExitStatusPlain; }
  // Runs with the parsed command line; the exit status.
  virtual int Run() = 0;
};

// One command line (the words after the program's name), run as the
// program runs it: its output on the standard streams, its exit status
// returned. Errors are said on stderr, never thrown.
int RunProgram(const std::vector<std::string>& words);
// What a stopped run left beside a file this program writes is said as it
// is found.
void SayLeftovers();

// The commands, in the order the help lists them.
std::vector<std::unique_ptr<Command>> MakeCommands();
std::unique_ptr<Command> MakeListCommand();
std::unique_ptr<Command> MakeCheckCommand();
std::unique_ptr<Command> MakeRenameCommand();
std::unique_ptr<Command> MakeRenumberCommand();
std::unique_ptr<Command> MakeCompareCommand();
std::unique_ptr<Command> MakeSyncCommand();

// Declarations every command words alike.
CLI::Option* AddListOption(CLI::App& app, std::string& list);
void AddYesFlag(CLI::App& app, bool& yes, const std::string& what);

// --places KINDS and --designators-only, which exclude each other.
struct PlacesOptions {
  void Declare(CLI::App& app, const std::string& placesHelp);
  // The run they name; nothing when neither is given. An empty or unknown
  // kind is a usage error.
  std::optional<korvane::TRenameMode> Mode() const;

  std::string Places;
  bool DesignatorsOnly = false, WithLettering = false;
  CLI::Option* PlacesOption = nullptr;
};

// --allow KINDS (and --allow-duplicates, its older spelling): the consents
// given ahead, as the run's TConsent.
struct AllowOptions {
  void Declare(CLI::App& app);
  // An unknown kind is a usage error.
  unsigned Allowed() const;

  std::string Kinds;
  bool Duplicates = false;
  CLI::Option* KindsOption = nullptr;
};

// Shared steps.

// A board or schematic named "-" is standard input, as a list is: the path
// that reads it, shown as "standard input" in every message. A usage error
// where the system has no such path, or where the list is standard input
// too.
void StandardInputAsBoard(std::string& file, const std::string& list);

// Prints "korvane-cli: FILE: warning: TEXT" on stderr; FILE may be
// "LIST:LINE", or empty where no file is concerned.
void Warn(const std::string& file, const std::string& text);

// The items of an option's comma-separated list, blanks around each
// trimmed; an empty item is a usage error naming `option`.
std::vector<std::string> ListItems(const std::string& list, const char* option);

// A board or schematic read whole (ReadBoard), with a warning on stderr
// when it ends inside an open block and may be cut short.
korvane::TBytes ReadSource(const std::string& path,
                           const korvane::TReplList& repls,
                           korvane::TCompList& comps);

// The pairs of the list file `list` ("-": standard input), when it is given;
// warns of the lines that hold no pair, and of a list that holds none. The
// list as the user named it ("standard input" for "-"), and the line of
// each pair.
struct TLoadedList {
  std::string Shown;
  std::vector<size_t> PairLines;
};
TLoadedList LoadPairs(const std::string& list, korvane::TReplList& repls);

// The run's refusal of a list with pairs it can't write (`refusal`: those
// with an empty side, or those that would break the file), said pair by
// pair, "korvane-cli: LIST:LINE: ...", then that nothing is written.
void SayRefusedPairs(const TLoadedList& list, const korvane::TReplList& repls,
                     korvane::MsgId refusal);

// The parts and nets of a board or schematic, read once in blocks, with a
// warning on stderr when it ends inside an open block.
korvane::TDesign ReadDesignOf(const std::string& path);

// Writes `text` to stderr in one write, so that a console never gets half
// of a letter (Windows' consoles join no UTF-8 split between two writes).
void SayErr(const std::string& text);

// Writes to standard output; raises "Stream write error" with the system's
// reason, naming standard output, when it can't.
void WriteOut(const std::string& text);
// The same after the run's files are written: a report that can't be
// written is said on stderr and changes nothing of what was done (the
// program's status stays that of the run).
void ReportOut(const std::string& text);

// `word` as the user's shell reads it back as one argument: as it is when
// nothing in it is special to the shell, else quoted (single quotes on
// POSIX, double quotes on Windows, where names can't hold them).
std::string ShellWord(const std::string& word);

// Columns a UTF-8 text takes in a terminal (one a character).
size_t Columns(const std::string& utf8);

// `words` after `line`, a blank before each, folded before a word that
// would pass `width` columns; every further line starts with `indent`.
// Ends with LF.
std::string FoldWords(std::string line, const std::vector<std::string>& words,
                      const std::string& indent, size_t width = 80);

// Messages hold CR LF line breaks; a terminal wants LF.
std::string ForTerminal(const std::string& text);

}  // namespace cli
