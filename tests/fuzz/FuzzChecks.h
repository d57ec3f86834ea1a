// What the fuzz targets check, as plain functions, so that the same checks
// replay saved findings in CTest. Each gives an empty text when the property
// holds, else what went wrong.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Error.h"
#include "Reference.h"
#include "board/BoardReader.h"
#include "board/ReplFile.h"
#include "design/Agreement.h"
#include "design/Sync.h"
#include "files/LineList.h"
#include "files/Settings.h"
#include "run/Rename.h"
#include "text/Cp1251.h"

namespace fuzzchecks {

// Hands out the input's bytes as the parts of a case.
class Bytes {
 public:
  Bytes(const uint8_t* d, size_t n)
      : FData(reinterpret_cast<const char*>(d)), FLeft(n) {}
  uint8_t Byte() {
    if (!FLeft) return 0;
    --FLeft;
    return static_cast<uint8_t>(*FData++);
  }
  // Up to the next 0xFF byte (dropped), or the rest.
  std::string Field() {
    std::string s;
    while (FLeft && static_cast<uint8_t>(*FData) != 0xFF) s += Next();
    if (FLeft) Next();
    return s;
  }
  std::string Rest() {
    std::string s(FData, FLeft);
    FLeft = 0;
    return s;
  }

 private:
  char Next() {
    --FLeft;
    return *FData++;
  }
  const char* FData;
  size_t FLeft;
};

// A file in a private folder of the fuzzing process, for the parts of the
// core that read files.
inline std::string ScratchFile(const std::string& data, const char* name) {
  namespace fs = std::filesystem;
  struct Dir {
    fs::path path;
    Dir() {
      std::random_device rd;
      do
        path = fs::temp_directory_path() /
               ("korvane-fuzz-" + std::to_string(rd() % 100000000));
      while (!fs::create_directory(path));
    }
    ~Dir() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static Dir dir;
  const std::string path = (dir.path / name).u8string();
  korvane::WriteFileAtomic(path, data);
  return path;
}

// The fast run gives the bytes of the plain two passes.
inline std::string CheckRename(const uint8_t* d, size_t n) {
  Bytes in(d, n);
  const bool delPath = in.Byte() & 1;
  const int count = in.Byte() % 12;
  std::vector<korvane::TReplPair> pairs;
  for (int i = 0; i < count; ++i) {
    std::string o = in.Field(), nw = in.Field();
    pairs.push_back({o, nw});
  }
  const std::string board = in.Rest();
  if (korvane::RenameTextFast(board, pairs, delPath) !=
      reference::PlainRun(board, pairs, delPath))
    return "fast run differs from the plain passes";
  return {};
}

// The linear reader lists what the literal steps list.
inline std::string CheckReader(const uint8_t* d, size_t n) {
  Bytes in(d, n);
  korvane::TReplList repls;
  repls.Add(std::make_unique<korvane::TRepl>(in.Field(), "X"));
  const std::string joined = korvane::JoinedText(in.Rest());
  korvane::TCompList comps;
  korvane::LoadCompsFromText(joined, repls, comps);
  if (!(reference::Listed(comps) == reference::LiteralComps(joined, repls)))
    return "reader differs from the literal steps";
  return {};
}

// Any bytes read as a design that agrees with itself, and that pairs with
// itself part for part under its own names.
inline std::string CheckDesign(const uint8_t* d, size_t n) {
  const korvane::TDesign design =
      korvane::ReadDesign(std::string(reinterpret_cast<const char*>(d), n));
  if (!korvane::Compare(design, design).Agree())
    return "a design disagrees with itself";
  korvane::TSync sync = korvane::Sync(design, design);
  if (!korvane::SyncList(sync).empty())
    return "a design paired with itself renames parts";
  return {};
}

// Two designs from any bytes: the list never pairs parts of two types and
// never gives one name to two parts that had two.
inline std::string CheckSyncPair(const uint8_t* d, size_t n) {
  Bytes in(d, n);
  const korvane::TDesign a = korvane::ReadDesign(in.Field());
  const korvane::TDesign b = korvane::ReadDesign(in.Rest());
  korvane::TSync sync = korvane::Sync(a, b);
  const std::vector<korvane::TReplPair> list = korvane::SyncList(sync);
  std::map<std::string, std::string> typeA, typeB;
  for (const auto& p : a.Parts) typeA.emplace(p.Refdes, p.OriginalName);
  for (const auto& p : b.Parts) typeB.emplace(p.Refdes, p.OriginalName);
  for (const korvane::TSyncPair& p : sync.Pairs)
    if (typeA[p.A] != typeB[p.B]) return "parts of two types paired";
  const korvane::TDesign renamed = korvane::Renamed(b, list);
  std::map<std::string, size_t> before, after;
  for (const auto& p : b.Parts) ++before[p.Refdes];
  for (const auto& p : renamed.Parts) ++after[p.Refdes];
  size_t sharedBefore = 0, sharedAfter = 0;
  for (const auto& [name, count] : before) sharedBefore += count > 1;
  for (const auto& [name, count] : after) sharedAfter += count > 1;
  if (sharedAfter > sharedBefore) return "the list gives two parts one name";
  korvane::Compare(a, renamed);
  return {};
}

// Any bytes load as a list whose pairs read back the same once saved.
inline std::string CheckReplFile(const uint8_t* d, size_t n) {
  const std::string path =
      ScratchFile(std::string(reinterpret_cast<const char*>(d), n), "list.txt");
  korvane::TReplList repls;
  korvane::TCompList comps;
  comps.Add(std::make_unique<korvane::TComp>("R1", "", true));
  try {
    korvane::LoadReplList(path, repls, comps);
  } catch (const korvane::Error&) {
    // A list in UTF-8 or UTF-16 holding a character Windows-1251 lacks is
    // refused, with its line: that is an answer too.
    return {};
  }
  for (int i = 0; i < repls.Count(); ++i) {
    const std::string& o = repls.Items(i).OldRefdes;
    if (o.empty() || o.find('=') != std::string::npos ||
        o.find_first_of("\r\n") != std::string::npos)
      return "a loaded old designator is empty or holds '=' or a line break";
  }
  korvane::SaveReplList(path, repls);
  // Lists are written in Windows-1251; one whose bytes happen to read as
  // UTF-8 or UTF-16 (valid UTF-8 beyond ASCII, or a byte-order mark such as
  // "яю" at its start) reads back so, as any such file would: the round
  // trip holds for the others.
  const korvane::TBytes saved = korvane::ReadFileBytes(path);
  const std::string_view bytes(saved.data(), saved.size());
  try {
    if (korvane::ListTextAsCp1251(bytes, path) != bytes) return {};
  } catch (const korvane::Error&) {
    return {};
  }
  korvane::TReplList back;
  korvane::LoadReplList(path, back, comps);
  if (back.Count() != repls.Count())
    return "saved list reads back with another count";
  for (int i = 0; i < back.Count(); ++i)
    if (back.Items(i).OldRefdes != repls.Items(i).OldRefdes ||
        back.Items(i).NewRefdes != repls.Items(i).NewRefdes)
      return "saved list reads back with other pairs";
  return {};
}

// Any settings file reads without failing, and what was read is written
// and read back unchanged.
inline std::string CheckSettings(const uint8_t* d, size_t n) {
  const std::string path =
      ScratchFile(std::string(reinterpret_cast<const char*>(d), n), "k.ini");
  const korvane::TSettings s = korvane::LoadSettings(path);
  if (s.Prefix.size() > 2047 || s.Suffix.size() > 2047 ||
      s.DstPCBSuff.size() > 2047)
    return "a value longer than 2047 bytes";
  korvane::SaveSettings(path, s);
  const korvane::TSettings t = korvane::LoadSettings(path);
  if (t.DstPCBSuff != s.DstPCBSuff || t.Prefix != s.Prefix ||
      t.Suffix != s.Suffix || t.DelPath != s.DelPath)
    return "settings read back differently";
  return {};
}

}  // namespace fuzzchecks
