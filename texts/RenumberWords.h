// What the renumbering dialog says: the result line by line, and an option
// that can't be read, named by the dialog's own label.
#pragma once

#include <string>
#include <vector>

#include "Error.h"
#include "renumber/Renumber.h"
#include "text/Language.h"

namespace korvane::texts {

// The result, line by line: per prefix "R: 41 of 42" (renumbered of taking
// part), then each designator left alone and why, and warnings.
struct TRenumberSummary {
  struct TPrefixLine {
    size_t Style;  // the picture's colour of the prefix
    std::string Text;
  };
  std::vector<TPrefixLine> Prefixes;
  std::vector<std::string> LeftAlone, Warnings;
};
TRenumberSummary RenumberSummary(const TRenumberResult& result,
                                 TLanguage language);

// "«LABEL»: why" for a fault of RenumberOptionsOf (MsgId::Option...), the
// option named by `label`, the dialog's name of its field.
std::string OptionFault(const TMessage& fault, const std::string& label,
                        TLanguage language);

}  // namespace korvane::texts
