#pragma once

#include <stdexcept>
#include <string>

namespace korvane {

// The one error the core raises. Its message is the text the user sees
// (UTF-8), before the display's full-stop rule is applied.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The text an error display shows: a full stop is appended when the message
// is not empty and its last byte, as an unsigned code, is above '.' (46).
std::string DisplayText(const std::string& message);

}  // namespace korvane
