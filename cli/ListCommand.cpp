// korvane-cli list: the components of a board's netlist, one a line.
#include "BoardReader.h"
#include "Command.h"
#include "Comps.h"
#include "Cp1251.h"

using namespace korvane;

namespace cli {
namespace {

int RunList(const std::vector<std::string>& words) {
  const Args args(words, {{"--repl", true}});
  if (args.Positional().size() != 1) throw UsageError{"list takes one board"};
  const std::string& board = CheckedSource(args.Positional()[0]);
  TReplList repls;
  LoadPairs(args, repls);
  TCompList comps;
  LoadComps(board, repls, comps);
  std::string out;
  for (int i = 0; i < comps.Count(); ++i) {
    const TComp& c = comps.Items(i);
    out += EscapeField(Cp1251ToUtf8(c.Refdes));
    out += '\t';
    out += EscapeField(Cp1251ToUtf8(c.TypeName));
    out += c.InRepl ? "\t1\n" : "\t0\n";
  }
  WriteOut(out);
  return 0;
}

}  // namespace

const Command kListCommand = {
    "list", "print the components of a board",
    "korvane-cli list BOARD [--repl LIST]",
    "Prints the components of BOARD's netlist in board order, one a line:\n"
    "designator TAB type name TAB mark (1 when LIST has a pair for the\n"
    "designator, else 0), in UTF-8. Inside fields, backslash, TAB, CR and\n"
    "LF are written as \\\\, \\t, \\r and \\n.\n",
    RunList};

}  // namespace cli
