// korvane-cli renumber: a list of pairs that numbers designators in reading
// order across the board.
#include <cstdio>
#include <cstdlib>

#include "BoardReader.h"
#include "Command.h"
#include "Comps.h"
#include "Cp1251.h"
#include "Error.h"
#include "FileIO.h"
#include "LineList.h"
#include "Messages.h"
#include "Renumber.h"
#include "ReplFile.h"
#include "Text.h"

using namespace korvane;

namespace cli {
namespace {

unsigned long long Count(const Args& args, const char* option,
                         unsigned long long fallback) {
  if (!args.Has(option)) return fallback;
  const std::string v = args.Value(option);
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
  if (v.empty() || *end || v[0] == '-' || v[0] == '+')
    throw UsageError{std::string(option) + " takes a whole number"};
  return n;
}

TRenumberOptions Options(const Args& args) {
  TRenumberOptions o;
  if (args.Has("--grid")) {
    const auto grid = ParseMillimetres(args.Value("--grid"));
    if (!grid)
      throw UsageError{"--grid takes a positive number of millimetres"};
    o.GridPm = *grid;
  }
  o.Start = Count(args, "--start", 1);
  if (args.Has("--bottom-start"))
    o.BottomStart = Count(args, "--bottom-start", 1);
  const std::string by = args.Value("--by", "rows");
  if (by == "columns")
    o.By = TOrderBy::Columns;
  else if (by != "rows")
    throw UsageError{"--by takes rows or columns"};
  const std::string from = args.Value("--from", "top-left");
  if (from == "top-right")
    o.From = TCorner::TopRight;
  else if (from == "bottom-left")
    o.From = TCorner::BottomLeft;
  else if (from == "bottom-right")
    o.From = TCorner::BottomRight;
  else if (from != "top-left")
    throw UsageError{
        "--from takes top-left, top-right, bottom-left or "
        "bottom-right"};
  o.MirrorBottom = args.Has("--mirror-bottom");
  if (args.Has("--only")) {
    const std::string list = args.Value("--only");
    for (size_t at = 0; at <= list.size();) {
      size_t comma = list.find(',', at);
      if (comma == std::string::npos) comma = list.size();
      const auto prefix = Utf8ToCp1251(list.substr(at, comma - at));
      if (!prefix || prefix->empty())
        throw UsageError{"--only takes prefixes separated by commas"};
      o.Only.push_back(*prefix);
      at = comma + 1;
    }
  }
  return o;
}

// An existing file is replaced only with --yes.
void MayWrite(const Args& args, const std::string& path) {
  if (FileExists(path) && !args.Has("--yes"))
    throw Error(Format(msg::FileExistsUseYes, {ExpandFileName(path)}));
}

int RunRenumber(const std::vector<std::string>& words) {
  const Args args(words, {{"-o", true},
                          {"--yes", false},
                          {"--grid", true},
                          {"--start", true},
                          {"--by", true},
                          {"--from", true},
                          {"--bottom-start", true},
                          {"--mirror-bottom", false},
                          {"--only", true},
                          {"--plot", true}});
  if (args.Positional().size() != 1)
    throw UsageError{"renumber takes one board"};
  const TRenumberOptions options = Options(args);
  const std::string& board = CheckedSource(args.Positional()[0]);
  const TBytes text = ReadFileBytes(board);
  const std::string_view view(text.data(), text.size());
  std::vector<std::string> comps;
  {
    TCompList list;
    LoadCompsFromText(JoinedText(view), TReplList(), list);
    for (int i = 0; i < list.Count(); ++i)
      comps.push_back(list.Items(i).Refdes);
  }
  const TBoardPlacements placements = ReadPlacements(view);
  const TRenumberResult result = Renumber(comps, placements, options);
  const std::vector<TReplPair> pairs = result.Pairs();

  if (args.Has("-o")) MayWrite(args, args.Value("-o"));
  if (args.Has("--plot")) MayWrite(args, args.Value("--plot"));
  if (args.Has("-o")) {
    TReplList repls;
    for (const auto& p : pairs)
      repls.Add(std::make_unique<TRepl>(p.Old, p.New));
    SaveReplList(args.Value("-o"), repls);
  } else {
    std::string out;
    for (const auto& p : pairs)
      out += EscapeField(Cp1251ToUtf8(p.Old)) + "=" +
             EscapeField(Cp1251ToUtf8(p.New)) + "\n";
    WriteOut(out);
  }
  if (args.Has("--plot"))
    WriteFileAtomic(args.Value("--plot"), RenumberSvg(result, placements));

  std::string summary;
  for (const auto& [prefix, items] : result.ByPrefix) {
    size_t changed = 0;
    for (const auto& r : items) changed += r.Old != r.New;
    summary += EscapeField(Cp1251ToUtf8(prefix)) + ": " +
               std::to_string(changed) + " of " + std::to_string(items.size()) +
               " renumbered\n";
  }
  for (const auto& l : result.LeftAlone)
    summary += "left alone: " + EscapeField(Cp1251ToUtf8(l.Refdes)) + " (" +
               l.Why + ")\n";
  std::fputs(summary.c_str(), stderr);
  return 0;
}

}  // namespace

const Command kRenumberCommand = {
    "renumber", "number designators by their place on the board",
    "korvane-cli renumber BOARD [-o LIST] [--yes] [--grid MM] [--start N]\n"
    "                     [--by rows|columns] [--from CORNER]\n"
    "                     [--bottom-start N] [--mirror-bottom]\n"
    "                     [--only PREFIXES] [--plot FILE.svg]",
    "Numbers the designators of each prefix (R12: R and 12) in reading order\n"
    "across the board, from its placement, and gives the pairs old=new that\n"
    "do it: printed (UTF-8, escaped as list escapes), or written to LIST as\n"
    "a list file for the window or rename --repl. On stderr, a summary.\n"
    "\n"
    "Top side first, then bottom; rows from the top (a row is the Y\n"
    "coordinate on a grid of MM, 2.54 by default), left to right within a\n"
    "row. A component placed twice or not at all, or whose designator\n"
    "another component shares, keeps its designator and its number.\n"
    "\n"
    "  --start N          first number (1)\n"
    "  --by columns       columns from the left, top to bottom in each\n"
    "  --from CORNER      top-left, top-right, bottom-left or bottom-right\n"
    "  --bottom-start N   number the bottom side from N\n"
    "  --mirror-bottom    order the bottom side as seen from below\n"
    "  --only R,C         renumber these prefixes only\n"
    "  --plot FILE.svg    a picture of the new order\n"
    "  --yes              replace an existing LIST or picture\n",
    RunRenumber};

}  // namespace cli
