// A picture of a renumbering as an SVG file, for the eye: the board's
// outline, the parts as dots with their new designators, and each prefix's
// path through them.
#pragma once

#include <string>

#include "renumber/PictureModel.h"

namespace korvane {

// The picture as SVG. The top side and, when parts are there, the bottom
// side (mirrored when it is ordered as seen from below) in two panels side
// by side, each with the board's outline (or a dashed bounding box). Each
// renumbered part is a dot, filled on the top side and open on the bottom,
// labelled with its new designator; each prefix has its own colour (and
// dash, past twenty) and a line through its parts in the new order, with
// an arrowhead on each step and a ring where it starts. A legend says what
// the marks mean.
// The picture's words (UTF-8): the panels' titles and the legend's lines,
// each front end's from its catalogue.
struct TPictureWords {
  const char *Top, *BottomFromAbove, *BottomFromBelow;
  const char *TopPart, *BottomPart, *KeptPart, *Start, *Way;
  const char* Title(TPanelView view) const;
};

std::string PictureSvg(const TRenumberPicture& picture,
                       const TPictureWords& words);

inline std::string RenumberSvg(const TRenumberResult& result,
                               const TBoardPlacements& placements,
                               const TPictureWords& words,
                               bool mirrorBottom = false) {
  return PictureSvg(BuildRenumberPicture(result, placements, mirrorBottom),
                    words);
}

}  // namespace korvane
