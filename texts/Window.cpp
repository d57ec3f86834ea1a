#include "texts/Window.h"

#include "texts/Catalogue.h"

namespace korvane::texts {

namespace {

// The window speaks Russian, as the Parts have it.
constexpr TLanguage kWindowLanguage = TLanguage::Russian;

}  // namespace

TLanguage WindowLanguage() { return kWindowLanguage; }

const char* WindowWord(T id) { return Lookup(id, kWindowLanguage); }

const char* WindowPattern(MsgId id) {
  return Lookup(InWindow(id), kWindowLanguage);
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
