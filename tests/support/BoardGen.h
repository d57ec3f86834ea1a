// Generated P-CAD ASCII boards shaped like real ones (header, library,
// netlist, nets, placed patterns with their texts, copper geometry), at any
// size, for benchmarks and stress tests.
#pragma once

#include <random>
#include <string>
#include <vector>

namespace boardgen {

struct Board {
  std::string text;
  std::vector<std::string> refdes;
};

inline std::string Refdes(int i) {
  static const char* const kinds[] = {"R", "C", "DD", "VT",
                                      "L", "X", "HL", "VD"};
  return kinds[i % 8] + std::to_string(i / 8 + 1);
}

// About `bytesPerComp` bytes of board for each of `comps` components.
inline Board Make(int comps, size_t bytesPerComp = 2500, unsigned seed = 1) {
  std::mt19937 rng(seed);
  Board b;
  for (int i = 0; i < comps; ++i) b.refdes.push_back(Refdes(i));
  std::string& t = b.text;
  t.reserve(static_cast<size_t>(comps) * bytesPerComp + 4096);
  t += "ACCEL_ASCII \"D:\\Work\\Generated\\board.pcb\"\r\n\r\n(asciiHeader\r\n "
       " (asciiVersion 3 0)\r\n"
       "  (program \"P-CAD 2006 PCB\" \"19.02.9589\")\r\n  (fileUnits "
       "Mil)\r\n)\r\n\r\n";
  t += "(library \"Library_1\"\r\n  (padStyleDef \"(Default)\"\r\n    "
       "(holeDiam 38.0)\r\n  )\r\n)\r\n";
  t += "(netlist \"Netlist_1\"\r\n";
  for (int i = 0; i < comps; ++i) {
    t += "  (compInst \"" + b.refdes[i] + "\"\r\n    (compRef \"TYPE" +
         std::to_string(i % 40) + "_1\")\r\n    (originalName \"TYPE" +
         std::to_string(i % 40) + "\")\r\n    (compValue \"" +
         std::to_string(i % 100) + "k\")\r\n  )\r\n";
  }
  for (int n = 0; n < comps / 2; ++n) {
    t += "  (net \"N" + std::to_string(n) + "\"\r\n";
    for (int k = 0; k < 4; ++k)
      t += "    (node \"" + b.refdes[rng() % comps] + "\" \"" +
           std::to_string(1 + rng() % 16) + "\")\r\n";
    t += "  )\r\n";
  }
  t += ")\r\n(pcbDesign \"PCBDesign_1\"\r\n  (multiLayer\r\n";
  size_t target = static_cast<size_t>(comps) * bytesPerComp;
  for (int i = 0; i < comps; ++i) {
    const std::string& r = b.refdes[i];
    t +=
        "    (pattern (patternRef \"TYPE" + std::to_string(i % 40) +
        "_1\") (refDesRef \"" + r + "\") (pt " + std::to_string(rng() % 9000) +
        ".0 " + std::to_string(rng() % 9000) +
        ".0) (rotation 90.0) \r\n      (patternGraphicsNameRef \"Primary\")\r\n"
        "      (patternGraphicsRef \r\n        (patternGraphicsNameRef "
        "\"Primary\")\r\n"
        "        (attr \"RefDes\" \"" +
        r +
        "\" (pt -21.0 62.0) (isVisible True) (textStyleRef \"(Default)\") )\r\n"
        "        (attr \"Value\" \"\" (pt 0.0 0.0) (textStyleRef "
        "\"(Default)\") )\r\n      )\r\n    )\r\n";
    // Copper and silkscreen that name no designator.
    while (t.size() < target * (i + 1) / comps)
      t += "    (line (pt " + std::to_string(rng() % 9000) + ".0 " +
           std::to_string(rng() % 9000) + ".0) (pt " +
           std::to_string(rng() % 9000) + ".0 " + std::to_string(rng() % 9000) +
           ".0) (width 10.0) (netNameRef \"N" +
           std::to_string(rng() % (comps / 2 + 1)) + "\") )\r\n";
  }
  t += "  )\r\n)\r\n";
  return b;
}

// Pairs of swaps, 3-cycles and plain renames over the board's designators.
inline std::vector<std::pair<std::string, std::string>> Pairs(const Board& b,
                                                              int count) {
  std::vector<std::pair<std::string, std::string>> out;
  int i = 0;
  const int n = static_cast<int>(b.refdes.size());
  while (static_cast<int>(out.size()) < count && i + 3 <= n) {
    const auto& r = b.refdes;
    switch ((i / 3) % 3) {
      case 0:  // swap
        out.push_back({r[i], r[i + 1]});
        out.push_back({r[i + 1], r[i]});
        i += 2;
        break;
      case 1:  // 3-cycle
        out.push_back({r[i], r[i + 1]});
        out.push_back({r[i + 1], r[i + 2]});
        out.push_back({r[i + 2], r[i]});
        i += 3;
        break;
      default:  // rename to a new name
        out.push_back({r[i], "N" + r[i]});
        i += 1;
    }
  }
  out.resize(std::min<size_t>(out.size(), static_cast<size_t>(count)));
  return out;
}

// A small random board for comparing runs: components, nets with their
// nodes, patterns with their RefDes attributes, pad styles, pin names,
// free texts, value attributes and library names, drawn from pools that
// overlap in part, so that some lists collide and most don't. Among the
// designators are some that end in the run's marker ("DD1::"); lines end
// in CR LF, LF or CR.
inline std::string SmallRandom(std::mt19937& rng) {
  static const char* const designators[] = {"R1",  "R2", "R3",    "C1",  "D1",
                                            "DD1", "X1", "DD1::", "R1::"};
  static const char* const others[] = {"1",  "2",   "D0", "D1", "GND",
                                       "A0", "R10", "R1", "X1"};
  auto pick = [&](const auto& pool) {
    return std::string(pool[rng() % (sizeof pool / sizeof *pool)]);
  };
  static const char* const breaks[] = {"\r\n", "\r\n", "\n", "\r"};
  std::string board = "ACCEL_ASCII \"C:\\d\\b.pcb\"\r\n(netlist \"n\"\r\n";
  for (int i = 1 + static_cast<int>(rng() % 8); i > 0; --i) {
    switch (rng() % 8) {
      case 0:
        board += "  (compInst \"" + pick(designators) + "\"\r\n  )";
        break;
      case 1:
        board += "  (net \"" + pick(others) + "\" (node \"" +
                 pick(designators) + "\" \"" + pick(others) + "\"))";
        break;
      case 2:
        board += "(pattern (refDesRef \"" + pick(designators) +
                 "\") (attr \"RefDes\" \"" + pick(designators) + "\"))";
        break;
      case 3:
        board += "(padStyleRef \"" + pick(others) + "\")";
        break;
      case 4:
        board += "(pinName \"" + pick(others) + "\")";
        break;
      case 5:
        board += "    (text (pt 1 2) \"" + pick(others) +
                 "\" (textStyleRef \"" + pick(others) + "\"))";
        break;
      case 6:
        board += "(attr \"Value\" \"" + pick(others) + "\")";
        break;
      default:
        board += "(originalName \"" + pick(others) + "\")";
    }
    board += breaks[rng() % 4];
  }
  return board + ")\r\n";
}

// From `least` to `most` pairs of designators (none with the marker) for
// SmallRandom's boards.
inline std::vector<std::pair<std::string, std::string>> SmallRandomPairs(
    std::mt19937& rng, int least, int most) {
  static const char* const designators[] = {"R1", "R2",  "R3", "C1",
                                            "D1", "DD1", "X1"};
  auto pick = [&] { return std::string(designators[rng() % 7]); };
  std::vector<std::pair<std::string, std::string>> pairs;
  for (int k = least + static_cast<int>(rng() % (most - least + 1)); k > 0; --k)
    pairs.push_back({pick(), pick()});
  return pairs;
}

}  // namespace boardgen
