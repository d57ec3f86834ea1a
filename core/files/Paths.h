// Local paths and the files they name: their parts, made absolute for
// messages, and the result's name beside a source.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Local paths: folders end at the system's separators ("/"; on Windows
// "\\" and "/").
std::string_view FolderPart(std::string_view path);
std::string_view NamePart(std::string_view path);

// Characters a typed file name may not hold: they would make a pattern or
// a redirection, or break a name on Windows. A separator and a drive's
// colon are part of a whole path, which the result box shows.
inline constexpr std::string_view kFileNameBadChars = "\"*<>?|";
inline bool IsFileNameBadChar(char32_t c) {
  return c < 0x80 && kFileNameBadChars.find(char(c)) != kFileNameBadChars.npos;
}

// True only for an existing regular file (a folder doesn't count).
bool FileExists(const std::string& path);

// The path made absolute against the current folder, for messages: "." and
// ".." are folded where that names the same file (".." after a symbolic
// link is kept); links themselves are not resolved.
std::string ExpandFileName(const std::string& path);

// Where a path's extension starts: at the last dot of its last name, or
// at its end.
size_t ExtensionStart(std::string_view path);

// The source path with `suffix` put before its extension, which is in the
// path's last name (folders end at the system's separators).
std::string MakeDstFileName(std::string_view srcPath, std::string_view suffix);

// Whether a file is named as a schematic: the extension ".sch" in any case.
bool IsSchematicName(std::string_view path);

// The schematic that stands beside a board: in its folder, under its name
// with the extension ".sch" in any case (".sch" itself first, then the
// names in byte order); nothing where there is none, or where the board
// is a schematic itself.
std::string SchematicBeside(const std::string& boardPath);

}  // namespace korvane
