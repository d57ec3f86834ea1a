// The commands of korvane-cli and what they share: a small argument parser,
// the usage error, and output that fails loudly.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace korvane {
class TReplList;
}

namespace cli {

// A mistake in the command line; the program prints the command's usage
// and ends with status 2.
struct UsageError {
  std::string what;
};

// Status for "ran, and found something the user must look at".
inline constexpr int kFlagged = 3;

struct OptionSpec {
  const char* name;  // "--repl", "-o"
  bool takesValue;
};

// The command line of one command: its plain arguments and its options.
// An option given twice keeps its last value.
class Args {
 public:
  Args(const std::vector<std::string>& words,
       const std::vector<OptionSpec>& options);

  const std::vector<std::string>& Positional() const { return FPositional; }
  bool Has(const std::string& option) const;
  std::string Value(const std::string& option,
                    const std::string& fallback = {}) const;

 private:
  std::vector<std::string> FPositional;
  std::map<std::string, std::string> FValues;
};

struct Command {
  const char* name;
  const char* summary;   // one line, for the list of commands
  const char* synopsis;  // the usage lines, without "Usage:"
  const char* help;      // what it does, for --help
  int (*run)(const std::vector<std::string>& words);
};

const std::vector<Command>& Commands();

// Each command lives in a file of its own.
extern const Command kListCommand;
extern const Command kRenameCommand;
extern const Command kCheckCommand;
extern const Command kRenumberCommand;

// Shared steps.

// `path` unchanged, after checking that it is a P-CAD ASCII file; raises
// "Файл ... не ASCII PCB." (with the path made absolute) otherwise.
const std::string& CheckedSource(const std::string& path);

// The pairs of the list file named by --repl, when it is given.
void LoadPairs(const Args& args, korvane::TReplList& repls);

// Inside a field of a line-per-record output: backslash, TAB, CR and LF as
// \\, \t, \r and \n, so that every record stays on one line.
std::string EscapeField(const std::string& utf8);

// Writes to standard output; raises "Stream write error" when it can't.
void WriteOut(const std::string& text);

// Messages hold CR LF line breaks; a terminal wants LF.
std::string ForTerminal(const std::string& text);

}  // namespace cli
