// What a schematic keeps when its board is renumbered: its designators
// that the board lacks keep their numbers, each named with the schematic.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Comps.h"
#include "design/Design.h"

namespace korvane {

// The schematic at `path` (its bytes `text`, its components `comps`), read
// for the board of `board`: its designators with its file name, as
// TRenumberOptions::Elsewhere takes them. A schematic of another design
// (by connections) is refused (MsgId::OtherDesign): renumbering by it would
// keep numbers for parts that aren't this board's.
std::vector<std::pair<std::string, std::string>> SchematicKeeps(
    const std::string& path, std::string_view text, const TCompList& comps,
    const TDesign& board);

}  // namespace korvane
