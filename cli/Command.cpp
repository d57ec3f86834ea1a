#include "Command.h"

#include <cstdio>

#include "BoardReader.h"
#include "Comps.h"
#include "Error.h"
#include "Messages.h"
#include "ReplFile.h"
#include "Text.h"

using namespace korvane;

namespace cli {

Args::Args(const std::vector<std::string>& words,
           const std::vector<OptionSpec>& options) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w.size() > 1 && w[0] == '-') {
      const OptionSpec* known = nullptr;
      for (const auto& o : options)
        if (w == o.name) known = &o;
      if (!known) throw UsageError{"unknown option " + w};
      if (!known->takesValue) {
        FValues[w];
        continue;
      }
      if (i + 1 >= words.size()) throw UsageError{w + " needs a value"};
      FValues[w] = words[++i];
    } else {
      FPositional.push_back(w);
    }
  }
}

bool Args::Has(const std::string& option) const {
  return FValues.count(option) != 0;
}

std::string Args::Value(const std::string& option,
                        const std::string& fallback) const {
  auto it = FValues.find(option);
  return it == FValues.end() ? fallback : it->second;
}

const std::vector<Command>& Commands() {
  static const std::vector<Command> all = {kListCommand, kCheckCommand,
                                           kRenameCommand, kRenumberCommand};
  return all;
}

const std::string& CheckedSource(const std::string& path) {
  if (!IsAsciiPcb(path))
    throw Error(Format(msg::NotAsciiPcb, {ExpandFileName(path)}));
  return path;
}

void LoadPairs(const Args& args, TReplList& repls) {
  if (!args.Has("--repl")) return;
  TCompList none;
  LoadReplList(args.Value("--repl"), repls, none);
}

std::string EscapeField(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void WriteOut(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
      std::fflush(stdout) != 0)
    throw Error(msg::StreamWriteError);
}

std::string ForTerminal(const std::string& text) {
  return ReplaceAll(text, "\r\n", "\n");
}

}  // namespace cli
