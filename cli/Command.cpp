#include "Command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Error.h"
#include "Findings.h"
#include "Messages.h"
#include "board/BoardReader.h"
#include "board/Comps.h"
#include "board/Places.h"
#include "board/ReplFile.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "run/Check.h"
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

CLI::Option* AddListOption(CLI::App& app, std::string& list) {
  return app
      .add_option("--repl", list,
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
  CheckSource(path);
  return path;
}

TBytes ReadSource(const std::string& path, const TReplList& repls,
                  TCompList& comps) {
  TBytes text = ReadBoard(path, repls, comps);
  if (const size_t line =
          CutShortLine(std::string_view(text.data(), text.size())))
    Warn(CutShortWarning(path, line) + "; read as it is");
  return text;
}

void Warn(const std::string& text) {
  std::fputs(("warning: " + text + "\n").c_str(), stderr);
}

void LoadPairs(const std::string& list, TReplList& repls) {
  if (list.empty()) return;
  TCompList none;
  TListReading reading;
  std::string shown = list;
  if (list != "-") {
    reading = LoadReplList(list, repls, none);
  } else {
    shown = "standard input";
    std::string text;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
      text.append(buffer, got);
    if (std::ferror(stdin)) throw Error(msg::StreamReadError, shown);
    reading = LoadReplText(text, repls, none, shown);
  }
  if (!reading.Skipped.empty()) {
    constexpr size_t kNamed = 10;
    std::string lines;
    for (size_t i = 0; i < reading.Skipped.size() && i < kNamed; ++i)
      lines += (i ? ", " : "") + std::to_string(reading.Skipped[i]);
    if (reading.Skipped.size() > kNamed)
      lines +=
          " and " + std::to_string(reading.Skipped.size() - kNamed) + " more";
    Warn(shown + ": " + (reading.Skipped.size() == 1 ? "line " : "lines ") +
         lines + (reading.Skipped.size() == 1 ? " holds" : " hold") +
         " no pair OLD=NEW and " +
         (reading.Skipped.size() == 1 ? "is" : "are") + " skipped");
  }
  if (repls.Count() == 0) Warn(shown + ": the list holds no pairs");
}

void PlacesOptions::Declare(CLI::App& app, const char* placesHelp) {
  PlacesOption =
      app.add_option("--places", Places, placesHelp)->type_name("KINDS");
  CLI::Option* designators = app.add_flag("--designators-only", DesignatorsOnly,
                                          "the same as --places designators")
                                 ->excludes(PlacesOption);
  app.add_flag("--with-lettering", WithLettering,
               "the same as --places designators,texts")
      ->excludes(PlacesOption)
      ->excludes(designators);
}

std::optional<TRenameMode> PlacesOptions::Mode() const {
  if (DesignatorsOnly) return TRenameMode::DesignatorsOnly();
  if (WithLettering) return TRenameMode(PlaceBit(TPlace::Text));
  if (!PlacesOption || PlacesOption->count() == 0) return std::nullopt;
  TPlaceSet set = 0;
  for (const std::string& word : ListItems(Places, "--places")) {
    if (word == "all") {
      set = kAllPlaces;
      continue;
    }
    bool known = false;
    for (size_t p = 0; p < kPlaceCount; ++p)
      if (word == PlaceWord(TPlace(p))) {
        set |= PlaceBit(TPlace(p));
        known = true;
      }
    if (!known)
      throw UsageError(
          "--places takes designators, pins, nets, styles, "
          "names, attributes, texts, other or all, not \"" +
          word + "\"");
  }
  return TRenameMode(set);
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
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fflush(stdout) != 0) {
    const int err = errno;
    std::string message = msg::StreamWriteError;
    // The C runtime's own number: errno on every system.
    if (err) message += std::string(". ") + std::strerror(err);
    throw Error(message, "standard output");
  }
}

std::string ShellWord(const std::string& word) {
  const auto plain = [](unsigned char c) {
    return c >= 0x80 || std::isalnum(c) || std::strchr("_@%+=:,./-", c);
  };
  if (!word.empty() && std::all_of(word.begin(), word.end(), plain))
    return word;
#ifdef _WIN32
  return "\"" + word + "\"";
#else
  return "'" + ReplaceAll(word, "'", "'\\''") + "'";
#endif
}

std::string ForTerminal(const std::string& text) {
  return ReplaceAll(text, "\r\n", "\n");
}

size_t Columns(const std::string& utf8) { return Utf8Characters(utf8); }

std::string FoldWords(std::string line, const std::vector<std::string>& words,
                      const std::string& indent, size_t width) {
  std::string out;
  bool lineHasWord = line.find_first_not_of(' ') != std::string::npos;
  for (const std::string& word : words) {
    if (lineHasWord && Columns(line) + 1 + Columns(word) > width) {
      out += line + "\n";
      line = indent;
      lineHasWord = false;
    }
    line += (lineHasWord ? " " : "") + word;
    lineHasWord = true;
  }
  return out + line + "\n";
}

}  // namespace cli
