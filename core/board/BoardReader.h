// What the tool reads of a P-CAD PCB ASCII board: its signature and the
// component instances of its netlist. The board is worked on as text, by
// substring search and by counting parentheses; it is not parsed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/Comps.h"
#include "platform/Platform.h"
#include "text/Bytes.h"

namespace korvane {

// The one judge of a file a person names as a board or schematic: opens
// `path` for reading at its first byte, or refuses it with one error that
// says why: no file was named; it doesn't exist; it can't be read (the
// system's reason); it is a folder or no file at all; it is a P-CAD binary
// file (its first bytes 49 49 02 04: what it is and how to get the ASCII
// file); it doesn't begin with "ACCEL_ASCII" in any ASCII letter case
// (MsgId::NotAsciiPcb). Paths in messages are absolute. A NUL byte is found
// as the file is read: ReadSourceBytes and ReadSourceBlocks refuse it.
void OpenSource(const std::string& path, sys::File& file);
// How much of a source the gate asks for: the signature (the window's
// source box takes a file of the signature alone), or also a block after
// the first line, without which the file holds no design at all: P-CAD puts
// its blocks on the lines after the signature's.
// Whether `head` (a file's first bytes) begins with the signature of a
// P-CAD ASCII design, in any ASCII letter case.
bool HasSignature(std::string_view head);

enum class TSourceGate { Signature, Blocks };
// The same, the file closed again: a source checked before it is read. With
// TSourceGate::Blocks, a file holding nothing but blanks after its first
// line is refused as no ASCII file (MsgId::NotAsciiPcb).
void CheckSource(const std::string& path,
                 TSourceGate gate = TSourceGate::Signature);
// Whether OpenSource takes the file.
bool IsAsciiPcb(const std::string& path);

// The block of `text` that begins at the first occurrence of `key`: from the
// key through the byte that brings the parenthesis depth back to zero, or to
// the end of the text when it never does. Empty when the key doesn't occur.
std::string_view ExtractBlock(std::string_view key, std::string_view text);

// The first double-quoted value of the block's text before its first CR.
std::string ExtractRefdes(std::string_view block);

// The first double-quoted value of the block's first "(originalName" entry.
std::string ExtractOriginalName(std::string_view block);

// The components of a board's joined text (every line followed by CR LF),
// in netlist order, each marked when `repls` has a pair for its designator.
void LoadCompsFromText(std::string_view joinedText, const TReplList& repls,
                       TCompList& comps);

// The designators of the components of `text` (raw, any line breaks), in
// netlist order: what LoadCompsFromText lists.
std::vector<std::string> NetlistDesignators(std::string_view text);

// Keeps, of a text handed on in runs of whole lines, the netlist block:
// from its key through the parenthesis that closes it, then CR LF, as
// NetlistDesignators takes it. A file read in blocks thus gives its
// components without being held whole.
class TNetlistKeeper {
 public:
  // Keeps what `lines` hold of the netlist. A netlist that starts and
  // closes in them, followed by CR LF, is not copied: its view (with that
  // CR LF) comes back instead, valid as long as `lines` are, and Text()
  // stays empty.
  std::string_view Add(std::string_view lines);
  std::string_view Text() const { return {FText.data(), FText.size()}; }
  // Whether the netlist has closed: nothing more is kept.
  bool Whole() const { return FState == kAfter; }
  // Lets the text go, once it has been read.
  void Release() { TBytes().swap(FText); }

 private:
  TBytes FText;  // in huge pages once it grows big (a board's netlist may)
  enum { kBefore, kInside, kAfter } FState = kBefore;
  long long FDepth = 0;
};

// Whether `text` is a schematic's (it holds "(schematicDesign"), not a
// board's: the two share the netlist, but only a board places its parts.
bool IsSchematicText(std::string_view text);

// A source's bytes, for every command that works on a board or schematic
// (the run, check, list, renumber). A NUL byte, where the reading rules
// would end the text and lose the rest, refuses the file with the run's
// message, naming the byte's position.
TBytes ReadSourceBytes(const std::string& path);
// The same from `file`, which OpenSource opened on `path`, from its start.
TBytes ReadSourceBytes(const std::string& path, sys::File& file);
[[noreturn]] void RefuseNul(const std::string& path, size_t at);

// The same source read in blocks of about kSourceBlock bytes, so that it is
// never held whole: `lines` gets each run of whole lines in order (a line
// never split, a CR LF never cut), the last run without its break when the
// file ends without one. A NUL refuses the file as ReadSourceBytes does,
// once the runs before it have been handed on. The file's size.
inline constexpr size_t kSourceBlock = size_t(1) << 20;
std::uint64_t ReadSourceBlocks(
    const std::string& path,
    const std::function<void(std::string_view lines)>& lines);
// The same from `file`, which OpenSource opened on `path`, from its start:
// a run that holds its sources open reads each as often as it needs
// without opening it again.
std::uint64_t ReadSourceBlocks(
    const std::string& path, sys::File& file,
    const std::function<void(std::string_view lines)>& lines);

// A board or schematic read whole, as the window, list and renumber take
// it: `comps` rebuilt from its netlist (each component marked when
// `repls` names it), and its joined text given back. A file that can't be
// read leaves `comps` as it was. A NUL byte refuses the file with the
// run's message, as every command does: the listing would stop there and
// lose the rest, and the run would refuse the board anyway.
TBytes ReadBoard(const std::string& path, const TReplList& repls,
                 TCompList& comps);

}  // namespace korvane
