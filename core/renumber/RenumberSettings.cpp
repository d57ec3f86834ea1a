/*
 * Turns the renumbering settings, kept as typed text, into the TRenumberOptions that Renumber
 * takes. The small readers (OptionItems, NumberOf, ReadStart, GridOf and the two for words) report
 * unreadable text through their return values. RenumberOptionsOf builds on them and throws an
 * Error naming the option at the first text it can't use, while Readable puts a fallback text in
 * its place. Both thus judge a text by the same readers.
 */
#include "renumber/RenumberSettings.h"

#include <algorithm>

#include "Error.h"
#include "board/Placements.h"
#include "text/Cp1251.h"
#include "text/Text.h"

namespace korvane {

namespace {

// Strips spaces and tabs, no other white space; a blank text gives an empty string.
std::string Trimmed(std::string_view s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

[[noreturn]] void Refuse(MsgId id, TRenumberOption option,
                         std::vector<std::string> args = {}) {
  // The option's name goes in front, so every message has it as its first argument and the
  // caller's own after it.
  args.insert(args.begin(), RenumberOptionName(option));
  throw Error(id, std::move(args));
}

[[noreturn]] void RefuseNumber(TRenumberOption option, std::string_view text) {
  Refuse(MsgId::OptionNotNumber, option,
         {Cp1251ToUtf8(Trimmed(text)), std::to_string(kMaxRenumberNumber)});
}

}  // namespace

std::vector<std::string> OptionItems(std::string_view text) {
  std::vector<std::string> out;
  size_t from = 0;
  // Lets from reach text.size(), where substr still gives an empty piece; the next step then goes
  // one past the end and stops the loop. Empty pieces are dropped: "R, C;;D" gives R, C and D, and
  // a blank text gives no items, which in Only stands for all prefixes.
  while (from <= text.size()) {
    size_t to = text.find_first_of(",;", from);
    if (to == std::string_view::npos) to = text.size();
    std::string item = Trimmed(text.substr(from, to - from));
    if (!item.empty()) out.push_back(std::move(item));
    from = to + 1;
  }
  return out;
}

std::optional<unsigned long long> NumberOf(std::string_view text) {
  const std::string t = Trimmed(text);
  // Any 18 digits fit in unsigned long long, so std::stoull can't throw here. Unreadable text
  // becomes 0 and is refused together with a typed 0; "007" reads as 7.
  const bool digits = !t.empty() && t.size() <= 18 &&
                      t.find_first_not_of("0123456789") == std::string::npos;
  const unsigned long long n = digits ? std::stoull(t) : 0;
  if (n == 0 || n > kMaxRenumberNumber) return std::nullopt;
  return n;
}

TStartReading ReadStart(std::string_view text, TRenumberOptions& o) {
  // "5, R=100" sets Start to 5 and StartOf["R"] to 100. Reading stops at the first fault, and by
  // then `o` already holds the items before it.
  bool plain = false;
  for (const std::string& item : OptionItems(text)) {
    const size_t eq = item.find('=');
    if (eq == std::string::npos) {
      if (plain) return {TStartFault::NumberTwice, item};
      plain = true;
      const auto n = NumberOf(item);
      if (!n) return {TStartFault::NotNumber, item};
      o.Start = *n;
      continue;
    }
    const std::string prefix = Trimmed(item.substr(0, eq));
    // SplitRefdes never yields a prefix that is empty or holds a digit, so a start for one could
    // never apply.
    if (prefix.empty() || prefix.find_first_of("0123456789") != npos)
      return {TStartFault::PrefixNeeded, item};
    const auto n = NumberOf(item.substr(eq + 1));
    if (!n) return {TStartFault::NotNumber, item};
    // emplace leaves an existing entry alone and says so, which is how a repeated prefix is
    // noticed.
    if (!o.StartOf.emplace(prefix, *n).second)
      return {TStartFault::PrefixTwice, prefix};
  }
  return {};
}

std::optional<TPicometres> GridOf(std::string_view text) {
  std::string grid = Trimmed(text);
  // Takes a decimal comma as well as a point: "1,27" is read as 1.27.
  for (char& c : grid)
    if (c == ',') c = '.';
  return ParseMillimetres(grid);
}

std::optional<TOrderBy> OrderNamed(std::string_view word) {
  if (word == "rows") return TOrderBy::Rows;
  if (word == "columns") return TOrderBy::Columns;
  if (word == "number") return TOrderBy::Number;
  return std::nullopt;
}

std::optional<TCorner> CornerNamed(std::string_view word) {
  if (word == "top-left") return TCorner::TopLeft;
  if (word == "top-right") return TCorner::TopRight;
  if (word == "bottom-left") return TCorner::BottomLeft;
  if (word == "bottom-right") return TCorner::BottomRight;
  return std::nullopt;
}

TRenumberOptions RenumberOptionsOf(const TRenumberSettings& s) {
  TRenumberOptions o;
  // A word the settings file holds from elsewhere reads as the default.
  o.By = OrderNamed(s.By).value_or(TOrderBy::Rows);
  // Ordering by number uses neither the grid nor a separate bottom start, so those texts aren't
  // read then and a bad one is no reason to refuse.
  const bool byPlace = o.By != TOrderBy::Number;
  if (byPlace) {
    const auto pm = GridOf(s.Grid);
    if (!pm)
      Refuse(MsgId::OptionNotLength, TRenumberOption::Grid,
             {Cp1251ToUtf8(s.Grid)});
    o.GridPm = *pm;
  }
  o.From = CornerNamed(s.From).value_or(TCorner::TopLeft);
  if (byPlace && s.BottomOwn) {
    const auto n = NumberOf(s.BottomStart);
    if (!n) RefuseNumber(TRenumberOption::BottomStart, s.BottomStart);
    o.BottomStart = *n;
  }
  o.MirrorBottom = s.MirrorBottom;
  const TStartReading start = ReadStart(s.Start, o);
  const std::string item = Cp1251ToUtf8(start.Item);
  switch (start.Fault) {
    case TStartFault::None:
      break;
    case TStartFault::NotNumber: {
      // The number of "R=x" is after its "=", of a plain item the item.
      const size_t eq = start.Item.find('=');
      RefuseNumber(TRenumberOption::Start, eq == std::string::npos
                                               ? start.Item
                                               : start.Item.substr(eq + 1));
    }
    case TStartFault::NumberTwice:
      // Refuse doesn't return, so these cases need no break.
      Refuse(MsgId::OptionNumberTwice, TRenumberOption::Start);
    case TStartFault::PrefixNeeded:
      Refuse(MsgId::OptionPrefixNeeded, TRenumberOption::Start, {item});
    case TStartFault::PrefixTwice:
      Refuse(MsgId::OptionPrefixTwice, TRenumberOption::Start, {item});
  }
  o.Only = OptionItems(s.Only);
  o.Skip = OptionItems(s.Skip);
  return o;
}

const char* RenumberOptionName(TRenumberOption option) {
  switch (option) {
    case TRenumberOption::Grid:
      return "grid";
    case TRenumberOption::BottomStart:
      return "bottom-start";
    case TRenumberOption::From:
      return "from";
    case TRenumberOption::Start:
      break;
  }
  return "start";
}

std::optional<TRenumberOption> RenumberOptionNamed(std::string_view name) {
  // Compares with the names RenumberOptionName gives, so the two stay inverse. A new option has to
  // be added to this list and to that switch, where it would otherwise be called "start".
  for (const TRenumberOption o :
       {TRenumberOption::Grid, TRenumberOption::BottomStart,
        TRenumberOption::Start, TRenumberOption::From})
    if (name == RenumberOptionName(o)) return o;
  return std::nullopt;
}

namespace {

// Each typed text that can't be read takes the one `fallback` has.
TRenumberSettings Readable(const TRenumberSettings& typed,
                           const TRenumberSettings& fallback) {
  TRenumberSettings s = typed;
  // Checked whatever the order and BottomOwn are, unlike in RenumberOptionsOf, so a text not in
  // use at present is replaced too.
  if (!GridOf(s.Grid)) s.Grid = fallback.Grid;
  if (!NumberOf(s.BottomStart)) s.BottomStart = fallback.BottomStart;
  // The options read into `probe` are dropped; just the fault counts. One bad item replaces the
  // whole text: "5, R=x" loses its 5 as well. The fallback's texts are taken unchecked.
  TRenumberOptions probe;
  if (ReadStart(s.Start, probe).Fault != TStartFault::None)
    s.Start = fallback.Start;
  return s;
}

}  // namespace

TRenumberSettings ReadableSettings(const TRenumberSettings& typed,
                                   const TRenumberSettings& kept) {
  return Readable(typed, kept);
}

TRenumberSettings WithReadableDefaults(const TRenumberSettings& read) {
  return Readable(read, TRenumberSettings());
}

}  // namespace korvane
