// The operating system as the core sees it. Every system call of the core
// goes through here: Platform_posix.cpp implements it for POSIX systems.
#pragma once

#include <string>

namespace korvane::sys {

// The current folder, or empty when the system can't tell.
std::string CurrentFolder();

// Whether `path` names a regular file (a folder doesn't count), following
// symbolic links.
bool IsRegularFile(const std::string& path);

// Whether `path` itself is a symbolic link.
bool IsSymlink(const std::string& path);

// A write past the process's file-size limit fails with an error instead of
// ending the program, so that it takes the ordinary failure path.
void IgnoreFileSizeSignal();

}  // namespace korvane::sys
