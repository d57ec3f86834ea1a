// The renumbering options as the window's dialog holds them: texts a person
// types, read into options.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/Settings.h"
#include "renumber/Renumber.h"

namespace korvane {

// The texts a person types for renumbering, read by one set of rules for
// the window's dialog and the command line alike; each front end words a
// fault in its own language, naming its own field. Texts are Windows-1251.
//
// Lists (--only, the dialog's prefixes to renumber) are items between commas or
// semicolons, blanks around each dropped and empty ones left out.
std::vector<std::string> OptionItems(std::string_view text);
// The grid step in millimetres, with a point or a comma ("2.54", "2,54"),
// blanks around it dropped.
std::optional<TPicometres> GridOf(std::string_view text);
// A first number: a whole number from 1 to 999999999999999999, blanks
// around it dropped.
std::optional<unsigned long long> NumberOf(std::string_view text);

// Why a start text ("1", "1, R=100; C=200") can't be read.
enum class TStartFault {
  None,
  NotNumber,     // `Item` is no number from 1 up
  NumberTwice,   // the plain first number is given twice
  PrefixNeeded,  // `Item` has no prefix, or one with digits, before "="
  PrefixTwice,   // `Item` names a prefix given before
};
struct TStartReading {
  TStartFault Fault = TStartFault::None;
  std::string Item;  // the item at fault (Windows-1251)
};
// Reads a start text into `o.Start` and `o.StartOf`.
TStartReading ReadStart(std::string_view text, TRenumberOptions& o);

// The options a person types texts for, by identity: each front end names
// them with its own label (the dialog's field, the command line's option).
enum class TRenumberOption { Grid, BottomStart, Start, From };
// The identity as an Error's argument carries it ("grid", "bottom-start",
// "start"), and back; nothing for another text.
const char* RenumberOptionName(TRenumberOption option);
std::optional<TRenumberOption> RenumberOptionNamed(std::string_view name);

// The order and the corner by the words the settings file and the command
// line spell them with ("rows", "columns", "number"; "top-left",
// "top-right", "bottom-left", "bottom-right"); nothing for another word.
std::optional<TOrderBy> OrderNamed(std::string_view word);
std::optional<TCorner> CornerNamed(std::string_view word);
// Whether an option means nothing in numbering by the present numbers: the
// position's (the grid, the corner, the bottom side's start).
inline bool IsPositionOption(TRenumberOption option) {
  return option != TRenumberOption::Start;
}

// The largest first number, as the faults of NumberOf name it.
inline constexpr unsigned long long kMaxRenumberNumber = 999999999999999999ull;

// The options the dialog's texts give; an Error naming the option by its
// identity and what is wrong (MsgId::Option...) when one can't be read. By
// number, the grid and the bottom side's start mean nothing and are not
// read.
TRenumberOptions RenumberOptionsOf(const TRenumberSettings& settings);

// What the settings file keeps of the texts typed: each as typed where it
// can be read, else as `kept` has it, so that an option that can't be read
// is never saved (the dialog still shows it until it is corrected).
TRenumberSettings ReadableSettings(const TRenumberSettings& typed,
                                   const TRenumberSettings& kept);
// The settings as read from a file, each text that can't be read (saved by
// an older build) given its default.
TRenumberSettings WithReadableDefaults(const TRenumberSettings& read);

}  // namespace korvane
