/*
 * Compares the schematic's connections with the board's first, and only when no foreign pair turns
 * up lists the designators with the file name.
 */
#include "renumber/SchematicKeeps.h"

#include "Error.h"
#include "files/Paths.h"
#include "run/Judgement.h"

namespace korvane {

std::vector<std::pair<std::string, std::string>> SchematicKeeps(
    const std::string& path, std::string_view text, const TCompList& comps,
    const TDesign& board) {
  if (const auto foreign = ForeignPair(board, ReadDesign(text)))
    throw Error(MsgId::OtherDesign,
                {ExpandFileName(path), std::to_string(foreign->Paired),
                 std::to_string(foreign->Smaller)},
                ExpandFileName(path));
  std::vector<std::pair<std::string, std::string>> keeps;
  const std::string name(NamePart(path));
  // Nothing is filtered here: designators the board also has, and repeated ones, are listed too.
  for (int i = 0; i < comps.Count(); ++i)
    keeps.push_back({comps.Items(i).Refdes, name});
  return keeps;
}

}  // namespace korvane
