// The core's messages in korvane-cli's Russian words.
#include "texts/Say.h"

using korvane::MsgId;

namespace korvane::texts {

namespace {

// Turns a message identifier into its Russian pattern through a switch, and PatternRu hands the
// result out of the file. The texts are string literals, so a returned pointer stays valid for the
// whole run and nobody frees it. They are still unfilled: {1} stands for the message's first
// argument and {2} for the second, numbered as in the English patterns, so one argument list
// serves both languages. A translation may reorder placeholders within its sentence but not
// renumber them, or the wrong argument is shown.
const char* Russian(MsgId id) {
  switch (id) {
    case MsgId::NoSourceChosen:
      return "не задана ни плата, ни схема";
    case MsgId::FileNotExists:
      return "такого файла нет";
    // The system's reason is the second argument here and in CannotCreateFile, and ReasonArgument
    // names the same place as index 1. WithReason may replace that argument by the catalogue's own
    // words before the text is filled, so the two numbers must change together.
    case MsgId::CannotOpenFile:
      return "не удаётся открыть: {2}";
    case MsgId::CannotCreateFile:
      return "не удаётся записать: {2}";
    case MsgId::NotAsciiPcb:
      return "это не файл P-CAD ASCII (плата или схема, сохранённая P-CAD в "
             "формате ASCII)";
    case MsgId::PcadBinary:
      return "это двоичный файл P-CAD, а не файл P-CAD ASCII: откройте его в "
             "P-CAD, сохраните в формате ASCII (File > Save As, тип файла "
             "ASCII) и укажите сохранённый файл";
    case MsgId::NotASchematic:
      return "это плата, а не схема: укажите схему (*.sch) этой платы";
    case MsgId::OtherDesign:
      return "описывает другой проект: с платой у неё общих обозначений {2} "
             "из {3}; укажите схему этой платы";
    case MsgId::SrcHasNul:
      return "содержит байт с кодом 0 (позиция {2}): это двоичный файл, а не "
             "текст P-CAD ASCII, и из него ничего не прочитано";
    case MsgId::StreamReadError:
      return "не удаётся прочитать";
    case MsgId::StreamWriteError:
      return "не удаётся записать";
    // Here the reason is the first argument, not the second as for a file that can't be opened.
    // StreamWriteError above is the wording with no reason to show.
    case MsgId::StreamWriteErrorWhy:
      return "не удаётся записать: {1}";
    case MsgId::OutOfMemory:
      return "не хватает памяти";
    case MsgId::ListIndexError:
      return "внутренняя ошибка: индекс списка вне границ ({1})";
    case MsgId::WriteOverBoard:
      return "это сама плата \"{2}\"; укажите другой файл, чтобы плата "
             "осталась как есть";
    case MsgId::WriteOverSchematic:
      return "это сама схема \"{2}\"; укажите другой файл, чтобы схема "
             "осталась как есть";
    case MsgId::SrcTwice:
      return "указан дважды (этим или другим именем); укажите каждый FILE "
             "один раз";
    case MsgId::DstTwice:
      return "назван результатом дважды; у каждого FILE должен быть свой "
             "результат";
    case MsgId::DstIsOtherSrc:
      return "этот результат — \"{2}\", исходный файл этого же запуска; "
             "укажите другой результат (-o, --suffix), чтобы исходный файл "
             "остался как есть";
    case MsgId::DstIsSrcByOtherName:
      return "этот результат — исходный файл \"{2}\" под другим именем; "
             "укажите другой результат (-o, --suffix), чтобы исходный файл "
             "остался как есть";
    case MsgId::ResultExists:
      return "уже существует: ничего не записано; добавьте --yes, чтобы "
             "заменить его";
    case MsgId::ResultIsSource:
      return "этот результат — сам исходный файл: ничего не записано; "
             "добавьте --yes, чтобы заменить исходный файл его "
             "переименованной копией, или укажите другой результат (-o, "
             "--suffix)";
    // ShownArgs passes the arguments of this message on unchanged, so {1} is the first argument
    // just as it was given.
    case MsgId::EmptyRepls:
      return "в списке есть пары с пустой стороной:\n{1}";
    // ShownArgs joins the pairs of this message into one text before it is filled, so {1} takes
    // them all. The sides "R1" and " R2" come out as R1 → " R2", the second quoted for its leading
    // blank.
    case MsgId::UnsafeRepls:
      return "в списке есть пары, которые испортили бы файл:\n{1}";
    // For this message and the next two the first argument is the line in the list. ErrorLine
    // shows it after the file's name, so the pattern leaves {1} out: the arguments 7 and Ω give
    // "символа Ω нет в кодировке...", with "list.txt:7: " before it.
    case MsgId::ListCharNotCp1251:
      return "символа {2} нет в кодировке Windows-1251; замените его";
    case MsgId::ListNotUtf8:
      return "список начинается как текст UTF-8, но эта строка не в UTF-8; "
             "сохраните список в UTF-8 или Windows-1251";
    case MsgId::ListNotUtf16:
      return "список начинается как текст UTF-16, но обрывается в этой "
             "строке; сохраните список заново";
    case MsgId::ListHoldsNoPairs:
      return "нет ни одной пары СТАРОЕ=НОВОЕ: это не список замен";
    case MsgId::ListHasNul:
      return "содержит байт с кодом 0 (позиция {2}): это не список замен, из "
             "него ничего не прочитано";
    case MsgId::ListIsDesign:
      return "это плата или схема P-CAD, а не список замен: укажите файл "
             "списка (СТАРОЕ=НОВОЕ в строке)";
    case MsgId::ListIsPcadBinary:
      return "это двоичный файл P-CAD, а не список замен: укажите файл "
             "списка (СТАРОЕ=НОВОЕ в строке)";
    case MsgId::SourceHasBom:
      return "начинается с метки порядка байтов UTF-8, которой P-CAD не "
             "пишет: сохраните его заново без неё (из P-CAD или в редакторе "
             "как текст ANSI, Windows-1251)";
    case MsgId::DstIsList:
      return "этот результат — список \"{2}\" этого же запуска; укажите "
             "другой результат (-o, --suffix), чтобы список остался как есть";
    case MsgId::UnableToWrite:
      return "не удаётся записать";
    case MsgId::OptionNotLength:
      return "нужна длина в миллиметрах больше 0 (например, 2.54), а не "
             "«{2}»";
    // The upper bound comes as an argument, so the text needs no change when the limit does. With
    // 0 as the second argument and 999 as the third it reads "нужно целое число от 1 до 999, а не
    // «0»".
    case MsgId::OptionNotNumber:
      return "нужно целое число от 1 до {3}, а не «{2}»";
    case MsgId::OptionNumberTwice:
      return "общий первый номер дан дважды";
    case MsgId::OptionPrefixNeeded:
      return "перед «=» нужен префикс без цифр: «{2}»";
    case MsgId::OptionPrefixTwice:
      return "префикс «{2}» назван дважды";
    case MsgId::RenameDone:
      return "переименованная копия записана";
    case MsgId::NothingToRename:
      return "ни одна пара списка не называет компонент этого файла: ничего "
             "не записано; проверьте старые обозначения списка";
    case MsgId::NothingToRenameFiles:
      return "ни одна пара списка не называет компонент ни одного FILE: "
             "ничего не записано; проверьте старые обозначения списка";
    case MsgId::EmptyListNothingDone:
      return "в списке нет пар: ничего не записано";
    // Count has no text of its own and leaves the switch for the empty string below.
    case MsgId::Count:
      break;
  }
  // An identifier without a case gets an empty pattern and not null, since building a std::string
  // or string_view from a null pointer is undefined.
  return "";
}

}  // namespace

const char* PatternRu(MsgId id) { return Russian(id); }

}  // namespace korvane::texts
