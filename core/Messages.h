// The program's fixed texts: messages, dialog filters, settings keys and the
// few words of the board format that the reader and the run look for.
// Messages are UTF-8 (they are read by people); the board words are bytes.
#pragma once

namespace korvane::msg {

// Board format.
inline constexpr char Signature[] = "ACCEL_ASCII";
inline constexpr char NetlistKey[] = "(netlist";
inline constexpr char CompInstKey[] = "(compInst";
inline constexpr char OriginalNameKey[] = "(originalName";
inline constexpr char SchematicDesignKey[] = "(schematicDesign";
inline constexpr char ReplaceMarker[] = "::";

// Board reader and source choice.
inline constexpr char NotAsciiPcb[] = "Файл \"%s\" не ASCII PCB.";
inline constexpr char NotASchematic[] =
    "Файл \"%s\" — плата, а не схема. Выберите схему (*.sch) этой платы.";
inline constexpr char OtherDesign[] =
    "Схема \"%s\" описывает другой проект: у неё с платой общих "
    "обозначений %s из %s. Выберите схему этой платы.";
inline constexpr char FileNotExists[] = "Файл \"%s\" не существует.";
inline constexpr char NoSourceChosen[] =
    "Исходный файл не выбран. Выберите плату или схему.";
inline constexpr char PcadBinarySignature[] = "II\x02\x04";
inline constexpr char PcadBinary[] =
    "Это двоичный файл P-CAD. Откройте его в P-CAD и сохраните в формате "
    "ASCII (File > Save As, тип файла ASCII), затем выберите сохранённый "
    "файл.";

// Renaming run.
inline constexpr char DstExistsAsk[] =
    "Результирующий файл \"%s\" уже существует. Переписать?";
inline constexpr char EmptyRepls[] =
    "Список замен содержит пустые значения:\r\n%s";
inline constexpr char UnsafeRepls[] =
    "Список замен содержит недопустимые обозначения:\r\n%s\r\nОбозначение "
    "не может содержать кавычку или управляющий символ, начинаться или "
    "кончаться пробелом: файл был бы испорчен; не может содержать знак =: "
    "список замен не смог бы назвать его снова. Исправьте эти пары.";
inline constexpr char RenameDone[] =
    "Переименование завершено.\r\nРезультирующий файл \"%s\" записан.";
inline constexpr char DstIsSrcAsk[] =
    "Результирующий файл \"%s\" — это сам исходный файл: он будет заменён "
    "переименованной копией, и прежней платы не останется. Заменить "
    "исходный файл?";
inline constexpr char DstIsOtherSrc[] =
    "Результирующий файл \"%s\" — это исходный файл \"%s\" этого же "
    "запуска. Назовите другой результирующий файл, чтобы исходный остался "
    "как есть.";
inline constexpr char DstIsSrcByOtherName[] =
    "Результирующий файл \"%s\" — это исходный файл \"%s\" под другим "
    "именем. Назовите другой результирующий файл, чтобы исходный остался "
    "как есть.";
inline constexpr char WriteOverBoard[] =
    "Файл \"%s\" — это сама плата \"%s\". Назовите другой файл, чтобы "
    "плата осталась как есть.";
inline constexpr char WriteOverSchematic[] =
    "Файл \"%s\" — это сама схема \"%s\". Назовите другой файл, чтобы "
    "схема осталась как есть.";
inline constexpr char NothingToRename[] =
    "Ни одна пара списка замен не называет компонент файла \"%s\": ничего "
    "не записано. Проверьте старые обозначения списка.";
inline constexpr char NothingToRenameFiles[] =
    "Ни одна пара списка замен не называет компонент ни одного из файлов: "
    "ничего не записано. Проверьте старые обозначения списка.";
inline constexpr char EmptyListNothingDone[] =
    "Список замен пуст: ничего не записано. Добавьте пары или загрузите "
    "список.";
inline constexpr char DstTwice[] = "Результирующий файл \"%s\" назван дважды.";
inline constexpr char SrcTwice[] =
    "Исходный файл \"%s\" назван дважды. Назовите каждый файл один раз.";
inline constexpr char SrcHasNul[] =
    "Исходный файл \"%s\" содержит байт с кодом 0 (позиция %s): всё, что "
    "стоит за ним, было бы потеряно. Переименование не выполнено.";

// Replacement list editing and files.
inline constexpr char CompInRepl[] =
    "Компонент \"%s\" уже есть в списке замен.";
inline constexpr char ReplListNotEmpty[] =
    "Текущий список замен не пуст.\r\nЗагрузка из файла уничтожит текущий "
    "список.\r\nПродолжить?";
inline constexpr char ListCharNotCp1251[] =
    "Строка %s списка замен содержит символ %s, которого нет в кодировке "
    "Windows-1251. Замените его и загрузите список снова.";
inline constexpr char ListNotUtf8[] =
    "Список замен начинается как текст UTF-8, но строка %s не в этой "
    "кодировке. Сохраните список в UTF-8 или Windows-1251.";
inline constexpr char ListNotUtf16[] =
    "Список замен начинается как текст UTF-16, но обрывается в строке %s. "
    "Сохраните список заново.";
inline constexpr char ListHoldsNoPairs[] =
    "В файле \"%s\" нет ни одной пары СТАРОЕ=НОВОЕ: это не список замен. "
    "Список замен оставлен как был.";
inline constexpr char ListHasNul[] =
    "Файл \"%s\" содержит байт с кодом 0 (позиция %s): это не список "
    "замен, из него ничего не прочитано.";
inline constexpr char ListIsDesign[] =
    "Файл \"%s\" — плата или схема P-CAD, а не список замен. Выберите "
    "текстовый файл с парами СТАРОЕ=НОВОЕ.";
inline constexpr char ListIsPcadBinary[] =
    "Файл \"%s\" — двоичный файл P-CAD, а не список замен. Выберите "
    "текстовый файл с парами СТАРОЕ=НОВОЕ.";
inline constexpr char SourceHasBom[] =
    "Файл \"%s\" начинается с метки порядка байтов UTF-8, которой P-CAD "
    "не пишет. Сохраните его заново без неё (в Блокноте: «Сохранить как», "
    "кодировка ANSI) или снова из P-CAD.";
inline constexpr char DstIsList[] =
    "Результирующий файл \"%s\" — это список замен \"%s\" этого же "
    "запуска. Назовите другой результирующий файл, чтобы список остался "
    "как есть.";
inline constexpr char TxtFilter[] = "Текстовые файлы (*.txt)|*.txt";
inline constexpr char TxtExt[] = "txt";
inline constexpr char PcbFilter[] = "P-CAD PCB ASCII файлы (*.pcb)|*.pcb";
inline constexpr char SourceFilter[] =
    "P-CAD PCB ASCII файлы (*.pcb)|*.pcb|Схемы P-CAD ASCII (*.sch)|*.sch|"
    "Все файлы (*.*)|*.*";
inline constexpr char PcbExt[] = "pcb";

inline constexpr char FileExists[] = "Файл \"%s\" уже существует.";
inline constexpr char FileExistsAsk[] =
    "Файл \"%s\" уже существует. Заменить его?";
// A run that may not replace its result (no one to ask).
inline constexpr char ResultExists[] =
    "Результирующий файл \"%s\" уже существует. Измените результирующий "
    "файл и повторите попытку.";
inline constexpr char ResultIsSource[] =
    "Результирующий файл \"%s\" — это сам исходный файл. Назовите другой "
    "результирующий файл, чтобы исходный остался как есть.";

// Settings.
inline constexpr char IniSection[] = "Main";
inline constexpr char KeyDstPCBSuff[] = "DstPCBSuff";
inline constexpr char KeyPrefix[] = "Prefix";
inline constexpr char KeySuffix[] = "Suffix";
inline constexpr char KeyDelPath[] = "DelPath";
inline constexpr char DefaultDstSuffix[] = "_1";
inline constexpr char WindowSection[] = "Window";
inline constexpr char KeyLeft[] = "Left";
inline constexpr char KeyTop[] = "Top";
inline constexpr char KeyWidth[] = "Width";
inline constexpr char KeyHeight[] = "Height";
inline constexpr char UnableToWrite[] = "Unable to write to %s";

// Platform-style errors.
inline constexpr char CannotOpenFile[] = "Cannot open file \"%s\". %s";
inline constexpr char CannotCreateFile[] = "Cannot create file \"%s\". %s";
inline constexpr char StreamWriteError[] = "Stream write error";
inline constexpr char StreamWriteErrorWhy[] = "Stream write error. %s";
inline constexpr char StreamReadError[] = "Stream read error";
inline constexpr char ListIndexError[] = "List index out of bounds (%d)";
inline constexpr char OutOfMemory[] = "Out of memory";

}  // namespace korvane::msg
