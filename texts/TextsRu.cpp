// korvane-cli's words in Russian.
#include "texts/Say.h"

using korvane::MsgId;

namespace korvane::texts {

namespace {

// Maps a message id to its Russian wording, and hands the ids grouped near the end to
// SystemTextRu. The result is a raw pattern: {1}, {2} and so on are still in it, and noun entries
// hold several forms split by "|", so neither kind is ready to print as it stands. A brace number
// names an argument, not its place in the sentence, which lets Russian word order differ from the
// argument order. The literals here have static lifetime, so their pointers stay valid and must
// not be freed.
const char* Russian(T id) {
  // There is no default label, so compilers that check switches over an enumeration can report an
  // id that has no Russian text. Adding a default would silence that.
  switch (id) {
    case T::HelpFlag:
      return "эта справка";
    case T::UsageHead:
      return "Запуск";
    case T::CommandsHead:
      return "Команды";
    case T::LabelPositionals:
      return "Аргументы";
    case T::LabelOptions:
      return "Параметры";
    case T::LabelRequired:
      return "обязателен";
    case T::LabelExcludes:
      return "не вместе с";
    case T::LabelNeeds:
      return "только вместе с";
    case T::UnknownCommand:
      // A backslash before a quote belongs to C++ only; the user sees plain quotes around the
      // command.
      return "неизвестная команда \"{1}\"";
    case T::SeeHelp:
      return "Справка: \"{1} --help\".";
    case T::OptionTwice:
      return "{1} задан больше одного раза; задайте его один раз";
    case T::UsageMissing:
      return "не задан обязательный аргумент {1}";
    case T::UsageUnknownOption:
      return "параметра {1} нет";
    case T::UsageDashFile:
      // Two adjacent literals form one string with nothing put between them, so the space before
      // the closing quote of the first piece is what separates the words. The same holds wherever
      // a text here spans several pieces.
      return "параметра {1} нет; файл, имя которого начинается с «-», "
             "ставится после --: {2}";
    case T::UsageExtraArgument:
      return "лишний аргумент \"{1}\"";
    case T::UsageNeedsValue:
      return "у параметра {1} должно быть значение";
    case T::UsageExcludes:
      return "{1} и {2} нельзя задавать вместе";
    case T::UsageUnreadable:
      return "командную строку не удалось разобрать";
    case T::UsageEmptyItem:
      return "{1} принимает элементы через запятую, без пустых";
    case T::UsagePlacesKind:
      // The kinds stay in English because the user has to type them exactly so. HelpRenamePlaces
      // lists the same eight kinds plus all; a new kind has to be added to both texts.
      return "--places принимает designators, pins, nets, styles, names, "
             "attributes, texts, other или all, а не \"{1}\"";
    case T::Warning:
      return "предупреждение: {1}";
    case T::StandardInput:
      return "стандартный ввод";
    case T::StandardOutput:
      return "стандартный вывод";
    case T::HelpRepl:
      // The \n is a hand-placed break inside an option's description. Rewording such a text means
      // choosing the break again.
      return "файл списка пар; - читает его со\nстандартного ввода";
    case T::ListLineSkipped:
      // Singular wording for one line; ListLinesSkipped is the plural. They are two texts because
      // the noun, pronoun and verb all change: "в строке ... она пропущена" against "в строках ...
      // они пропущены".
      return "в строке нет пары СТАРОЕ=НОВОЕ, она пропущена";
    case T::ListLinesSkipped:
      return "в строках {1} нет пар СТАРОЕ=НОВОЕ, они пропущены";
    case T::AndMore:
      return "{1} и ещё {2}";
    case T::RepeatedPair:
      // States which pair wins on duplicates: with A=B followed by A=C, A becomes B.
      return "у \"{1}\" в списке несколько пар; действует первая";
    case T::UnsafePair:
      // Names three conditions: a quote, a control character, or a space at either end. FlagUnsafe
      // and the unsafe entry in CheckFooter describe the same three, so a changed rule touches all
      // of these texts.
      return "пара {1} испортила бы файл: обозначение не может содержать "
             "кавычку или управляющий символ, начинаться или кончаться "
             "пробелом";
    case T::EqualsPair:
      // The "=" separates the two sides of a list line, so a designator such as A=B could not be
      // told apart from the pair A to B in a later list.
      return "пара {1} содержит «=» в обозначении: ни один список замен не "
             "смог бы назвать его снова";
    case T::EmptyPair:
      return "у пары {1} пустая сторона";
    case T::PairsRefused:
      return "ничего не записано: в списке есть пары, которые нельзя "
             "записать (см. выше); исправьте их";
    case T::CutShortCheck:
      // Three texts share this beginning and differ in the ending: this one stops at the
      // diagnosis, CutShortRead adds that the file was read as it is, CutShortRenamed that it was
      // renamed as it is. The line shown in quotes is a single closing parenthesis.
      return "файл кончается на строке {1} внутри незакрытого блока: "
             "возможно, он обрезан (файл P-CAD кончается строкой из одной "
             "\")\")";
    case T::CutShortRead:
      return "файл кончается на строке {1} внутри незакрытого блока: "
             "возможно, он обрезан (файл P-CAD кончается строкой из одной "
             "\")\"); прочитан как есть";
    case T::CutShortRenamed:
      return "файл кончается на строке {1} внутри незакрытого блока: "
             "возможно, он обрезан (файл P-CAD кончается строкой из одной "
             "\")\"); переименован как есть";

    case T::NounPin:
      // Noun entries hold four forms in fixed order: for 1 (1 вывод, also 21), for 2 to 4 (3
      // вывода), for 5 and up and the teens (5 выводов, 11 выводов), and the plain plural used
      // without a number (выводы). Keep the three bars and the order, even where two forms are
      // spelled alike.
      return "вывод|вывода|выводов|выводы";
    case T::NounNet:
      // The second and fourth forms coincide for this noun, but they are different cases (3 цепи,
      // and simply "цепи"), so both stay.
      return "цепь|цепи|цепей|цепи";
    case T::NounStyle:
      // The whole phrase is repeated in each form because only its head noun changes; a bar inside
      // one form would shift those after it.
      return "стиль площадок, переходов или текста|стиля площадок, переходов "
             "или текста|стилей площадок, переходов или текста|стили "
             "площадок, переходов или текста";
    case T::NounLibrary:
      return "имя в библиотеке|имени в библиотеке|имён в библиотеке|имена в "
             "библиотеке";
    case T::NounAttribute:
      return "атрибут|атрибута|атрибутов|атрибуты";
    case T::NounText:
      // After 2 to 4 the adjective is genitive plural while the noun is genitive singular, hence
      // "свободных текста" in the second form.
      return "свободный текст|свободных текста|свободных текстов|свободные "
             "тексты";
    case T::NounOther:
      return "другой текст|других текста|других текстов|другие тексты";
    case T::NounTextWithBreak:
      return "свободный текст с переводом строки в конце|свободных текста с "
             "переводом строки в конце|свободных текстов с переводом строки в "
             "конце|свободные тексты с переводом строки в конце";
    case T::NounComponent:
      return "компонент|компонента|компонентов|компоненты";
    case T::NounPair:
      return "пара|пары|пар|пары";
    case T::NounDesignator:
      return "обозначение|обозначения|обозначений|обозначения";
    case T::NounPlace:
      return "место|места|мест|места";
    case T::NounOtherPlace:
      // Same words as NounPlace: Russian puts "другие" in the surrounding sentence, as
      // OtherChanged does, and not in the counted noun.
      return "место|места|мест|места";
    case T::NounTime:
      // Here the first and third forms coincide: 1 раз, 2 раза, 5 раз.
      return "раз|раза|раз|разы";
    case T::NounUnmatched:
      return "компонент без пары в других файлах|компонента без пары в "
             "других файлах|компонентов без пары в других файлах|компоненты "
             "без пары в других файлах";
    case T::NounPlacement:
      return "размещение|размещения|размещений|размещения";

    case T::FlagEmpty:
      return "Одна из сторон пуста, поэтому переименование отвергло бы весь "
             "список.";
    case T::FlagMissing:
      return "Компонента {1} нет; пара ничего не меняет.";
    case T::FlagMissingOthers:
      // Differs from FlagMissing in its effect: no component has the old designator, yet other
      // texts spell it, so the pair is not idle and would still change those texts.
      return "Компонента {1} нет; переименование изменило бы только другие "
             "тексты с тем же написанием.";
    case T::FlagRepeated:
      return "{1} уже переименовывает пара выше, поэтому эта пара ничего не "
             "меняет.";
    case T::FlagDuplicate:
      // The arguments appear in reverse: {2} is the new designator and {1} its bearers. The plural
      // verb "носили бы" needs a plural subject in {1}.
      return "После переименования обозначение {2} носили бы {1}.";
    case T::FlagMarkerInFile:
      // {2} says where the marker stands and {3} what is renamed along with it. With R1 as {1},
      // the quoted text reads "R1::".
      return "В файле есть \"{1}::\" ({2}), и переименование изменит его так "
             "же, как {3}.";
    case T::FlagMarker:
      return "Сторона пары содержит кавычку или \"::\" — метку "
             "переименования, поэтому результат может разойтись с тем, что "
             "говорит пара.";
    case T::FlagBadChar:
      // A tab appears here and is also a control character, which the unsafe texts cover. That is
      // why RenameFooter, listing what --allow badchar admits, names the space, comma, hyphen and
      // colon but no tab.
      return "Сторона пары содержит табуляцию, пробел, запятую, дефис или "
             "двоеточие, которых в обозначении быть не может.";
    case T::FlagUnsafe:
      return "Сторона пары содержит кавычку или управляющий символ либо "
             "начинается или кончается пробелом: записанная в файл, она "
             "испортила бы его, поэтому переименование отвергает список.";
    case T::FlagScript:
      // Concerns letters mixed within one designator: {2} shows its Latin letters and {3} its
      // Cyrillic ones. Latin C and Cyrillic С, for instance, look the same but are different
      // characters, so the two names do not match.
      return "В {1} смешаны латинские ({2}) и кириллические ({3}) буквы, "
             "которые выглядят одинаково: проверьте, что каждая буква — та, "
             "что нужна.";
    case T::FlagScriptExchanged:
      // Compares two designators, each taking three arguments: the name, its alphabet and its
      // letters. {1} to {3} describe the first, {4} to {6} the second.
      return "{1} написано {2} ({3}), а {4} — {5} ({6}): буквы заменены "
             "буквами другого алфавита; проверьте, что каждая — та, что "
             "нужна.";
    case T::ScriptLatin:
      // In the instrumental case, as "написано" before {2} in FlagScriptExchanged requires. A
      // nominative form would not fit that sentence.
      return "латинскими буквами";
    case T::ScriptCyrillic:
      return "кириллическими буквами";
    case T::FlagEquals:
      return "Одна из сторон содержит «=»: ни один список замен не смог бы "
             "назвать её снова, поэтому замена отказывается от списка.";
    case T::FlagForeign:
      // {3} of {4} counts shared designators against the smaller file. RenameFooter gives the
      // limit as less than half: 12 shared of 40 would be under it, 20 of 40 would not.
      return "У {1} и {2} общих обозначений {3} из {4} (в меньшем из "
             "файлов): возможно, это разные проекты.";
    case T::CollidesHead:
      // Has no closing punctuation because continuations bring their own: those below open with a
      // semicolon or a full stop. Adding a full stop here would double the punctuation.
      return "{1} стоит и в других местах ({2}: {3})";
    case T::RunRenamesIt:
      return "; это переименование изменит и его.";
    case T::RunRenamesThem:
      return "; это переименование изменит и их.";
    case T::RunRenamesSomeLeavesIt:
      // Contains no pronoun for the places, so the wording is the same for one place and for
      // several; its plural twin repeats it word for word.
      return "; это переименование изменит {1} и оставит как есть {2}.";
    case T::RunRenamesSomeLeavesThem:
      return "; это переименование изменит {1} и оставит как есть {2}.";
    case T::NoneOfThem:
      // Neuter, agreeing with "место"; it stands in for a count when no place is affected.
      return "ни одно из них";
    case T::AllRunLeavesBreaks:
      // Ends without a full stop, like the other two AllRun texts, since the fragments after them
      // start with ". ". The exception here is lettering such as "C20\r\n", which CheckFooter says
      // only a rename of chosen places that include texts will change.
      return "; переименование всех мест (--places all) изменит все, кроме "
             "надписей с переводом строки в конце";
    case T::AllRunRenamesIt:
      return "; переименование всех мест изменило бы и его";
    case T::AllRunRenamesThem:
      return "; переименование всех мест изменило бы и их";
    case T::OnlyLetteringIt:
      // Used where the single other place is lettering, so both options are worth naming.
      // DesignatorsOnlyLeavesIt names only --designators-only and says nothing of lettering.
      return ". Это надпись (свободный текст на плате): --with-lettering "
             "переименует её вместе с обозначением, --designators-only "
             "оставит как есть.";
    case T::OnlyLetteringThem:
      return ". Все они — надписи (свободные тексты на плате): "
             "--with-lettering переименует их вместе с обозначениями, "
             "--designators-only оставит как есть.";
    case T::SomeLettering:
      // The mixed case: --with-lettering changes just the lettering among the other places, while
      // --designators-only leaves all of them.
      return ". --with-lettering переименует надписи вместе с обозначениями "
             "и оставит остальное как есть; --designators-only оставит как "
             "есть всё.";
    case T::DesignatorsOnlyLeavesIt:
      return ". --designators-only оставит его как есть.";
    case T::DesignatorsOnlyLeavesThem:
      return ". --designators-only оставит их как есть.";
    case T::MergeIntoExisting:
      // {1} fits a singular noun and {2} the plain plural. With цепь, цепи, A and B it reads "Имя
      // A (цепь) станет B, а оно уже занято: цепи A и B слились бы в одно."
      return "Имя {3} ({1}) станет {4}, а оно уже занято: {2} {3} и {4} "
             "слились бы в одно.";
    case T::MergeBoth:
      // Both old names change to a third one, {5}. {1} is not used, yet the other numbers keep the
      // meaning they have in MergedNow.
      return "Имена {3} и {4} ({2}) стали бы одним именем {5}: они слились бы "
             "в одно.";
    case T::MergeDesignatorsOnly:
      // The leading space separates this from the sentence it follows; MergeIntoExisting and
      // MergeBoth both end in a full stop without a space.
      return " --designators-only оставит их раздельными.";
    case T::MergedNow:
      // Reports a merge that has happened, so the verb is in the past and not conditional. With
      // цепь, цепи, A, B and C: "цепи A и B слились в одно: цепь C".
      return "{2} {3} и {4} слились в одно: {1} {5}";

    case T::CheckSummary:
      return "показать, что переименует список, ничего не записывая";
    case T::HelpFiles:
      return "платы и схемы";
    case T::HelpCheckPlaces:
      return "проверить переименование\nrename --places KINDS";
    case T::HelpTsv:
      return "строки для программ вместо отчёта";
    case T::CheckFooter:
      // Output lines end only at \n, not where a source literal ends, so judge the wrapping by the
      // \n marks. Mark names are padded to column 13: two spaces, nine letters for the longest
      // (duplicate, unmatched), two more spaces. They stay in English because VerdictRefuse refers
      // to them by name. Doubled backslashes make the \r\n in the C20 example show as visible
      // characters. The exit codes described here are meant to match those of rename, so a change
      // to either must be reflected in the text.
      return "Показывает, что сделало бы переименование каждого FILE по "
             "списку\n"
             "LIST, и ничего не записывает. Для каждой пары: сколько раз её\n"
             "старое обозначение стоит в местах обозначений (compInst, node,\n"
             "refDesRef, атрибут RefDes) и в других местах (выводы, цепи,\n"
             "стили, имена в библиотеке, атрибуты, свободные и другие "
             "тексты),\n"
             "и отметки:\n"
             "\n"
             "  empty      сторона пуста: переименование отвергло бы список\n"
             "  missing    ни у одного компонента файла нет старого "
             "обозначения\n"
             "  repeated   у пары выше то же старое обозначение\n"
             "  duplicate  после переименования новое носили бы несколько\n"
             "             компонентов\n"
             "  collides   старое стоит и в других местах, которые\n"
             "             переименование тоже изменило бы (rename --places\n"
             "             может их оставить)\n"
             "  marker     сторона содержит кавычку или \"::\", либо в файле "
             "есть\n"
             "             \"OLD::\", которое переименование тоже изменит\n"
             "  badchar    сторона содержит табуляцию, пробел, запятую, "
             "дефис\n"
             "             или двоеточие\n"
             "  unsafe     сторона содержит кавычку или управляющий символ "
             "либо\n"
             "             начинается или кончается пробелом: rename "
             "отвергает\n"
             "             список\n"
             "  merges     после переименования две разные цепи (выводы,\n"
             "             стили...) стали бы одной\n"
             "  script     смешаны латинские и кириллические буквы, или буквы\n"
             "             нового обозначения из другого алфавита, чем у "
             "старого\n"
             "  unmatched  (несколько файлов) компонента другого файла здесь "
             "нет\n"
             "\n"
             "С --places, --designators-only или --with-lettering отметки\n"
             "collides и merges учитывают только места, которые изменит это\n"
             "переименование, и пояснения говорят о нём. Надпись — "
             "свободный\n"
             "текст проекта (не библиотеки), который пишет обозначение, в том\n"
             "числе с экранированными переводами строки после него\n"
             "(\"C20\\r\\n\"): вид \"texts\"; последние переименовывает "
             "только\n"
             "переименование выбранных мест, в которое входят texts.\n"
             "\n"
             "--tsv выводит строку на каждый файл и пару: FILE, OLD, NEW, "
             "места\n"
             "обозначений, другие места, отметки (\"-\", если их нет), через\n"
             "TAB, с экранированием как в списке; затем строки FILE,\n"
             "DESIGNATOR и \"unmatched\".\n"
             "В конце — что сделал бы rename с теми же файлами, списком и\n"
             "параметрами; для duplicate, merges, badchar, script и файлов\n"
             "разных проектов нужен --allow, для collides — выбор "
             "переименования.\n"
             "Код выхода — как у rename: 0, если он записал бы, 3, если "
             "нужно\n"
             "согласие или делать нечего, 1, если он отверг бы список или "
             "при\n"
             "ошибке, 2 при ошибке в командной строке.";
    case T::ReportHead:
      // The count follows a colon, "отмечено: 3", so no noun has to agree with the number.
      return "{1}, {2}, отмечено: {3}";
    case T::ReportOld:
      return "СТАРОЕ";
    case T::ReportNew:
      return "НОВОЕ";
    case T::ReportColumns:
      // Eight short column headings in one string, in the same order as the kinds of --places:
      // designators, pins, nets, styles, names, attributes, texts, other. Moving one would put a
      // heading over another kind's counts.
      return "обозн|выв|цепи|стили|имена|атриб|тексты|прочие";
    case T::ReportClean:
      return "Без отметок:";
    case T::ReportLacks:
      return "Компоненты других файлов, которых нет в этом:";

    case T::VerdictWrite:
      return "rename запишет это.";
    case T::VerdictRefuse:
      // empty and unsafe are marks explained in CheckFooter and must be spelled as they are there.
      return "rename откажется от этого списка: исправьте пары с пометками "
             "empty или unsafe.";
    case T::VerdictConsent:
      // {1} goes straight after the option as something to type, so it has to be the English kinds
      // separated by commas, such as merges,script.
      return "rename запишет это только с --allow {1}.";
    case T::VerdictChooseRun:
      return "для rename нужно указать, что заменять: --places, "
             "--designators-only или --with-lettering.";
    case T::HelpAllow:
      // These are the words --allow takes, and they are not always the marks of check: the marks
      // are duplicate and merges, the kinds duplicates and merges. UsageAllowKind repeats the
      // list.
      return "записать и то, на что нужно согласие:\nduplicates, merges, "
             "badchar, script,\nforeign (через запятую)";
    case T::UsageAllowKind:
      return "--allow принимает duplicates, merges, badchar, script или "
             "foreign, а не \"{1}\"";
    case T::ListSummary:
      return "вывести компоненты платы";
    case T::HelpBoard:
      return "плата или схема";
    case T::ListFooter:
      // Each pair of backslashes in the source prints one. The first escape therefore needs four
      // to show two, which is how a backslash inside a field is written.
      return "Выводит компоненты списка соединений BOARD в порядке платы, по\n"
             "одному в строке: обозначение TAB имя типа TAB отметка (1, если "
             "в\n"
             "LIST есть пара для обозначения, иначе 0), в UTF-8. Внутри "
             "полей\n"
             "обратная косая черта, TAB, CR и LF записываются как \\\\, \\t, "
             "\\r\n"
             "и \\n.";

    case T::RenameSummary:
      return "записать переименованные копии плат и схем";
    case T::HelpResult:
      return "результат (только одного FILE)";
    case T::HelpSuffix:
      // The suffix goes before the extension: with "_1", board.pcb gives board_1.pcb.
      return "вставить перед расширением каждого\nрезультата (\"_1\")";
    case T::HelpKeepPath:
      return "оставить папку в строке заголовка";
    case T::HelpRenamePlaces:
      // Unlike the error text for --places, this one adds that designators are always included, so
      // a list of other kinds still renames them.
      return "какие места переименовать: designators\n"
             "(всегда), pins, nets, styles, names,\n"
             "attributes, texts, other или all;\n"
             "см. korvane-cli check";
    case T::HelpAllowDuplicates:
      return "записать результат, в котором\nкомпоненты носят одно "
             "обозначение";
    case T::HelpYesRename:
      return "заменять существующие результаты";
    case T::HelpDesignatorsOnly:
      // This and the next text define two options as shorthands for --places. Their meaning in the
      // collision messages rests on these equivalences.
      return "то же, что --places designators";
    case T::HelpWithLettering:
      return "то же, что --places designators,texts";
    case T::RenameFooter:
      // Separates two outcomes. Pairs that would spoil the file, or that contain "=", give code 1,
      // and --allow does not lift that. The kinds named in brackets give code 3 until --allow
      // names them, and collisions give 3 until a kind of rename is chosen. It also promises that
      // several files are replaced together, with finished replacements put back if one fails; the
      // stated exception is a crash between two replacements.
      return "Записывает копию каждого FILE, в которой обозначения из LIST\n"
             "переименованы. Копия — RESULT или имя FILE с суффиксом S перед\n"
             "расширением. В stderr — что переименовано.\n"
             "\n"
             "Ничего не записывается, если пара испортила бы файл (кавычка "
             "или\n"
             "управляющий символ в обозначении, пробел на его концах) или\n"
             "содержит \"=\" (код 1), и, если --allow этого не называет, "
             "если\n"
             "два компонента носили бы одно имя (duplicates), две цепи "
             "(выводы...)\n"
             "стали бы одной (merges), обозначение содержало бы пробел, "
             "запятую,\n"
             "дефис или двоеточие (badchar), латинские и кириллические буквы\n"
             "смешаны или заменены (script) или у файлов меньше половины "
             "общих\n"
             "обозначений (foreign): код 3. Если старое обозначение стоит и в "
             "других местах "
             "(цепи,\n"
             "выводы, стили, надписи...), скажите, какое переименование "
             "нужно:\n"
             "--designators-only меняет только места обозначений,\n"
             "--with-lettering — обозначения и их надписи (свободные тексты\n"
             "проекта, которые их пишут, в том числе с экранированными\n"
             "переводами строки после них), --places all — каждый текст в\n"
             "кавычках, который его пишет (до тех пор код 3; см. check).\n"
             "Переименование, которое сливает две цепи (выводы...), говорит "
             "об\n"
             "этом. Каждая строка результата сохраняет свой перевод строки\n"
             "(CR LF, LF или CR). Существующий результат заменяется только с\n"
             "--yes.\n"
             "\n"
             "Несколько файлов переименовываются вместе: каждый исходный "
             "файл\n"
             "читается и каждый результат сначала пишется в сторону, и "
             "только\n"
             "когда все готовы, они заменяют свои файлы. Если один заменить\n"
             "не удаётся, уже заменённые возвращаются, так что сбой оставляет\n"
             "все файлы как были; только аварийное завершение между двумя\n"
             "заменами оставит часть заменёнными.";
    case T::UsageNeedRepl:
      return "нужен --repl LIST: список пар для переименования";
    case T::UsageEmptyResult:
      return "-o принимает имя файла, а не пустую строку";
    case T::UsageEmptySuffix:
      // An empty suffix would leave the file name unchanged, so the result would land on its own
      // source.
      return "--suffix принимает непустой текст: иначе результатом был бы "
             "сам исходный файл";
    case T::UsageSuffixWithResult:
      // The two options exclude each other: -o already gives the complete name, leaving nothing
      // for a suffix to be added to.
      return "--suffix составляет имена результатов из имени каждого FILE; "
             "с -o составлять нечего";
    case T::UsageSuffixSeparator:
      return "--suffix ставится перед расширением имени каждого FILE и не "
             "может содержать разделитель папок; чтобы писать в другое место, "
             "укажите -o";
    case T::UsageResultOfOne:
      return "-o задаёт результат только одного файла";
    case T::ConsentHead:
      // Ends in a colon because the reasons are listed after it; CollidesRefusalHead does the
      // same.
      return "ничего не записано: для этого нужно ваше согласие:";
    case T::ConsentHint:
      return "Измените эти пары или добавьте --allow {1}, чтобы записать "
             "так.";
    case T::MissingEverywhere:
      return "ни один компонент не назван \"{1}\"; пара ничего не изменит";
    case T::CollidesRefusalHead:
      return "ничего не записано: старые обозначения стоят и в местах, "
             "которые не являются обозначениями:";
    case T::CollidesHintLettering:
      // Three hints differ in what they offer first. Here --with-lettering leads;
      // CollidesHintSomeLettering starts with --designators-only and CollidesHint leaves
      // --with-lettering out. The order is the advice, so keep it when rewording.
      return "Добавьте --with-lettering, чтобы переименовать обозначения и "
             "их надписи (свободные тексты, которые их пишут), "
             "--designators-only, чтобы переименовать только места "
             "обозначений, или --places all, чтобы переименовать все места, "
             "где они написаны.";
    case T::CollidesHintSomeLettering:
      return "Добавьте --designators-only, чтобы переименовать только места "
             "обозначений, --with-lettering, чтобы переименовать вместе с "
             "ними их надписи, или --places all, чтобы переименовать все "
             "места, где они написаны.";
    case T::CollidesHint:
      return "Добавьте --designators-only, чтобы переименовать только места "
             "обозначений, или --places all, чтобы переименовать все места, "
             "где они написаны.";
    case T::RenamedNoPairs:
      return "пар нет: ничего не переименовано";
    case T::Renamed:
      // {3} takes a closing clause such as NoOtherChanged or OtherChanged, which is why those
      // begin in lower case and have no full stop.
      return "переименовано: {1} ({2}); {3}";
    case T::NoOtherChanged:
      return "другие места не изменены";
    case T::OtherChanged:
      return "изменены и другие места: {1}";

    case T::RenumberSummary:
      return "пронумеровать обозначения по их месту на плате";
    case T::HelpBoardOnly:
      return "плата";
    case T::HelpSchematics:
      return "её схемы";
    case T::HelpListOut:
      return "записать пары в этот файл списка";
    case T::HelpGrid:
      return "шаг строк (или столбцов) (2.54)";
    case T::HelpStart:
      // Accepts a plain number for all prefixes or one per prefix: R=100,C=200 starts
      // resistor-style R names at 100 and C names at 200.
      return "первый номер (1); R=100,C=200 по\nпрефиксам";
    case T::HelpBy:
      return "rows (по умолчанию), columns или number:\n"
             "порядок нынешних номеров без пропусков";
    case T::HelpFrom:
      return "угол, с которого начать: top-left (по умолчанию), top-right, "
             "bottom-left или bottom-right";
    case T::HelpBottomStart:
      return "нумеровать нижнюю сторону с N";
    case T::HelpMirrorBottom:
      // Seen from below, left and right change places, so components in one row are numbered in
      // the opposite direction from the view through the top.
      return "упорядочить нижнюю сторону, как она\nвидна снизу";
    case T::HelpOnly:
      return "перенумеровать только эти префиксы";
    case T::HelpSkip:
      return "оставить эти обозначения; * и ? как в\nименах файлов "
             "(X1,J*,TP*)";
    case T::HelpPlot:
      return "картинка нового порядка";
    case T::HelpYesRenumber:
      return "заменять существующие LIST и картинку";
    case T::RenumberFooter:
      // Closing gaps, as in the example, turns R1 R2 R5 R9 into the pairs R5=R3 and R9=R4, while
      // R1 and R2 keep their names. A component that keeps its designator also keeps its number
      // reserved, so others must skip it. The rename command in the text is indented and has its
      // own line so that it can be copied.
      return "Нумерует обозначения каждого префикса (R12: R и 12) в порядке\n"
             "чтения по плате, по размещению компонентов, и даёт пары\n"
             "старое=новое: выводит их (UTF-8, с экранированием как в "
             "списке)\n"
             "или пишет в LIST файлом списка для окна или rename --repl.\n"
             "В stderr — сводка.\n"
             "\n"
             "Сначала верхняя сторона, затем нижняя; строки сверху (строка —\n"
             "координата Y на сетке MM), в строке слева направо. С --by "
             "number\n"
             "каждый префикс сохраняет порядок своих нынешних номеров, где бы\n"
             "ни стояли компоненты, и пропуски закрываются (R1 R2 R5 R9\n"
             "становятся R1 R2 R3 R4). Компонент, размещённый дважды или не\n"
             "размещённый, или чьё обозначение носит другой компонент, "
             "сохраняет\n"
             "обозначение и номер, как и обозначения, которые есть в "
             "SCHEMATIC\n"
             "и которых нет на плате. Затем список переименовывает плату и её\n"
             "схемы вместе:\n"
             "  korvane-cli rename BOARD SCHEMATIC... --repl LIST "
             "--with-lettering\n"
             "— это переименует обозначения и их надписи (свободные тексты на\n"
             "плате и листах, которые их пишут) и оставит как есть цепи и\n"
             "выводы с тем же написанием.\n"
             "\n"
             "LIST и картинка записываются вместе или не записываются вовсе;\n"
             "ни один из них не может быть BOARD, SCHEMATIC или другим из "
             "них.\n"
             "Существующий файл заменяется только с --yes.";
    case T::UsageSchematicFirst:
      return "{1} — схема: сначала укажите плату";
    case T::UsageBoardNotSchematic:
      return "{1} — плата, а не схема: сначала укажите BOARD, затем её схемы";
    case T::UsageGrid:
      // Zero is outside the range and 1000000 is inside it.
      return "--grid принимает длину в миллиметрах больше 0 и не больше "
             "1000000, а не \"{1}\"";
    case T::UsageNumber:
      // {1} is the option, {2} the upper limit and {3} the text received. Both limits are
      // included.
      return "{1} принимает целое число от 1 до {2}, а не \"{3}\"";
    case T::UsageByNumber:
      // With --by number the order comes from the present numbers and not from positions, so an
      // option that steers the reading order has nothing to act on.
      return "{1} не имеет смысла с --by number, которое сохраняет порядок "
             "нынешних номеров; уберите его";
    case T::UsageNotCp1251:
      return "{1}: в \"{2}\" есть буква вне кодировки Windows-1251";
    case T::UsageAtLeastOne:
      // Concerns a list with no items at all; UsageEmptyItem covers an empty item between commas.
      return "{1} принимает элементы через запятую, хотя бы один";
    case T::UsageStartTwice:
      return "--start задаёт первый номер один раз";
    case T::UsageStartPrefix:
      // By this wording R=100 is accepted, while R1=100 fails for its digit and =100 for its
      // missing prefix.
      return "--start: \"{1}\" нужен префикс без цифр перед \"=\"";
    case T::UsageStartPrefixTwice:
      return "--start называет префикс \"{1}\" дважды";
    case T::UsageSameOutputs:
      return "-o и --plot называют один и тот же файл";
    case T::UsagePlotSvg:
      return "--plot пишет рисунок SVG: назовите его FILE.svg, а не \"{1}\"";
    case T::UsageByValue:
      return "--by принимает rows, columns или number, а не \"{1}\"";
    case T::UsageFromValue:
      return "--from принимает top-left, top-right, bottom-left или "
             "bottom-right, а не \"{1}\"";
    case T::OnlyUnused:
      return "--only: ни одно обозначение платы не начинается с префикса "
             "\"{1}\"";
    case T::AlreadyInOrder:
      // Says that no list was written, so a user does not look for one; NothingToRenumber makes no
      // statement about order or the list.
      return "все обозначения уже по порядку: перенумеровывать нечего, список "
             "не записан";
    case T::NothingToRenumber:
      return "перенумеровать нечего";
    case T::RenumberedPrefix:
      return "{1}: перенумеровано {2} из {3}";
    case T::LeftAlone:
      // {2} is the reason in brackets. The Why texts below are shaped for that place: lower case,
      // no full stop.
      return "оставлено как есть: {1} ({2})";
    case T::Skipped:
      return "пропущено: {1}";
    case T::WhyNoNumber:
      return "нет префикса и номера";
    case T::WhyTooLarge:
      return "слишком большой номер";
    case T::WhyShared:
      // The verb is plural, so {1} has to name or count several bearers.
      return "его носят {1}";
    case T::WhyNotPlaced:
      return "не размещён на плате";
    case T::WhyOnlyElsewhere:
      return "есть только в {1}";
    case T::BottomLate:
      // {2} is the number actually reached and {3} the one asked for. If 101 was asked for but the
      // top side holds 101 to 120, the bottom side starts at 121 and the text reports 121, not
      // 101.
      return "{1}: нижняя сторона начинается с {2}, а не с {3}: номера между "
             "ними заняты на верхней стороне или сохранены";
    case T::Next:
      return "далее: {1}";
    // These labels share one return: their wording comes from SystemTextRu, which receives the id
    // unchanged. An id added to this group needs its text there, not here.
    case T::ReasonNotFound:
    case T::ReasonPermissionDenied:
    case T::ReasonNoSpace:
    case T::ReasonReadOnly:
    case T::ReasonIsAFolder:
    case T::ReasonNotAFolder:
    case T::ReasonTooLarge:
    case T::ReasonIsASocket:
    case T::LeftoverRemoved:
    case T::LeftoverKept:
    case T::UsageStreamNeedsResult:
    case T::HelpExitHead:
    case T::HelpExitStatus:
    case T::HelpExitStatusCheck:
    case T::HelpExitStatusPlain:
      return SystemTextRu(id);
    // Count has no wording of its own; it is listed so that the switch names it, and it leaves
    // through the empty string below.
    case T::Count:
      break;
  }
  // Reached for Count and for a value that matches no label. The result is an empty string and not
  // null, so it can be read as an ordinary pattern.
  return "";
}

}  // namespace

// The way in from other source files: Russian sits in an unnamed namespace and cannot be linked to
// from outside. It passes the pattern on unchanged, with placeholders and noun forms still to be
// resolved.
const char* PatternRu(T id) { return Russian(id); }

}  // namespace korvane::texts
