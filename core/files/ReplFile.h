// The replacement list file: one pair a line, old=new, split at the line's
// first "="; nothing is trimmed. Lines without "=" or starting with it hold
// no pair.
#pragma once

#include <string>
#include <string_view>

#include "board/Comps.h"
#include "files/FileIO.h"

namespace korvane {

// Replaces the pairs of `repls` by the file's pairs and marks the components
// they name, clearing every other mark. A file that can't be read raises
// "Cannot open file" and leaves the list and the marks as they were.
void LoadReplList(const std::string& path, TReplList& repls, TCompList& comps);
// The same for a list file's bytes read elsewhere (a pipe).
void LoadReplText(std::string_view text, TReplList& repls, TCompList& comps);

// Writes one line old=new for each pair, in list order.
void SaveReplList(const std::string& path, const TReplList& repls,
                  ByteSink* sink = nullptr);

}  // namespace korvane
