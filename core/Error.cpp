/*
 * Builds the core's error; what() holds only the identifier's number, while the arguments stay in
 * the message.
 */
#include "Error.h"

#include <string>

namespace korvane {

Error::Error(MsgId id, std::vector<std::string> args, std::string file)
    : std::runtime_error("korvane::Error " +
                         std::to_string(static_cast<int>(id))),
      FMessage{id, std::move(args)},
      FFile(std::move(file)) {}

}  // namespace korvane
