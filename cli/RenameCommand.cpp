// korvane-cli rename: writes the renamed copy of a board, or of a board and
// its schematic together.
#include "Command.h"
#include "Comps.h"
#include "Messages.h"
#include "Rename.h"
#include "Settings.h"

using namespace korvane;

namespace cli {
namespace {

int RunRenameCommand(const std::vector<std::string>& words) {
  const Args args(words, {{"--repl", true},
                          {"-o", true},
                          {"--suffix", true},
                          {"--keep-path", false},
                          {"--designators-only", false},
                          {"--yes", false}});
  const auto& files = args.Positional();
  if (files.empty()) throw UsageError{"rename needs a file"};
  if (args.Has("-o") && files.size() != 1)
    throw UsageError{"-o names the result of one file only"};
  std::vector<TRenameJob> jobs;
  for (const std::string& file : files) {
    // Paths are used as given: folding ".." before the system resolves a
    // link would name another file.
    jobs.push_back(
        {CheckedSource(file),
         args.Has("-o")
             ? args.Value("-o")
             : MakeDstFileName(file,
                               args.Value("--suffix", msg::DefaultDstSuffix))});
  }
  TReplList repls;
  LoadPairs(args, repls);
  RenameHooks hooks;
  const bool yes = args.Has("--yes");
  hooks.AskOverwrite = [yes](const std::string&) { return yes; };
  hooks.Completed = [](const std::string& notice) {
    WriteOut(ForTerminal(notice) + "\n");
  };
  RunRenameFiles(jobs, repls, !args.Has("--keep-path"),
                 args.Has("--designators-only") ? TRenameMode::DesignatorsOnly
                                                : TRenameMode::AllQuotedTexts,
                 hooks);
  return 0;
}

}  // namespace

const Command kRenameCommand = {
    "rename", "write renamed copies of boards and schematics",
    "korvane-cli rename FILE... [--repl LIST] [-o RESULT] [--suffix S]\n"
    "                   [--keep-path] [--designators-only] [--yes]",
    "Writes a copy of each FILE (a board or a schematic) with the\n"
    "designators of LIST renamed. The copy is RESULT (one FILE only), or\n"
    "FILE's name with the suffix S (\"_1\") before its extension.\n"
    "\n"
    "  --keep-path          keep the folder in the header line\n"
    "  --designators-only   rename designators only, not the pins, nets,\n"
    "                       styles and names that share their spelling\n"
    "                       (see korvane-cli check)\n"
    "  --yes                replace existing results\n"
    "\n"
    "Several files are renamed together: every source is read and every\n"
    "result written aside first; only when all are complete do they replace\n"
    "their targets, so a failure leaves every target as it was.\n",
    RunRenameCommand};

}  // namespace cli
