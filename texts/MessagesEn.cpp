// The core's messages in korvane-cli's English words.
#include "texts/Say.h"

using korvane::MsgId;

namespace korvane::texts {

namespace {

const char* English(MsgId id) {
  switch (id) {
    case MsgId::NoSourceChosen:
      return "no board or schematic is given";
    case MsgId::FileNotExists:
      return "no such file";
    case MsgId::CannotOpenFile:
      return "can't be opened: {2}";
    case MsgId::CannotCreateFile:
      return "can't be written: {2}";
    case MsgId::NotAsciiPcb:
      return "not a P-CAD ASCII file (a board or schematic saved by P-CAD "
             "as ASCII)";
    case MsgId::PcadBinary:
      return "a binary P-CAD file, not a P-CAD ASCII file: open it in P-CAD, "
             "save it as ASCII (File > Save As, file type ASCII) and give the "
             "saved file";
    case MsgId::NotASchematic:
      return "a board, not a schematic: give the schematic (*.sch) of the "
             "board";
    case MsgId::OtherDesign:
      return "describes another design: it shares {2} of {3} designators "
             "with the board; give the schematic of this board";
    case MsgId::SrcHasNul:
      return "holds a byte of code 0 at offset {2}: it is a binary file, not "
             "P-CAD ASCII text, and nothing was read from it";
    case MsgId::StreamReadError:
      return "can't be read";
    case MsgId::StreamWriteError:
      return "can't be written";
    case MsgId::StreamWriteErrorWhy:
      return "can't be written: {1}";
    case MsgId::OutOfMemory:
      return "not enough memory";
    case MsgId::ListIndexError:
      return "internal error: list index out of bounds ({1})";
    case MsgId::WriteOverBoard:
      return "this is the board \"{2}\" itself; name another file, so that "
             "the board stays as it is";
    case MsgId::WriteOverSchematic:
      return "this is the schematic \"{2}\" itself; name another file, so "
             "that the schematic stays as it is";
    case MsgId::SrcTwice:
      return "given twice (by this name or another); give each FILE once";
    case MsgId::DstTwice:
      return "named as a result twice; give each FILE a result of its own";
    case MsgId::DstIsOtherSrc:
      return "this result is \"{2}\", a source of this run; name another "
             "result (-o, --suffix), so that the source stays as it is";
    case MsgId::DstIsSrcByOtherName:
      return "this result is the source \"{2}\" under another name; name "
             "another result (-o, --suffix), so that the source stays as it "
             "is";
    case MsgId::ResultExists:
      return "exists already: nothing written; add --yes to replace it";
    case MsgId::ResultIsSource:
      return "this result is the source itself: nothing written; add --yes "
             "to replace the source with its renamed copy, or name another "
             "result (-o, --suffix)";
    case MsgId::EmptyRepls:
      return "the list holds pairs with an empty side:\n{1}";
    case MsgId::UnsafeRepls:
      return "the list holds pairs that would break the file:\n{1}";
    case MsgId::ListCharNotCp1251:
      return "the character {2} is not in the Windows-1251 code page; "
             "replace it";
    case MsgId::ListNotUtf8:
      return "the list begins as UTF-8 text, but this line is not UTF-8; "
             "save the list as UTF-8 or Windows-1251";
    case MsgId::ListNotUtf16:
      return "the list begins as UTF-16 text, but breaks off on this line; "
             "save the list again";
    case MsgId::ListHoldsNoPairs:
      return "holds no pair OLD=NEW: it is not a list of pairs";
    case MsgId::ListHasNul:
      return "holds a byte of code 0 at offset {2}: not a list file; nothing "
             "was read from it";
    case MsgId::ListIsDesign:
      return "a P-CAD board or schematic, not a list of pairs: give the list "
             "file (OLD=NEW a line)";
    case MsgId::ListIsPcadBinary:
      return "a binary P-CAD file, not a list of pairs: give the list file "
             "(OLD=NEW a line)";
    case MsgId::SourceHasBom:
      return "begins with a UTF-8 byte-order mark, which P-CAD never writes: "
             "save it again without one (from P-CAD, or in an editor as ANSI "
             "or Windows-1251 text)";
    case MsgId::DstIsList:
      return "this result is the list \"{2}\" of this run; name another "
             "result (-o, --suffix), so that the list stays as it is";
    case MsgId::UnableToWrite:
      return "can't be written";
    case MsgId::OptionNotLength:
      return "needs a length in millimetres above 0 (such as 2.54), not "
             "\"{2}\"";
    case MsgId::OptionNotNumber:
      return "needs a whole number from 1 to {3}, not \"{2}\"";
    case MsgId::OptionNumberTwice:
      return "the plain first number is given twice";
    case MsgId::OptionPrefixNeeded:
      return "a prefix without digits is needed before \"=\": \"{2}\"";
    case MsgId::OptionPrefixTwice:
      return "the prefix \"{2}\" is named twice";
    case MsgId::RenameDone:
      return "renamed copy written";
    case MsgId::NothingToRename:
      return "no pair of the list names a component of this file: nothing "
             "written; check the old designators of the list";
    case MsgId::NothingToRenameFiles:
      return "no pair of the list names a component of any FILE: nothing "
             "written; check the old designators of the list";
    case MsgId::EmptyListNothingDone:
      return "the list holds no pairs: nothing written";
    case MsgId::Count:
      break;
  }
  return "";
}

}  // namespace

const char* PatternEn(MsgId id) { return English(id); }

}  // namespace korvane::texts
