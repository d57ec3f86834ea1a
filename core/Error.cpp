#include "Error.h"

namespace korvane {

std::string DisplayText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + '.';
  return message;
}

}  // namespace korvane
