#include "Error.h"

#include "Messages.h"
#include "text/Text.h"

namespace korvane {

namespace {

// The window shows a P-CAD binary design as no ASCII board, then says what
// to do with it.
const std::string& PcadBinaryPattern() {
  static const std::string text =
      std::string(msg::NotAsciiPcb) + " " + msg::PcadBinary;
  return text;
}

}  // namespace

const char* WindowPattern(MsgId id) {
  switch (id) {
    case MsgId::NoSourceChosen:
      return msg::NoSourceChosen;
    case MsgId::FileNotExists:
      return msg::FileNotExists;
    case MsgId::CannotOpenFile:
      return msg::CannotOpenFile;
    case MsgId::CannotCreateFile:
      return msg::CannotCreateFile;
    case MsgId::NotAsciiPcb:
      return msg::NotAsciiPcb;
    case MsgId::PcadBinary:
      return PcadBinaryPattern().c_str();
    case MsgId::NotASchematic:
      return msg::NotASchematic;
    case MsgId::OtherDesign:
      return msg::OtherDesign;
    case MsgId::SrcHasNul:
      return msg::SrcHasNul;
    case MsgId::StreamReadError:
      return msg::StreamReadError;
    case MsgId::StreamWriteError:
      return msg::StreamWriteError;
    case MsgId::StreamWriteErrorWhy:
      return msg::StreamWriteErrorWhy;
    case MsgId::OutOfMemory:
      return msg::OutOfMemory;
    case MsgId::ListIndexError:
      return msg::ListIndexError;
    case MsgId::WriteOverBoard:
      return msg::WriteOverBoard;
    case MsgId::WriteOverSchematic:
      return msg::WriteOverSchematic;
    case MsgId::DstTwice:
      return msg::DstTwice;
    case MsgId::SrcTwice:
      return msg::SrcTwice;
    case MsgId::DstIsOtherSrc:
      return msg::DstIsOtherSrc;
    case MsgId::DstIsSrcByOtherName:
      return msg::DstIsSrcByOtherName;
    case MsgId::ResultExists:
      return msg::ResultExists;
    case MsgId::ResultIsSource:
      return msg::ResultIsSource;
    case MsgId::EmptyRepls:
      return msg::EmptyRepls;
    case MsgId::UnsafeRepls:
      return msg::UnsafeRepls;
    case MsgId::ListCharNotCp1251:
      return msg::ListCharNotCp1251;
    case MsgId::ListNotUtf8:
      return msg::ListNotUtf8;
    case MsgId::ListNotUtf16:
      return msg::ListNotUtf16;
    case MsgId::ListHoldsNoPairs:
      return msg::ListHoldsNoPairs;
    case MsgId::ListHasNul:
      return msg::ListHasNul;
    case MsgId::ListIsDesign:
      return msg::ListIsDesign;
    case MsgId::ListIsPcadBinary:
      return msg::ListIsPcadBinary;
    case MsgId::SourceHasBom:
      return msg::SourceHasBom;
    case MsgId::DstIsList:
      return msg::DstIsList;
    case MsgId::UnableToWrite:
      return msg::UnableToWrite;
    case MsgId::OptionNotLength:
    case MsgId::OptionNotNumber:
    case MsgId::OptionNumberTwice:
    case MsgId::OptionPrefixNeeded:
    case MsgId::OptionPrefixTwice:
      // The renumbering dialog words these with its fields' labels.
      return "%s";
    case MsgId::RenameDone:
      return msg::RenameDone;
    case MsgId::NothingToRename:
      return msg::NothingToRename;
    case MsgId::NothingToRenameFiles:
      return msg::NothingToRenameFiles;
    case MsgId::EmptyListNothingDone:
      return msg::EmptyListNothingDone;
    case MsgId::Count:
      break;
  }
  return "";
}

std::string WindowText(const TMessage& m) {
  return Format(WindowPattern(m.Id), m.Args);
}

Error::Error(MsgId id, std::vector<std::string> args, std::string file)
    : std::runtime_error(WindowText({id, args})),
      FMessage{id, std::move(args)},
      FFile(std::move(file)) {}

std::string DisplayText(const std::string& message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + '.';
  return message;
}

}  // namespace korvane
