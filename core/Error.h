#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

// What a message says, named apart from how any program words it: each
// program renders an identifier and its arguments from its own catalogue,
// in its own language.
enum class MsgId : unsigned char {
  NoSourceChosen,
  FileNotExists,        // path
  CannotOpenFile,       // path, the system's reason
  CannotCreateFile,     // path, the system's reason
  ResultNotAFile,       // path: a device, a pipe or a socket as a result
  NotAsciiPcb,          // path
  PcadBinary,           // path: a P-CAD binary design
  NotASchematic,        // path
  OtherDesign,          // path, parts paired, of how many
  SrcHasNul,            // path, the byte's offset
  InputTooLarge,        // path, the limit ("1 GiB")
  Interrupted,          // a stop asked for while results replaced targets
  StreamReadError,      //
  StreamWriteError,     //
  StreamWriteErrorWhy,  // the system's reason
  OutOfMemory,          //
  ListIndexError,       // index
  WriteOverBoard,       // path, the board's path
  WriteOverSchematic,   // path, the schematic's path
  DstTwice,             // path
  SrcTwice,             // path: one source given twice
  DstIsOtherSrc,        // result, source
  DstIsSrcByOtherName,  // result, source
  DstIsList,            // result, the list file
  ResultExists,         // path: a run that may not replace it
  ResultIsSource,       // path: a run that may not replace its source
  EmptyRepls,           // the pairs, one a line
  UnsafeRepls,          // each pair's old and new side, in turn
  RefusedRepls,         // each pair's old and new side, in turn: pairs that
                        // a finding the run refuses flags
  RefusedFiles,         // the run's files have a finding the run refuses
  ListCharNotCp1251,    // line, the character ("U+0410")
  ListNotUtf8,          // line
  ListNotUtf16,         // line
  ListHoldsNoPairs,     // path
  ListHasNul,           // path, the byte's offset
  ListIsDesign,         // path: a P-CAD ASCII board or schematic
  ListIsPcadBinary,     // path: a P-CAD binary design
  SourceHasBom,         // path: begins with a UTF-8 byte-order mark
  UnableToWrite,        // path
  NameBadChar,          // the name as typed, the character it may not hold
  // A renumbering option that can't be read; the option by its identity
  // (RenumberOptionName), which each front end names with its own label.
  OptionNotLength,       // option, the text: no length in millimetres
  OptionNotNumber,       // option, the text, the largest number
  OptionNumberTwice,     // option: the plain first number given twice
  OptionPrefixNeeded,    // option, the item: no prefix before "="
  OptionPrefixTwice,     // option, the prefix: named twice
  RenameDone,            // the result's path
  NothingToRename,       // path
  NothingToRenameFiles,  //
  EmptyListNothingDone,  //
  Count
};

// What the system said of a failure, as far as a program words it in its
// own language: the common reasons by name, the rest as the system's text.
enum class OsReason : unsigned char {
  None,  // no system failure, or one the program has no words of its own for
  NotFound,
  PermissionDenied,
  NoSpace,
  ReadOnly,
  IsAFolder,
  NotAFolder,
  TooLarge,
  NameTooLong,
  NoDevice,
  LinkLoop,
  Busy,
  IsASocket,
};

struct TMessage {
  MsgId Id = MsgId::Count;
  std::vector<std::string> Args;  // UTF-8
  explicit operator bool() const { return Id != MsgId::Count; }
};

// The one error the core raises: a message, and the file it concerns
// (absolute) where there is one, so that a display that words its own
// messages (the command line) can name it first. Each program words it
// from its catalogue; what() only names the identifier, for a log.
class Error : public std::runtime_error {
 public:
  explicit Error(MsgId id, std::vector<std::string> args = {},
                 std::string file = {});
  const TMessage& Message() const { return FMessage; }
  MsgId Id() const { return FMessage.Id; }
  const std::string& File() const { return FFile; }
  // The system's reason among the arguments, named; None when there is no
  // such argument or the program has no words of its own for it.
  OsReason Reason() const { return FReason; }
  Error& Because(OsReason reason) {
    FReason = reason;
    return *this;
  }

 private:
  TMessage FMessage;
  std::string FFile;
  OsReason FReason = OsReason::None;
};

}  // namespace korvane
