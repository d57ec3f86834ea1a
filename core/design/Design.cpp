/*
 * Reads netlist text into parts and nets in one forward pass, and derives net keys and renamed
 * copies from the result. The scanner's helpers each move one shared position on, so values must
 * be read in the order they stand in the text. Nesting depth tells entries from their fields, and
 * the entry last opened decides where a field's value goes. The resulting design owns its strings
 * and doesn't depend on the text afterwards.
 */
#include "design/Design.h"

#include <algorithm>
#include <unordered_map>

#include "Messages.h"
#include "text/Text.h"

namespace korvane {

namespace {

// Reads the netlist's entries: each "(" is followed by its keyword and its
// quoted values; parentheses inside quotes don't count.
class TNetlistScanner {
 public:
  explicit TNetlistScanner(std::string_view text) : FText(text) {}

  TDesign Read() {
    TDesign design;
    const size_t at = Pos(msg::NetlistKey, FText);
    if (at == npos) return design;
    FPos = at;
    // The scan starts at the netlist's own parenthesis, which makes depth 1; entries are then at
    // depth 2 and their fields at 3. Coming back to 0 ends the block, and what follows isn't read.
    int depth = 0;
    enum { kNone, kPart, kNet } in = kNone;
    while (FPos < FText.size()) {
      const char c = FText[FPos];
      if (c == '"') {
        Quoted();
        continue;
      }
      ++FPos;
      if (c == ')') {
        if (--depth <= 0) break;
        if (depth == 1) in = kNone;
        continue;
      }
      if (c != '(') continue;
      ++depth;
      const std::string_view key = Keyword();
      if (depth == 2) {
        in = kNone;
        if (key == "compInst") {
          design.Parts.push_back({Value(), {}, {}, {}});
          in = kPart;
        } else if (key == "net") {
          // Entries of one name are one net, as P-CAD joins them.
          std::string name = Value();
          // A repeated name yields the index of its first entry: after GND and VCC, a second GND
          // sets FNet back to 0 and its nodes join the first net's.
          const auto at = FNetOf.emplace(name, design.Nets.size());
          if (at.second) design.Nets.push_back({std::move(name), {}});
          FNet = at.first->second;
          in = kNet;
        }
      } else if (depth == 3 && in == kPart) {
        TDesignPart& part = design.Parts.back();
        if (key == "originalName")
          part.OriginalName = Value();
        else if (key == "compRef")
          part.CompRef = Value();
        else if (key == "compValue")
          part.Value = Value();
      } else if (depth == 3 && in == kNet && key == "node") {
        std::string refdes = Value();
        std::string pin = Value();
        design.Nets[FNet].Nodes.push_back({std::move(refdes), std::move(pin)});
      }
    }
    return design;
  }

 private:
  std::string_view Keyword() {
    const size_t from = FPos;
    while (FPos < FText.size() && (IsAsciiLetter(FText[FPos]))) ++FPos;
    return FText.substr(from, FPos - from);
  }
  static bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  // The next quoted value after blanks, or nothing when something else
  // comes first.
  std::string Value() {
    while (FPos < FText.size() &&
           (FText[FPos] == ' ' || FText[FPos] == '\r' || FText[FPos] == '\n'))
      ++FPos;
    // FPos stays on whatever isn't a quote, so a parenthesis met here is still counted by Read.
    if (FPos >= FText.size() || FText[FPos] != '"') return {};
    return std::string(Quoted());
  }
  // The text of the quoted value at FPos, which is left behind it. A
  // backslash takes the byte after it along, as P-CAD escapes a quote.
  std::string_view Quoted() {
    const size_t from = ++FPos;
    // In a\"b the backslash carries FPos past the inner quote, and the text comes back with the
    // backslash kept. A backslash as the last byte leaves FPos beyond the end, hence the clamp
    // below; an unclosed text runs to the end.
    while (FPos < FText.size() && FText[FPos] != '"')
      FPos += FText[FPos] == '\\' ? 2 : 1;
    const size_t end = std::min(FPos, FText.size());
    FPos = end + 1;
    return FText.substr(from, end - from);
  }

  std::string_view FText;
  size_t FPos = 0;
  std::unordered_map<std::string, size_t> FNetOf;
  size_t FNet = 0;
};

}  // namespace

TDesign ReadDesign(std::string_view text) {
  return TNetlistScanner(text).Read();
}

std::string NetKey(const TDesignNet& net) {
  std::vector<const TDesignNode*> nodes;
  for (const TDesignNode& n : net.Nodes) nodes.push_back(&n);
  // Pointers are sorted, so the net itself keeps its file order.
  std::sort(nodes.begin(), nodes.end(),
            [](const TDesignNode* x, const TDesignNode* y) { return *x < *y; });
  nodes.erase(std::unique(nodes.begin(), nodes.end(),
                          [](const TDesignNode* x, const TDesignNode* y) {
                            return *x == *y;
                          }),
              nodes.end());
  std::string key;
  for (const TDesignNode* n : nodes) {
    // Designators and pins hold no NUL: the key parts where they do.
    key += n->Refdes;
    // Without the separators, R1 pin 12 and R11 pin 2 would both read R112.
    key += '\0';
    key += n->Pin;
    key += '\0';
  }
  return key;
}

bool IsAutoNetName(std::string_view name) {
  // NET28 passes; NET alone, NET2A and net28 don't.
  if (name.size() <= 3 || name.substr(0, 3) != "NET") return false;
  for (char c : name.substr(3))
    if (c < '0' || c > '9') return false;
  return true;
}

TDesign Renamed(const TDesign& design, const std::vector<TReplPair>& renames) {
  std::unordered_map<std::string_view, std::string_view> to;
  for (const TReplPair& p : renames) to.emplace(p.Old, p.New);
  // Looks up the old designator once, so pairs don't chain: R1 to R2 together with R2 to R1 swaps
  // the two.
  auto name = [&](const std::string& refdes) {
    const auto it = to.find(refdes);
    return it == to.end() ? refdes : std::string(it->second);
  };
  TDesign out = design;
  for (TDesignPart& p : out.Parts) p.Refdes = name(p.Refdes);
  for (TDesignNet& n : out.Nets)
    for (TDesignNode& node : n.Nodes) node.Refdes = name(node.Refdes);
  return out;
}

}  // namespace korvane
