/*
 * Holds the groundwork the commands stand on: shared options, the reading of boards and
 * replacement lists, and output on the standard streams. Option groups are bound in Declare and
 * read after parsing, when Mode and Allowed turn their words into a run or consent bits, or throw
 * UsageError. A board named "-" becomes the path of standard input, while a list named "-" is read
 * from stdin by LoadPairs, so only one of them may use it. Warnings go to stderr through SayErr.
 * Results go through WriteOut, which throws when the stream fails; ReportOut turns that error into
 * a message.
 */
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
#include "board/Designator.h"
#include "board/Places.h"
#include "board/ReplFile.h"
#include "files/FileIO.h"
#include "files/Paths.h"
#include "run/Check.h"
#include "run/Judgement.h"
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
  all.push_back(MakeCompareCommand());
  all.push_back(MakeSyncCommand());
  return all;
}

CLI::Option* AddListOption(CLI::App& app, std::string& list) {
  return app.add_option("--repl", list, Say(T::HelpRepl))->type_name("LIST");
}

void AddYesFlag(CLI::App& app, bool& yes, const std::string& what) {
  app.add_flag("--yes", yes, what);
}

std::vector<std::string> ListItems(const std::string& list,
                                   const char* option) {
  std::vector<std::string> items;
  // The bound is <= so that the piece after a trailing comma is looked at too: "a," gives "a" and
  // then an empty item, which throws. An empty list fails the same way.
  for (size_t at = 0; at <= list.size();) {
    size_t comma = list.find(',', at);
    if (comma == std::string::npos) comma = list.size();
    const std::string item(Trim(std::string_view(list).substr(at, comma - at)));
    if (item.empty()) throw UsageError(Say(T::UsageEmptyItem, {option}));
    items.push_back(item);
    at = comma + 1;
  }
  return items;
}

TBytes ReadSource(const std::string& path, const TReplList& repls,
                  TCompList& comps) {
  TBytes text = ReadBoard(path, repls, comps);
  // A line of 0 means the text isn't cut short; otherwise the text is still returned and only a
  // warning is given.
  if (const size_t line =
          CutShortLine(std::string_view(text.data(), text.size())))
    Warn(path, Say(T::CutShortRead, {std::to_string(line)}));
  return text;
}

TDesign ReadDesignOf(const std::string& path) {
  CheckSource(path, TSourceGate::Blocks);
  // The list of pairs is empty because only the design that the check builds on its way is wanted.
  // If it built none, the caller gets an empty design.
  const TFileCheck check = CheckFile(path, {});
  if (check.CutShortAt)
    Warn(path, Say(T::CutShortRead, {std::to_string(check.CutShortAt)}));
  return check.Design ? *check.Design : TDesign();
}

void StandardInputAsBoard(std::string& file, const std::string& list) {
  if (file != "-") return;
  // Standard input can be read only once, so a board and a list can't both come from it.
  if (list == "-") throw UsageError(Say(T::UsageStdinTwice));
  const std::string in = sys::StandardInputPath();
  if (in.empty()) throw UsageError(Say(T::UsageNoStdinBoard));
  // `file` loses the typed "-" on the next line, so the path is first recorded together with what
  // the user typed.
  RememberTyped("-", in);
  file = in;
}

void Warn(const std::string& file, const std::string& text) {
  SayErr(("korvane-cli: " + (file.empty() ? "" : file + ": ") +
          Say(T::Warning, {text}) + "\n"));
}

TLoadedList LoadPairs(const std::string& list, TReplList& repls) {
  // No list given is no error: `repls` stays as it was and the result is empty.
  if (list.empty()) return {};
  TCompList none;
  TListReading reading;
  TLoadedList loaded{list, {}};
  if (list != "-") {
    try {
      reading = LoadReplList(list, repls, none);
    } catch (const Error& e) {
      // A list that isn't there is said as a board that isn't there is.
      if (e.Id() == MsgId::CannotOpenFile && e.Reason() == OsReason::NotFound)
        throw Error(MsgId::FileNotExists, {e.File()}, e.File());
      throw;
    }
  } else {
    loaded.Shown = Say(T::StandardInput);
    std::string text;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;)
      text.append(buffer, got);
    // fread returns 0 both at the end and on failure. Without this test a list broken off halfway
    // would be taken as complete.
    if (std::ferror(stdin))
      throw Error(MsgId::StreamReadError, {}, loaded.Shown);
    reading = LoadReplText(text, repls, none, loaded.Shown);
  }
  // Only PairLines is moved out; reading.Skipped is still needed for the warnings below.
  loaded.PairLines = std::move(reading.PairLines);
  const std::string& shown = loaded.Shown;
  // A single skipped line is named as LIST:LINE. Several share one warning that names the first
  // ten: with 13 skipped, ten numbers are shown and 3 are counted as more.
  if (reading.Skipped.size() == 1) {
    Warn(shown + ":" + std::to_string(reading.Skipped[0]),
         Say(T::ListLineSkipped));
  } else if (!reading.Skipped.empty()) {
    constexpr size_t kNamed = 10;
    std::string lines;
    for (size_t i = 0; i < reading.Skipped.size() && i < kNamed; ++i)
      lines += (i ? ", " : "") + std::to_string(reading.Skipped[i]);
    if (reading.Skipped.size() > kNamed)
      lines = Say(T::AndMore,
                  {lines, std::to_string(reading.Skipped.size() - kNamed)});
    Warn(shown, Say(T::ListLinesSkipped, {lines}));
  }
  return loaded;
}

// Goes through the pairs again and names those at fault for this refusal: empty sides for
// EmptyRepls, unsafe ones for any other. PairLines runs parallel to `repls`, and a pair without a
// recorded line shows "?".
void SayRefusedPairs(const TLoadedList& list, const TReplList& repls,
                     MsgId refusal) {
  const bool empty = refusal == MsgId::EmptyRepls;
  std::string out;
  for (int i = 0; i < repls.Count(); ++i) {
    const TRepl& r = repls.Items(i);
    if (!(RefusedSides(r) & (empty ? cfEmpty : cfUnsafe))) continue;
    const auto at = static_cast<size_t>(i);
    const std::string line =
        at < list.PairLines.size() ? std::to_string(list.PairLines[at]) : "?";
    const std::string pair = "\"" + ShownDesignator(r.OldRefdes) + "=" +
                             ShownDesignator(r.NewRefdes) + "\"";
    // The faults of both sides are joined, so a pair gets one line for each kind of fault, not for
    // each side, and two lines when it has both kinds.
    const unsigned faults =
        DesignatorFaults(r.OldRefdes) | DesignatorFaults(r.NewRefdes);
    std::vector<T> why;
    if (empty) why.push_back(T::EmptyPair);
    if (!empty && (faults & dfBreaksFile)) why.push_back(T::UnsafePair);
    if (!empty && (faults & dfEquals)) why.push_back(T::EqualsPair);
    for (const T t : why)
      out += "korvane-cli: " + list.Shown + ":" + line + ": " + Say(t, {pair}) +
             "\n";
  }
  out += "korvane-cli: " + list.Shown + ": " + Say(T::PairsRefused) + "\n";
  SayErr(out);
}

void PlacesOptions::Declare(CLI::App& app, const std::string& placesHelp) {
  // The option itself is kept because the text alone can't tell an absent --places from an empty
  // one.
  PlacesOption =
      app.add_option("--places", Places, placesHelp)->type_name("KINDS");
  CLI::Option* designators = app.add_flag("--designators-only", DesignatorsOnly,
                                          Say(T::HelpDesignatorsOnly))
                                 ->excludes(PlacesOption);
  // With the exclusion above, no two of the three options can be given together, so the order of
  // the tests in Mode settles no conflict.
  app.add_flag("--with-lettering", WithLettering, Say(T::HelpWithLettering))
      ->excludes(PlacesOption)
      ->excludes(designators);
}

std::optional<TRenameMode> PlacesOptions::Mode() const {
  if (DesignatorsOnly) return TRenameMode::DesignatorsOnly();
  if (WithLettering) return TRenameMode(PlaceBit(TPlace::Text));
  // An absent option means that no run was chosen. `--places ""` was given, so it passes on to
  // ListItems, which refuses the empty item.
  if (!PlacesOption || PlacesOption->count() == 0) return std::nullopt;
  std::string unknown;
  const auto set = PlacesNamed(ListItems(Places, "--places"), unknown);
  if (!set) throw UsageError(Say(T::UsagePlacesKind, {unknown}));
  return TRenameMode(*set);
}

void AllowOptions::Declare(CLI::App& app) {
  KindsOption =
      app.add_option("--allow", Kinds, Say(T::HelpAllow))->type_name("KINDS");
  app.add_flag("--allow-duplicates", Duplicates, Say(T::HelpAllowDuplicates));
}

unsigned AllowOptions::Allowed() const {
  // The older flag and the kinds add up: each word sets its bit on top of what is already allowed.
  unsigned allowed = Duplicates ? unsigned(ckDuplicates) : 0u;
  if (!KindsOption || KindsOption->count() == 0) return allowed;
  for (const std::string& word : ListItems(Kinds, "--allow")) {
    const std::optional<TConsent> kind = ConsentOfWord(word);
    if (!kind) throw UsageError(Say(T::UsageAllowKind, {word}));
    allowed |= *kind;
  }
  return allowed;
}

void WriteOut(const std::string& text) {
  // Cleared first, so that a number left by an earlier call isn't given as the reason for this
  // failure.
  errno = 0;
  // The stream is buffered, so an error such as a full disk may show only at the flush; both calls
  // have to succeed.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fflush(stdout) != 0) {
    const int err = errno;
    // The C runtime's own number: errno on every system.
    if (err)
      throw Error(MsgId::StreamWriteErrorWhy, {std::strerror(err)},
                  Say(T::StandardOutput));
    throw Error(MsgId::StreamWriteError, {}, Say(T::StandardOutput));
  }
}

// The results are ignored, unlike in WriteOut, so a failing stderr doesn't replace the error being
// told.
void SayErr(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

void ReportOut(const std::string& text) {
  try {
    // Only Error is caught, which is what WriteOut throws for a failed stream; other exceptions
    // pass through.
    WriteOut(text);
  } catch (const Error& e) {
    SayErr(("korvane-cli: " + ForTerminal(ErrorLine(e)) + "\n"));
  }
}

std::string ShellWord(const std::string& word) {
  // Takes an unsigned char because isalnum is undefined for negative values. Bytes from 0x80 up
  // count as plain, so names in UTF-8 letters stay unquoted.
  const auto plain = [](unsigned char c) {
    return c >= 0x80 || std::isalnum(c) || std::strchr("_@%+=:,./-", c);
  };
  // An empty word has to be quoted, or the shell would drop the argument altogether.
  if (!word.empty() && std::all_of(word.begin(), word.end(), plain))
    return word;
#ifdef _WIN32
  return "\"" + word + "\"";
#else
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds an escaped
  // one and opens it again: it's becomes 'it'\''s'.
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
  // A line of blanks alone counts as an indent: the first word follows it directly, with no blank
  // added and no fold before it.
  bool lineHasWord = line.find_first_not_of(' ') != std::string::npos;
  for (const std::string& word : words) {
    // The 1 is the blank before the word. With width 10, a line of 4 columns takes a word of 5 (4
    // + 1 + 5 = 10) but folds before one of 6. A word wider than the line is never cut; it stands
    // alone and runs over.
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
