// The replacement list file: one pair a line, old=new, split at the line's
// first "="; nothing is trimmed. Lines without "=" or starting with it hold
// no pair; a line whose first character past blanks is "#" or ";" is a
// comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/Comps.h"
#include "files/FileIO.h"

namespace korvane {

// What reading a list found beside its pairs: the numbers of the lines that
// hold none (no "=", or nothing before it), blank lines aside.
struct TListReading {
  std::vector<size_t> Skipped;    // lines that hold no pair, from 1
  std::vector<size_t> Comments;   // comment lines, from 1
  std::vector<size_t> PairLines;  // the line of each pair, in order
};

// Replaces the pairs of `repls` by the file's pairs and marks the components
// they name, clearing every other mark. A file that can't be read raises
// "Cannot open file" and leaves the list and the marks as they were; so
// does one whose text can't be read (ListTextAsCp1251).
TListReading LoadReplList(const std::string& path, TReplList& repls,
                          TCompList& comps);
// The same for a list file's bytes read elsewhere (a pipe); `shownName`
// names them in an error.
TListReading LoadReplText(std::string_view bytes, TReplList& repls,
                          TCompList& comps, const std::string& shownName = {});

// A list file's bytes as Windows-1251 text, as people write lists: after a
// UTF-8 byte-order mark, or where the bytes are valid UTF-8 holding a
// character beyond ASCII, UTF-8; after a UTF-16 byte-order mark, UTF-16;
// anything else is Windows-1251 already and comes back as it is. A
// character that Windows-1251 lacks raises an error naming its line.
std::string ListTextAsCp1251(std::string_view bytes,
                             const std::string& shownName);

// The text of a list file: one line old=new for each pair, in order, each
// followed by CR LF.
std::string ReplListText(const std::vector<TReplPair>& pairs);

// Writes one line old=new for each pair, in list order.
void SaveReplList(const std::string& path, const TReplList& repls,
                  ByteSink* sink = nullptr);

}  // namespace korvane
