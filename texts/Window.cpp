/*
 * Looks up the window's words and message patterns in the language held by one variable of this
 * file. SetWindowLanguage affects later lookups only: a string already built keeps its wording, so
 * it has to be made again.
 */
#include "texts/Window.h"

#include "texts/Catalogue.h"

namespace korvane::texts {

namespace {

TLanguage gWindowLanguage = TLanguage::Russian;

}  // namespace

TLanguage WindowLanguage() { return gWindowLanguage; }

void SetWindowLanguage(TLanguage language) { gWindowLanguage = language; }

const char* WindowWord(T id) { return Lookup(id, gWindowLanguage); }

const char* WindowPattern(MsgId id) {
  return Lookup(InWindow(id), gWindowLanguage);
}

std::string WindowText(const TMessage& m) {
  return Format(WindowPattern(m.Id), ShownArgs(m, "\r\n"));
}

std::string DisplayText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + '.';
  return message;
}

}  // namespace korvane::texts
