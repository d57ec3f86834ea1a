// korvane-cli rename: writes the renamed copy of a board.
#include <cstdio>

#include "Command.h"
#include "Comps.h"
#include "Messages.h"
#include "Rename.h"
#include "Settings.h"
#include "Text.h"

using namespace korvane;

namespace cli {
namespace {

int RunRenameCommand(const std::vector<std::string>& words) {
  const Args args(words, {{"--repl", true},
                          {"-o", true},
                          {"--suffix", true},
                          {"--keep-path", false},
                          {"--yes", false}});
  if (args.Positional().size() != 1) throw UsageError{"rename takes one board"};
  const std::string& board = CheckedSource(args.Positional()[0]);
  TReplList repls;
  LoadPairs(args, repls);
  // Paths are used as given: folding ".." before the system resolves a
  // link would name another file.
  std::string dst =
      args.Has("-o")
          ? args.Value("-o")
          : MakeDstFileName(board,
                            args.Value("--suffix", msg::DefaultDstSuffix));
  const std::string dstName(NamePart(dst));
  RenameHooks hooks;
  const bool yes = args.Has("--yes");
  hooks.AskOverwrite = [yes](const std::string&) { return yes; };
  hooks.Completed = [](const std::string& notice) {
    WriteOut(ForTerminal(notice) + "\n");
  };
  RunRename(board, dst, dstName, repls, !args.Has("--keep-path"), hooks);
  return 0;
}

}  // namespace

const Command kRenameCommand = {
    "rename",
    "korvane-cli rename BOARD [--repl LIST] [-o RESULT] [--suffix S]\n"
    "                   [--keep-path] [--yes]",
    "Writes a copy of BOARD with the designators of LIST renamed. The copy\n"
    "is RESULT, or BOARD's name with the suffix S (\"_1\") before its\n"
    "extension. --keep-path keeps the folder in the board's header line;\n"
    "--yes replaces an existing result.\n",
    RunRenameCommand};

}  // namespace cli
