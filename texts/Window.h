// The window's words (UTF-8): how it shows the core's messages, and the
// texts of its own that aren't the command line's too. Patterns hold their
// arguments as {1} to {9}, filled by the one formatter.
#pragma once

#include <string>

#include "Error.h"
#include "texts/Say.h"

namespace korvane::texts {

// The window's own words and how it words the core's messages, from the
// catalogue of the window's language (T::Win... and InWindow in
// texts/Catalogue.h).
const char* WindowWord(T id);
// The language the window speaks: Russian until set, as the window was
// made to speak.
TLanguage WindowLanguage();
void SetWindowLanguage(TLanguage language);

// How the window words a message of the core.
const char* WindowPattern(MsgId id);
std::string WindowText(const TMessage& m);

// The text an error display shows: a full stop is appended when the message
// is not empty and its last byte, as an unsigned code, is above '.' (46).
std::string DisplayText(const std::string& message);

}  // namespace korvane::texts
