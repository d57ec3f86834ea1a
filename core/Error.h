#pragma once

#include <stdexcept>
#include <string>

namespace korvane {

// The one error the core raises. Its message is the text the user sees
// (UTF-8), before the display's full-stop rule is applied. Where the text
// doesn't name the file it concerns, File() does (absolute), so that a
// display that can't show the question's context (the command line) can.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, std::string file = {})
      : std::runtime_error(message), FFile(std::move(file)) {}
  const std::string& File() const { return FFile; }

 private:
  std::string FFile;
};

// The text an error display shows: a full stop is appended when the message
// is not empty and its last byte, as an unsigned code, is above '.' (46).
std::string DisplayText(const std::string& message);

}  // namespace korvane
