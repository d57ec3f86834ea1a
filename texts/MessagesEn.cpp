// The core's messages in English, each by its identifier, once.
#include "texts/Catalogue.h"

namespace korvane::texts {

// Pairs message identifiers with English patterns that are filled in when a message is shown.
// Placeholders count from one, so {2} takes the message's second argument, and an argument that
// the pattern doesn't name is left out: CannotOpenFile keeps the system's reason in second place
// and shows that alone. Many texts begin in lower case without a subject, because ErrorLine puts
// the file's name and a colon before them when the error has a file. A rewording may move a
// placeholder within its sentence but must keep its number, since the number is tied to the order
// in which the arguments are given.
extern const TMessageEntry kMessagesEn[] = {
    {MsgId::NoSourceChosen, "no board or schematic is given"},
    {MsgId::FileNotExists, "no such file"},
    {MsgId::CannotOpenFile, "can't be opened: {2}"},
    {MsgId::CannotCreateFile, "can't be written: {2}"},
    {MsgId::ResultNotAFile,
     "is no file but a device, a pipe or a socket: a result is written "
     "aside, checked, and then takes its name, which only a file can; "
     "name a file"},
    {MsgId::NotAsciiPcb,
     "not a P-CAD ASCII file (a board or schematic saved by P-CAD "
     "as ASCII)"},
    {MsgId::PcadBinary,
     "a binary P-CAD file, not a P-CAD ASCII file: open it in P-CAD, "
     "save it as ASCII (File > Save As, file type ASCII) and give the "
     "saved file"},
    {MsgId::NotASchematic,
     "a board, not a schematic: give the schematic (*.sch) of the "
     "board"},
    {MsgId::OtherDesign,
     "describes another design: only {2} of the {3} parts of the smaller "
     "file could be paired with the board's by their connections; give the "
     "schematic of this board"},
    {MsgId::SrcHasNul,
     "holds a byte of code 0 at offset {2}: it is a binary file, not "
     "P-CAD ASCII text, and nothing was read from it"},
    {MsgId::StreamReadError, "can't be read"},
    {MsgId::StreamWriteError, "can't be written"},
    {MsgId::StreamWriteErrorWhy, "can't be written: {1}"},
    {MsgId::OutOfMemory, "not enough memory"},
    {MsgId::ListIndexError, "internal error: list index out of bounds ({1})"},
    {MsgId::WriteOverBoard,
     "this is the board \"{2}\" itself; name another file, so that "
     "the board stays as it is"},
    {MsgId::WriteOverSchematic,
     "this is the schematic \"{2}\" itself; name another file, so "
     "that the schematic stays as it is"},
    {MsgId::SrcTwice,
     "given twice (by this name or another); give each FILE once"},
    {MsgId::DstTwice,
     "named as a result twice; give each FILE a result of its own"},
    {MsgId::DstIsOtherSrc,
     "this result is \"{2}\", a source of this run; name another "
     "result (-o, --suffix), so that the source stays as it is"},
    {MsgId::DstIsSrcByOtherName,
     "this result is the source \"{2}\" under another name; name "
     "another result (-o, --suffix), so that the source stays as it "
     "is"},
    {MsgId::ResultExists,
     "exists already: nothing written; add --yes to replace it"},
    {MsgId::ResultIsSource,
     "this result is the source itself: nothing written; add --yes "
     "to replace the source with its renamed copy, or name another "
     "result (-o, --suffix)"},
    {MsgId::EmptyRepls, "the list holds pairs with an empty side:\n{1}"},
    {MsgId::UnsafeRepls,
     "the list holds pairs that would break the file:\n{1}"},
    {MsgId::RefusedRepls, "the run refuses these pairs; change them:\n{1}"},
    {MsgId::RefusedFiles,
     "the run refuses these files together: nothing written"},
    {MsgId::ListCharNotCp1251,
     "the character {2} is not in the Windows-1251 code page; "
     "replace it"},
    {MsgId::ListNotUtf8,
     "the list begins as UTF-8 text, but this line is not UTF-8; "
     "save the list as UTF-8 or Windows-1251"},
    {MsgId::ListNotUtf16,
     "the list begins as UTF-16 text, but breaks off on this line; "
     "save the list again"},
    {MsgId::ListHoldsNoPairs,
     "holds no pair OLD=NEW: it is not a list of pairs"},
    {MsgId::ListHasNul,
     "holds a byte of code 0 at offset {2}: not a list file; nothing "
     "was read from it"},
    {MsgId::ListIsDesign,
     "a P-CAD board or schematic, not a list of pairs: give the list "
     "file (OLD=NEW a line)"},
    {MsgId::ListIsPcadBinary,
     "a binary P-CAD file, not a list of pairs: give the list file "
     "(OLD=NEW a line)"},
    {MsgId::SourceHasBom,
     "begins with a UTF-8 byte-order mark, which P-CAD never writes: "
     "save it again without one (from P-CAD, or in an editor as ANSI "
     "or Windows-1251 text)"},
    {MsgId::DstIsList,
     "this result is the list \"{2}\" of this run; name another "
     "result (-o, --suffix), so that the list stays as it is"},
    {MsgId::UnableToWrite, "can't be written"},
    {MsgId::Interrupted,
     "stopped (Ctrl+C) while the results replaced their files: every file "
     "was put back as it was; nothing written"},
    {MsgId::InputTooLarge,
     "is larger than {2}, far more than any board, schematic or list: "
     "not read"},
    {MsgId::NameBadChar,
     "the file name \"{1}\" holds {2}, which no file name may hold"},
    {MsgId::OptionNotLength,
     "needs a length in millimetres above 0 (such as 2.54), not "
     "\"{2}\""},
    {MsgId::OptionNotNumber, "needs a whole number from 1 to {3}, not \"{2}\""},
    {MsgId::OptionNumberTwice, "the plain first number is given twice"},
    {MsgId::OptionPrefixNeeded,
     "a prefix without digits is needed before \"=\": \"{2}\""},
    {MsgId::OptionPrefixTwice, "the prefix \"{2}\" is named twice"},
    {MsgId::RenameDone, "renamed copy written"},
    {MsgId::NothingToRename,
     "no pair of the list names a component of this file: nothing "
     "written; check the old designators of the list"},
    {MsgId::NothingToRenameFiles,
     "no pair of the list names a component of any FILE: nothing "
     "written; check the old designators of the list"},
    {MsgId::EmptyListNothingDone, "the list holds no pairs: nothing written"},
};
// The count comes from the array itself, so an entry added or removed changes it with no second
// place to edit. The division has to stand where the array is defined: a declaration without a
// length leaves the type incomplete, and sizeof would not compile on it. The extern gives the
// constant external linkage, which a const at namespace scope lacks unless a declaration says so.
// The table has no closing entry, so a loop over it must stop at this count: with 3 entries the
// indexes are 0 to 2.
extern const size_t kMessagesEnSize = sizeof kMessagesEn / sizeof *kMessagesEn;

}  // namespace korvane::texts
