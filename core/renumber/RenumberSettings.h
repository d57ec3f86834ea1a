// The renumbering options as the window's dialog holds them: texts a person
// types, read into options, and the result told in Russian words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/Settings.h"
#include "renumber/Renumber.h"

namespace korvane {

// The options the texts give; an Error (in Russian, naming the field) when
// one can't be read. The grid takes "2.54" or "2,54"; the start "1" or
// "1, R=100, C=200" (per prefix, either part may be left out); the lists
// are items between commas or semicolons. By number, the grid and the
// bottom side's start mean nothing and are not read.
TRenumberOptions RenumberOptionsOf(const TRenumberSettings& settings);

// The grid step a text gives, in millimetres with a point or a comma.
std::optional<TPicometres> GridOf(std::string_view text);

// The result, line by line (UTF-8): per prefix "R: 41 из 42" (renumbered
// of taking part), then each designator left alone and why, and warnings.
struct TRenumberSummaryRu {
  struct TPrefixLine {
    size_t Style;  // the picture's colour of the prefix
    std::string Text;
  };
  std::vector<TPrefixLine> Prefixes;
  std::vector<std::string> LeftAlone, Warnings;
};
TRenumberSummaryRu RenumberSummaryRu(const TRenumberResult& result);

}  // namespace korvane
