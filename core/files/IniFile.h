// A small INI file of our own: reading a value, and writing one key so that
// every other line of the file stays byte for byte as it was.
//
// Syntax read: "[Section]" lines and "key=value" lines; section and key
// names match without regard to ASCII letter case and with blanks around
// them ignored; a value loses the blanks around it and, when it is wholly
// enclosed in a pair of matching quotes, those quotes. Lines starting with
// ";" are comments. Values are bytes, never converted. A value that reading
// would change that way is written in double quotes, so every value written
// reads back as it was.
#pragma once

#include <optional>
#include <string>

namespace korvane {

class TIniFile {
 public:
  explicit TIniFile(std::string path) : FPath(std::move(path)) {}

  const std::string& FileName() const { return FPath; }

  // Nothing when the file, the section or the key is missing or the file
  // can't be read. Values longer than `maxLength` bytes are cut.
  std::optional<std::string> ReadValue(const std::string& section,
                                       const std::string& key,
                                       size_t maxLength = 2047) const;

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;

  // Changes the key's line, or adds the key at the end of its section, or
  // the section at the end of the file. Raises "Unable to write to <path>".
  void WriteString(const std::string& section, const std::string& key,
                   const std::string& value) const;

 private:
  std::string FPath;
};

}  // namespace korvane
