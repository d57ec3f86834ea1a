#include "Command.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "Error.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "files/ReplFile.h"
#include "text/Cp1251.h"
#include "text/Text.h"

using namespace korvane;

namespace cli {

std::vector<std::unique_ptr<Command>> MakeCommands() {
  std::vector<std::unique_ptr<Command>> all;
  all.push_back(MakeListCommand());
  all.push_back(MakeCheckCommand());
  all.push_back(MakeRenameCommand());
  all.push_back(MakeRenumberCommand());
  return all;
}

void AddListOption(CLI::App& app, std::string& list) {
  app.add_option("--repl", list,
                 "the list file of pairs; - reads it from\n"
                 "standard input")
      ->type_name("LIST");
}

void AddYesFlag(CLI::App& app, bool& yes, const char* what) {
  app.add_flag("--yes", yes, what);
}

std::vector<std::string> ListItems(const std::string& list,
                                   const char* option) {
  std::vector<std::string> items;
  for (size_t at = 0; at <= list.size();) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    const std::string item(Trim(std::string_view(list).substr(at, comma - at)));
    if (item.empty())
      throw UsageError(std::string(option) +
                       " takes items separated by commas, none empty");
    items.push_back(item);
    at = comma + 1;
  }
  return items;
}

const std::string& CheckedSource(const std::string& path) {
  {
    // The system's reason for a file that can't be read comes first: a
    // missing file is not "not a board".
    sys::File file;
    OpenForReading(path, file);
  }
  if (!IsAsciiPcb(path))
    throw Error(Format(msg::NotAsciiPcb, {ExpandFileName(path)}));
  return path;
}

void LoadPairs(const std::string& list, TReplList& repls) {
  if (list.empty()) return;
  TCompList none;
  if (list != "-") {
    LoadReplList(list, repls, none);
    return;
  }
  std::string text;
  char buffer[65536];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
    text.append(buffer, got);
  if (std::ferror(stdin)) throw Error(msg::StreamReadError, "standard input");
  LoadReplText(text, repls, none);
}

std::string EscapeField(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string ShownDesignator(const std::string& cp1251) {
  return EscapeField(Cp1251ToUtf8(cp1251));
}

void WriteOut(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fflush(stdout) != 0)
    throw Error(msg::StreamWriteError, "standard output");
}

std::string ForTerminal(const std::string& text) {
  return ReplaceAll(text, "\r\n", "\n");
}

}  // namespace cli
