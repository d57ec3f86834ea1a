// The whole task through the window on every corpus file, as a person does
// it: choose the file, Insert all with a prefix, run, answering the question
// once with every occurrence, once with designators only and once with
// designators and lettering.
#pragma once

#include <string>
#include <vector>

// Writes `<name>.all`, `<name>.desig` and `<name>.lett` into `outDir` for
// each corpus file
// and gives the files' paths; an empty list when the window showed an
// error (then `error` says which).
std::vector<std::string> RunCorpusThroughTheWindow(const std::string& outDir,
                                                   std::string& error);
