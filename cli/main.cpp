// korvane-cli: the renaming core from the command line.
//
//   korvane-cli list BOARD [--repl LIST]
//   korvane-cli rename BOARD [--repl LIST] [-o RESULT] [--suffix S]
//                      [--keep-path] [--yes]
//
// Errors print the message as the window would show it, on stderr, with
// exit status 1; usage errors exit with 2.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BoardReader.h"
#include "Comps.h"
#include "Cp1251.h"
#include "Error.h"
#include "Messages.h"
#include "Rename.h"
#include "ReplFile.h"
#include "Settings.h"
#include "Text.h"

using namespace korvane;

namespace {

const char kUsage[] =
    "Usage:\n"
    "  korvane-cli list BOARD [--repl LIST]\n"
    "  korvane-cli rename BOARD [--repl LIST] [-o RESULT] [--suffix S]\n"
    "                     [--keep-path] [--yes]\n"
    "  korvane-cli --help\n"
    "\n"
    "list    prints the components of BOARD's netlist, one a line:\n"
    "        designator TAB type name TAB mark (1 when LIST has a pair for\n"
    "        the designator, else 0), in UTF-8.\n"
    "rename  writes a copy of BOARD with the designators of LIST renamed.\n"
    "        The copy is RESULT, or BOARD's name with the suffix S (\"_1\")\n"
    "        before its extension. --keep-path keeps the folder in the\n"
    "        board's header line; --yes replaces an existing result.\n";

struct UsageError {};

struct Args {
  std::string command, board, repl, output, suffix = msg::DefaultDstSuffix;
  bool haveRepl = false, haveOutput = false, keepPath = false, yes = false;
};

Args Parse(int argc, char** argv) {
  Args a;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string s = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw UsageError{};
      return argv[++i];
    };
    if (s == "--repl") {
      a.repl = value();
      a.haveRepl = true;
    } else if (s == "-o") {
      a.output = value();
      a.haveOutput = true;
    } else if (s == "--suffix") {
      a.suffix = value();
    } else if (s == "--keep-path") {
      a.keepPath = true;
    } else if (s == "--yes") {
      a.yes = true;
    } else if (s.size() > 1 && s[0] == '-') {
      throw UsageError{};
    } else {
      positional.push_back(s);
    }
  }
  if (positional.size() != 2) throw UsageError{};
  a.command = positional[0];
  a.board = positional[1];
  const bool list = a.command == "list", rename = a.command == "rename";
  if (!list && !rename) throw UsageError{};
  if (list && (a.haveOutput || a.keepPath || a.yes ||
               a.suffix != msg::DefaultDstSuffix))
    throw UsageError{};
  return a;
}

// Messages may hold CR LF line breaks; a terminal wants LF.
std::string ForTerminal(const std::string& text) {
  return ReplaceAll(text, "\r\n", "\n");
}

std::string CheckedBoard(const std::string& board) {
  const std::string path = ExpandFileName(board);
  if (!IsAsciiPcb(path)) throw Error(Format(msg::NotAsciiPcb, {path}));
  return path;
}

void LoadPairs(const Args& a, TReplList& repls) {
  if (!a.haveRepl) return;
  TCompList none;
  LoadReplList(a.repl, repls, none);
}

int List(const Args& a) {
  const std::string board = CheckedBoard(a.board);
  TReplList repls;
  LoadPairs(a, repls);
  TCompList comps;
  LoadComps(board, repls, comps);
  std::string out;
  for (int i = 0; i < comps.Count(); ++i) {
    const TComp& c = comps.Items(i);
    out += Cp1251ToUtf8(c.Refdes);
    out += '\t';
    out += Cp1251ToUtf8(c.TypeName);
    out += c.InRepl ? "\t1\n" : "\t0\n";
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() ||
      std::fflush(stdout) != 0)
    throw Error(msg::StreamWriteError);
  return 0;
}

int Rename(const Args& a) {
  const std::string board = CheckedBoard(a.board);
  TReplList repls;
  LoadPairs(a, repls);
  std::string dst = a.haveOutput ? ExpandFileName(a.output)
                                 : MakeDstFileName(board, a.suffix);
  const std::string dstName(NamePart(dst));
  RenameHooks hooks;
  hooks.AskOverwrite = [&](const std::string&) { return a.yes; };
  hooks.Completed = [](const std::string& notice) {
    std::printf("%s\n", ForTerminal(notice).c_str());
  };
  RunRename(board, dst, dstName, repls, !a.keepPath, hooks);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 ||
                    std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  try {
    Args a = Parse(argc, argv);
    return a.command == "list" ? List(a) : Rename(a);
  } catch (const UsageError&) {
    std::fputs(kUsage, stderr);
    return 2;
  } catch (const Error& e) {
    std::fprintf(stderr, "%s\n", ForTerminal(DisplayText(e.what())).c_str());
    return 1;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s\n", DisplayText(msg::OutOfMemory).c_str());
    return 1;
  }
}
