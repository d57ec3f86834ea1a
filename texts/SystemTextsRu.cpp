// korvane-cli's Russian words for the system's reasons, the files a
// stopped run left behind, and the exit statuses.
#include "texts/Say.h"

namespace korvane::texts {

// Turns a message identifier into its Russian pattern, the counterpart of SystemTextEn with the
// same cases. It keeps no state, and the literal it points to lives for the whole run and is not
// the caller's to free. Arguments keep their numbers across the two languages: {1} is the process
// in the texts of leftovers and the file in the one about a stream, wherever the Russian sentence
// places it. Command names and options (rename, --allow, --places, -o) stay in Latin letters,
// since the user has to type them so.
const char* SystemTextRu(T id) {
  switch (id) {
    case T::ReasonNotFound:
      return "нет такого файла или папки";
    case T::ReasonPermissionDenied:
      return "доступ запрещён";
    case T::ReasonNoSpace:
      return "на диске не осталось места";
    case T::ReasonReadOnly:
      return "файловая система только для чтения";
    case T::ReasonIsAFolder:
      return "это папка";
    case T::ReasonNotAFolder:
      return "часть пути — файл, а не папка";
    case T::ReasonTooLarge:
      return "файл слишком велик";
    case T::ReasonIsASocket:
      return "это сокет, а не файл";
    // The masculine "удалён" agrees with "файл", not with "копия" after the colon; "сохранён" in
    // the next text does the same.
    case T::LeftoverRemoved:
      return "удалён: копия, оставленная запуском (процесс {1}), который "
             "был остановлен, не закончив работу";
    case T::LeftoverKept:
      return "сохранён: оставлен запуском (процесс {1}), который был "
             "остановлен, когда заменял файл, и это единственная копия "
             "прежнего содержимого того файла; верните ему прежнее имя или "
             "удалите его";
    // Russian quotation marks stand around {1} here, so the argument is to come without quotes of
    // its own.
    case T::UsageStreamNeedsResult:
      return "«{1}» читается как поток (канал, FIFO): назовите результат "
             "через -o";
    case T::HelpExitHead:
      return "Код возврата:";
    // Continued lines are indented by five blanks to stand under the words after the digit. Widths
    // count in letters: a Cyrillic letter takes two bytes in UTF-8 but one column on the screen,
    // so a byte count would break the lines too early.
    case T::HelpExitStatus:
      return "  0  готово\n"
             "  1  ошибка или список, который запуск отвергает: ничего не "
             "записано\n"
             "  2  ошибка в командной строке\n"
             "  3  ничего не записано: находки требуют согласия (--allow),\n"
             "     нужно выбрать запуск (--places...) или ни одна пара не\n"
             "     называет компонент";
    // Keep the four numbers in step with the text above: check foretells the status rename would
    // end with, so only the tense differs.
    case T::HelpExitStatusCheck:
      return "  0  rename запишет результат\n"
             "  1  ошибка, или rename отвергнет список\n"
             "  2  ошибка в командной строке\n"
             "  3  rename ничего не запишет: находки требуют согласия "
             "(--allow),\n"
             "     нужно выбрать запуск (--places...) или ни одна пара не\n"
             "     называет компонент";
    case T::HelpExitStatusPlain:
      return "  0  готово\n"
             "  1  ошибка: ничего не записано\n"
             "  2  ошибка в командной строке";
    // Any other identifier gives an empty string, never null, just as in SystemTextEn.
    default:
      return "";
  }
}

}  // namespace korvane::texts
