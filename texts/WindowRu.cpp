/*
 * Holds the Russian wording in two tables, one of the window's own words and one of the core's
 * messages, and turns ids into texts. Each lookup function spreads its table once into an array
 * indexed by id, so the rows may stand in any order and a text is found without a search.
 * WindowText goes on from there: it takes a message's pattern and has Format put the arguments in.
 * DisplayText works apart from the tables, on a finished string. The pointers returned stay good
 * until the program ends.
 */
#include "texts/WindowRu.h"

#include <array>

#include "texts/Say.h"

namespace korvane::texts {

// The numbered places in a text are a contract with the caller's order of arguments, though a
// sentence may use them in any order. The collision texts count the answers as {1} designators
// only, {2} with lettering, {3} everywhere, {4} cancel, so MergesChangeBoard can start with {3}
// and still name the right button. About closes with {4} and adds the full stop itself, which is
// why LicencesBeside and LicencesInPackage have none. The leading space or comma of PointKept,
// PointSame and GridUnit belongs to the text: they read on from what stands before them.
extern const TWindowWordEntry kWindowWordsRu[] = {
    {W::CompInRepl, "Компонент \"{1}\" уже есть в списке замен."},
    {W::ReplListNotEmpty,
     "Текущий список замен не пуст.\r\nЗагрузка из файла уничтожит текущий "
     "список.\r\nПродолжить?"},
    {W::ReplListNotEmptyRenumber,
     "Текущий список замен не пуст.\r\nПары перенумерации заменят текущий "
     "список.\r\nПродолжить?"},
    {W::FileExistsAsk, "Файл \"{1}\" уже существует. Заменить его?"},
    {W::DstExistsAsk,
     "Результирующий файл \"{1}\" уже существует. Переписать?"},
    {W::DstIsSrcAsk,
     "Результирующий файл \"{1}\" — это сам исходный файл: он будет заменён "
     "переименованной копией, и прежней платы не останется. Заменить исходный "
     "файл?"},
    {W::TxtFilter, "Текстовые файлы (*.txt)|*.txt"},
    {W::PcbFilter, "P-CAD PCB ASCII файлы (*.pcb)|*.pcb"},
    {W::SourceFilter,
     "P-CAD PCB ASCII файлы (*.pcb)|*.pcb|Схемы P-CAD ASCII (*.sch)|*.sch|Все "
     "файлы (*.*)|*.*"},
    {W::HelpMissing,
     "Справки нет там, где она должна быть: {1}. Установите программу "
     "заново или положите файл help.chm рядом с ней."},
    {W::SourceLabel, "Исходный файл:"},
    {W::SourceHint, "Открыть исходный PCB ASCII файл (Ctrl+O)"},
    {W::RunButton, "З&аменить"},
    {W::HelpButton, "&Справка..."},
    {W::ResultLabel, "Результирующий файл:"},
    {W::ResultHint, "Указать результирующий PCB ASCII файл"},
    {W::CloseButton, "&Закрыть"},
    {W::CompsLabel, "Компоненты:"},
    {W::ReplsLabel, "Список замен:"},
    {W::InsertHint, "Вставить выделенные компоненты в список замен (Ins)"},
    {W::InsertAllHint, "Вставить все компоненты в список замен (Ctrl+Ins)"},
    {W::DeleteHint, "Удалить выделенные компоненты из списка замен (Del)"},
    {W::OpenListHint, "Открыть файл со списком замен (Ctrl+L)"},
    {W::SaveListHint, "Сохранить файл со списком замен (Ctrl+S)"},
    {W::RenumberHint, "Перенумеровать по положению на плате… (Ctrl+R)"},
    {W::PrefixLabel, "Префиксом"},
    {W::SuffixLabel, "Суффиксом"},
    {W::InsertGroup, " Вставлять с "},
    {W::DelPathCheck, "Удалить путь к файлу в заголовке"},
    {W::ListChangedAsk, "Список замен изменён и не сохранён. Сохранить его?"},
    {W::ColOld, "Что"},
    {W::ColNew, "Чем"},
    {W::HelpNoViewer,
     "Справку не удалось открыть: в системе нет программы, которая её покажет. "
     "Откройте в браузере файл\r\n{1}"},
    {W::LicencesBeside, "в файлах LICENSE и LGPL-Qt.txt рядом с программой"},
    {W::LicencesInPackage, "в файле /usr/share/doc/korvane/copyright"},
    {W::About,
     "{1} {2}\r\nПереименование позиционных обозначений в файлах P-CAD PCB "
     "ASCII.\r\n\r\nКак работать с программой — в справке "
     "(F1).\r\n\r\nЛицензия MIT. Окно построено на Qt {3} (GNU LGPL v3); "
     "korvane-cli разбирает параметры библиотекой CLI11 (лицензия BSD). Тексты "
     "лицензий — {4}."},
    {W::AboutCaption, "О программе"},
    {W::EmptyAffixes,
     "Префикс и суффикс пусты: каждая пара оставила бы обозначение как есть. "
     "Задайте префикс или суффикс в группе «Вставлять с»."},
    {W::NothingPlaced,
     "На плате нет размещённых компонентов: перенумеровать по положению "
     "нечего."},
    {W::PointKept, " — не меняется"},
    {W::PointSame, " — номер тот же"},
    {W::KindFolder, "Папка"},
    {W::KindFile, "Файл"},
    {W::KindFileOf, "Файл {1}"},
    {W::SizeBytes, "{1} байт"},
    {W::SizeKB, "КБ"},
    {W::SizeMB, "МБ"},
    {W::SizeGB, "ГБ"},
    {W::SizeTB, "ТБ"},
    {W::RenumberTitle, "Перенумерация по положению на плате"},
    {W::OrderRows, "по строкам"},
    {W::OrderColumns, "по столбцам"},
    {W::OrderNumbers, "по номерам"},
    {W::CornerTopLeft, "слева сверху"},
    {W::CornerTopRight, "справа сверху"},
    {W::CornerBottomLeft, "слева снизу"},
    {W::CornerBottomRight, "справа снизу"},
    {W::BottomOwnCheck, "Нижняя сторона с номера"},
    {W::MirrorBottomCheck, "Нижнюю сторону — как видно снизу"},
    {W::NoSchematicShown, "нет"},
    {W::SchematicHint,
     "Схема, чьи обозначения, которых нет на плате, сохраняют номера"},
    {W::NoSchematicHint, "Без схемы"},
    {W::OrderGroup, "Порядок"},
    {W::GridUnit, ", мм:"},
    {W::OrderLabel, "Порядок:"},
    {W::CornerLabel, "Начать с угла:"},
    {W::NumbersGroup, "Номера"},
    {W::OnlyLabel, "Только префиксы:"},
    {W::SkipLabel, "Не трогать:"},
    {W::SchematicLabel, "Схема:"},
    {W::FitButton, "По размеру окна"},
    {W::ToListButton, "В список замен"},
    {W::SavePictureButton, "Сохранить картинку..."},
    {W::NothingToRenumberShown, "Менять нечего: номера уже такие."},
    {W::SvgFilter, "Рисунок SVG (*.svg)|*.svg"},
    {W::SchematicFilter, "Схемы P-CAD ASCII (*.sch)|*.sch|Все файлы (*.*)|*.*"},
    {W::PictureHint,
     "Колесо мыши — масштаб, перетаскивание — сдвиг; подсказка у точки — "
     "старое и новое обозначение."},
    {W::OnlyPlaceholder, "все; например R, C"},
    {W::WillRenumber, "Будет перенумеровано: {1}"},
    {W::UnknownOnlyPrefix,
     "«Только префиксы»: у платы нет обозначений с префиксом «{1}»"},
    {W::HiddenLabels,
     "Подписей, которым не хватило места при этом масштабе: {1} (увеличьте "
     "картинку)."},
    {W::LeftAloneHead, "Не меняются:"},
    {W::GridLabel, "Шаг сетки"},
    {W::StartLabel, "Первый номер"},
    {W::BoardReadAgain,
     "Файл платы изменился на диске после того, как был выбран, и прочитан "
     "заново: компоненты и пометки списка замен показаны по нему. Проверьте "
     "список замен и нажмите «Заменить» ещё раз."},
    {W::NothingToSave,
     "Список замен пуст: сохранять нечего. Добавьте пары или загрузите "
     "список."},
    {W::CompsInRepl,
     "Эти компоненты уже есть в списке замен ({1}), они не вставлены "
     "снова: {2}."},
    {W::SourceIsChosen,
     "Исходный файл не вводится: выберите его кнопкой с папкой справа "
     "(Ctrl+O) или перетащите файл платы в окно."},
    {W::Yes, "Да"},
    {W::No, "Нет"},
    {W::Continue, "Продолжить"},
    {W::Cancel, "Отмена"},
    {W::RunDesignatorsOnly, "Только обозначения"},
    {W::RunWithLettering, "Обозначения и надписи"},
    {W::RunAll, "Все вхождения"},
    {W::MergesChangeBoard,
     "{3} изменит соединения платы; {1} и {2} их не тронут."},
    {W::CollidesHead,
     "Старые обозначения этих пар стоят и в других местах платы:"},
    {W::CollidesAnswers,
     "{1} заменит их только там, где они обозначают компоненты, а цепи, "
     "выводы, стили и надписи оставит как есть.\r\n{2} заменит ещё и "
     "надписи на плате, которые называют эти компоненты, а цепи, выводы и "
     "прочее оставит.\r\n{3} заменит их везде: в цепях, выводах, стилях, "
     "библиотеке и надписях."},
    {W::AllLeavesBrokenLettering,
     "Надписи, в которых после обозначения стоит перенос строки, {3} не "
     "тронет, а {2} заменит."},
    {W::CancelWritesNothing, "{4} ничего не запишет."},
    {W::ConsentHead, "Прежде чем записать плату, проверьте эти пары:"},
    {W::ConsentDuplicates,
     "Одно обозначение получат несколько компонентов, и в такой плате их не "
     "различить:"},
    {W::ConsentMerges, "Замена сделает одним то, что было разным:"},
    {W::ConsentBadChar, "В парах есть символы, недопустимые в обозначении:"},
    {W::ConsentScript, "В парах смешаны латинские и кириллические буквы:"},
    {W::ConsentAnswers, "{1} запишет плату так, {2} ничего не запишет."},
    {W::CutShort,
     "Файл \"{1}\" заканчивается на строке {2} внутри незакрытого блока: "
     "возможно, он обрезан (файл P-CAD кончается строкой \")\"). Проверьте "
     "его, прежде чем заменять."},
    {W::MenuInsert, "Вставить в список замен"},
    {W::MenuInsertAll, "Вставить все"},
    {W::MenuDelete, "Удалить из списка замен"},
    {W::MenuEdit, "Изменить"},
    {W::MenuUndo, "Отменить"},
    {W::MenuRedo, "Повторить"},
    {W::MenuLoad, "Открыть список замен…"},
    {W::MenuSave, "Сохранить список замен…"},
};
// Counted from the array, so a new row needs no second edit. The sum has to stand where the array
// is complete: sizeof doesn't compile on a declaration without a bound. A const at namespace level
// is private to its file unless declared extern, hence the word here.
extern const size_t kWindowWordsRuSize =
    sizeof kWindowWordsRu / sizeof *kWindowWordsRu;

// The renumbering dialog words the option faults with its fields' labels
// (OptionFaultRu); elsewhere they show their option's identity.
extern const TWindowMessageEntry kWindowMessagesRu[] = {
    {MsgId::NoSourceChosen,
     "Исходный файл не выбран. Выберите плату или схему."},
    {MsgId::FileNotExists, "Файл \"{1}\" не существует."},
    {MsgId::CannotOpenFile, "Cannot open file \"{1}\". {2}"},
    {MsgId::CannotCreateFile, "Cannot create file \"{1}\". {2}"},
    {MsgId::ResultNotAFile,
     "\"{1}\" — не файл, а устройство, канал или сокет: результат пишется "
     "рядом, проверяется и только потом получает это имя, а так можно лишь "
     "с файлом. Укажите файл."},
    {MsgId::NotAsciiPcb, "Файл \"{1}\" не ASCII PCB."},
    {MsgId::PcadBinary,
     "Файл \"{1}\" не ASCII PCB. Это двоичный файл P-CAD. Откройте его в P-CAD "
     "и сохраните в формате ASCII (File > Save As, тип файла ASCII), затем "
     "выберите сохранённый файл."},
    {MsgId::NotASchematic,
     "Файл \"{1}\" — плата, а не схема. Выберите схему (*.sch) этой платы."},
    {MsgId::OtherDesign,
     "Схема \"{1}\" описывает другой проект: по соединениям с платой удалось "
     "сопоставить лишь {2} из {3} компонентов меньшего из файлов. Выберите "
     "схему этой платы."},
    {MsgId::SrcHasNul,
     "Исходный файл \"{1}\" содержит байт с кодом 0 (позиция {2}): всё, что "
     "стоит за ним, было бы потеряно. Переименование не выполнено."},
    {MsgId::StreamReadError, "Stream read error"},
    {MsgId::StreamWriteError, "Stream write error"},
    {MsgId::StreamWriteErrorWhy, "Stream write error. {1}"},
    {MsgId::OutOfMemory, "Out of memory"},
    {MsgId::ListIndexError, "List index out of bounds ({1})"},
    {MsgId::WriteOverBoard,
     "Файл \"{1}\" — это сама плата \"{2}\". Назовите другой файл, чтобы плата "
     "осталась как есть."},
    {MsgId::WriteOverSchematic,
     "Файл \"{1}\" — это сама схема \"{2}\". Назовите другой файл, чтобы схема "
     "осталась как есть."},
    {MsgId::DstTwice, "Результирующий файл \"{1}\" назван дважды."},
    {MsgId::SrcTwice,
     "Исходный файл \"{1}\" назван дважды. Назовите каждый файл один раз."},
    {MsgId::DstIsOtherSrc,
     "Результирующий файл \"{1}\" — это исходный файл \"{2}\" этого же "
     "запуска. Назовите другой результирующий файл, чтобы исходный остался как "
     "есть."},
    {MsgId::DstIsSrcByOtherName,
     "Результирующий файл \"{1}\" — это исходный файл \"{2}\" под другим "
     "именем. Назовите другой результирующий файл, чтобы исходный остался как "
     "есть."},
    {MsgId::ResultExists,
     "Результирующий файл \"{1}\" уже существует. Измените результирующий файл "
     "и повторите попытку."},
    {MsgId::ResultIsSource,
     "Результирующий файл \"{1}\" — это сам исходный файл. Назовите другой "
     "результирующий файл, чтобы исходный остался как есть."},
    {MsgId::EmptyRepls, "Список замен содержит пустые значения:\r\n{1}"},
    {MsgId::UnsafeRepls,
     "Список замен содержит недопустимые обозначения:\r\n{1}\r\nОбозначение не "
     "может содержать кавычку или управляющий символ, начинаться или кончаться "
     "пробелом: файл был бы испорчен; не может содержать знак =: список замен "
     "не смог бы назвать его снова. Исправьте эти пары."},
    {MsgId::RefusedRepls,
     "Переименование не принимает эти пары списка замен:\r\n{1}\r\nИсправьте "
     "их."},
    {MsgId::RefusedFiles,
     "Переименование не принимает эти файлы вместе. Ничего не записано."},
    {MsgId::ListCharNotCp1251,
     "Строка {1} списка замен содержит символ {2}, которого нет в кодировке "
     "Windows-1251. Замените его и загрузите список снова."},
    {MsgId::ListNotUtf8,
     "Список замен начинается как текст UTF-8, но строка {1} не в этой "
     "кодировке. Сохраните список в UTF-8 или Windows-1251."},
    {MsgId::ListNotUtf16,
     "Список замен начинается как текст UTF-16, но обрывается в строке {1}. "
     "Сохраните список заново."},
    {MsgId::ListHoldsNoPairs,
     "В файле \"{1}\" нет ни одной пары СТАРОЕ=НОВОЕ: это не список замен. "
     "Список замен оставлен как был."},
    {MsgId::ListHasNul,
     "Файл \"{1}\" содержит байт с кодом 0 (позиция {2}): это не список замен, "
     "из него ничего не прочитано."},
    {MsgId::ListIsDesign,
     "Файл \"{1}\" — плата или схема P-CAD, а не список замен. Выберите "
     "текстовый файл с парами СТАРОЕ=НОВОЕ."},
    {MsgId::ListIsPcadBinary,
     "Файл \"{1}\" — двоичный файл P-CAD, а не список замен. Выберите "
     "текстовый файл с парами СТАРОЕ=НОВОЕ."},
    {MsgId::SourceHasBom,
     "Файл \"{1}\" начинается с метки порядка байтов UTF-8, которой P-CAD не "
     "пишет. Сохраните его заново без неё (в Блокноте: «Сохранить как», "
     "кодировка ANSI) или снова из P-CAD."},
    {MsgId::DstIsList,
     "Результирующий файл \"{1}\" — это список замен \"{2}\" этого же запуска. "
     "Назовите другой результирующий файл, чтобы список остался как есть."},
    {MsgId::UnableToWrite, "Unable to write to {1}"},
    {MsgId::Interrupted,
     "Программу попросили остановиться, когда результаты заменяли свои "
     "файлы: каждый файл возвращён как был. Ничего не записано."},
    {MsgId::InputTooLarge,
     "Файл \"{1}\" больше {2}: ни плата, ни схема, ни список замен не "
     "бывают так велики. Файл не прочитан."},
    {MsgId::NameBadChar,
     "Имя файла \"{1}\" содержит символ {2}, который имя файла содержать не "
     "может. Исправьте имя."},
    {MsgId::OptionNotLength, "{1}"},
    {MsgId::OptionNotNumber, "{1}"},
    {MsgId::OptionNumberTwice, "{1}"},
    {MsgId::OptionPrefixNeeded, "{1}"},
    {MsgId::OptionPrefixTwice, "{1}"},
    {MsgId::RenameDone,
     "Переименование завершено.\r\nРезультирующий файл \"{1}\" записан."},
    {MsgId::NothingToRename,
     "Ни одна пара списка замен не называет компонент файла \"{1}\": ничего не "
     "записано. Проверьте старые обозначения списка."},
    {MsgId::NothingToRenameFiles,
     "Ни одна пара списка замен не называет компонент ни одного из файлов: "
     "ничего не записано. Проверьте старые обозначения списка."},
    {MsgId::EmptyListNothingDone,
     "Список замен пуст: ничего не записано. Добавьте пары или загрузите "
     "список."},
};
// The bytes of the table over the bytes of one row: three rows of 16 bytes would give 48 / 16 = 3.
// It is a constant expression, so it is set before any code runs.
extern const size_t kWindowMessagesRuSize =
    sizeof kWindowMessagesRu / sizeof *kWindowMessagesRu;

// Returns the text with its places unfilled: SourceLabel can be shown as it is, while SizeBytes is
// "{1} байт" and has to go through Format. SizeKB to SizeTB have no place for a number, so the
// caller must join it on. Button texts keep their &, which marks the access key: RunButton and
// CloseButton both begin with З, so RunButton marks its а instead, and the two keys differ.
const char* WindowWord(W id) {
  // The lambda runs on the first call and the static keeps its result. Another thread that arrives
  // meanwhile waits for it, so the array is never read half filled, and being const it needs no
  // lock later.
  static const auto texts = [] {
    // One slot for each id below Count, which therefore has to stay last in its enum. An id
    // declared after it would have no slot, and a row using that id would be written past the
    // array's end.
    std::array<const char*, static_cast<size_t>(W::Count)> out{};
    // The braces alone leave null pointers, and making a std::string from null is undefined. With
    // the slots filled first, an id that has no row reads as an empty text.
    out.fill("");
    // A later row overwrites an earlier one: if two rows share an id, the lower one's text is used
    // and nothing reports it.
    for (size_t i = 0; i < kWindowWordsRuSize; ++i)
      out[static_cast<size_t>(kWindowWordsRu[i].Id)] = kWindowWordsRu[i].Text;
    return out;
  }();
  // The array's index operator makes no check of its own, so Count itself, or a value above it, is
  // answered with an empty text here.
  return id < W::Count ? texts[static_cast<size_t>(id)] : "";
}

// Works as WindowWord does, on the table of messages. Not every pattern is a sentence: the Option
// rows are a bare {1}, so the first argument has to bring the whole wording, and CannotOpenFile
// ends in {2}, so its closing words come from outside. In OtherDesign {2} is the number matched
// and {3} the total: 12 and 40 give "12 из 40", and swapped arguments would turn the meaning
// round.
const char* WindowPattern(MsgId id) {
  static const auto texts = [] {
    std::array<const char*, static_cast<size_t>(MsgId::Count)> out{};
    out.fill("");
    for (size_t i = 0; i < kWindowMessagesRuSize; ++i)
      out[static_cast<size_t>(kWindowMessagesRu[i].Id)] =
          kWindowMessagesRu[i].Text;
    return out;
  }();
  return id < MsgId::Count ? texts[static_cast<size_t>(id)] : "";
}

// A message carries an id and arguments, and gets its words only here. With {1} shown as out.pcb,
// RenameDone gives two lines, the second naming that file. In EmptyRepls {1} starts a line of its
// own, which leaves room for an argument of several lines.
std::string WindowText(const TMessage& m) {
  // The patterns break their lines with \r\n too, so the separator given here and the tables have
  // to be changed together.
  return Format(WindowPattern(m.Id), ShownArgs(m, "\r\n"));
}

// Judges by the last byte alone. "Out of memory" ends in y, 121, and gets a full stop; "List index
// out of bounds (5)" ends in a bracket, 41, and stays as it is, as does a text that ends in a full
// stop already. Digits start at 48, so a text ending in a number gets one too.
std::string DisplayText(const std::string& message) {
  // The test for empty has to come first, since back() on an empty string is undefined. The cast
  // matters where char is signed: "список" ends in the byte 0xBA, which would count as -70 and
  // miss its full stop, but as unsigned it is 186 and passes.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
    return message + '.';
  return message;
}

}  // namespace korvane::texts
