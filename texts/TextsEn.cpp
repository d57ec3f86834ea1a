// The words of both programs in English, each by its identifier, once.
#include "texts/Catalogue.h"

namespace korvane::texts {

// Holds the English catalogue as a constant table, each row pairing an identifier of T with its
// pattern. The rows are data only: a pattern is found by its identifier, and Format then replaces
// {1} to {9} with the message's arguments. A noun's row packs its four forms into one string, from
// which Count, Singular and Plural take the one they need. Row order is not the order of T
// (UsageDidYouMean stands before UsageDashFile here and after it there), so a row's position can't
// serve as its identifier. kTextsEnSize, at the end, gives the number of rows.
extern const TTextEntry kTextsEn[] = {
    {T::HelpFlag, "this help"},
    {T::UsageHead, "Usage"},
    {T::CommandsHead, "Commands"},
    {T::LabelPositionals, "Positionals"},
    {T::LabelOptions, "Options"},
    {T::LabelRequired, "needed"},
    {T::LabelExcludes, "not with"},
    {T::LabelNeeds, "only with"},
    {T::UnknownCommand, "unknown command \"{1}\""},
    {T::SeeHelp, "See \"{1} --help\"."},
    {T::OptionTwice, "{1} is given more than once; give it once"},
    {T::UsageMissing, "{1} is needed"},
    {T::UsageUnknownOption, "there is no option {1}"},
    {T::UsageDidYouMean, "there is no option {1}; did you mean {2}?"},
    {T::UsageDashFile,
     "there is no option {1}; a file whose name begins with \"-\" "
     "goes after --: {2}"},
    {T::UsageExtraArgument, "\"{1}\" is one argument too many"},
    {T::UsageNeedsValue, "{1} takes a value"},
    {T::UsageTakesNoValue, "{1} takes no value: give it alone"},
    {T::UsageExcludes, "{1} and {2} can't be given together"},
    {T::UsageUnreadable, "the command line can't be read"},
    {T::UsageEmptyItem, "{1} takes items separated by commas, none empty"},
    {T::UsagePlacesKind,
     "--places takes designators, pins, nets, styles, names, "
     "attributes, texts, other or all, not \"{1}\""},
    {T::Warning, "warning: {1}"},
    {T::StandardInput, "standard input"},
    {T::StandardOutput, "standard output"},
    {T::HelpRepl, "the list file of pairs; - reads it from\nstandard input"},
    {T::ListLineSkipped, "the line holds no pair OLD=NEW and is skipped"},
    {T::ListLinesSkipped, "lines {1} hold no pair OLD=NEW and are skipped"},
    {T::AndMore, "{1} and {2} more"},
    {T::RepeatedPair,
     "\"{1}\" has several pairs in the list; the first one is used"},
    {T::UnsafePair,
     "the pair {1} would break the file: a designator may not hold "
     "a double quote or a control character, nor begin or end with "
     "a blank"},
    {T::EqualsPair,
     "the pair {1} holds \"=\" in a designator: no list file could "
     "name it again"},
    {T::EmptyPair, "the pair {1} has an empty side"},
    {T::PairsRefused,
     "nothing written: the list holds pairs the run can't write "
     "(above); change them"},
    {T::CutShortCheck,
     "the file ends on line {1} inside an open block: it may be cut "
     "short (a P-CAD file ends with a line holding only \")\")"},
    {T::CutShortRead,
     "the file ends on line {1} inside an open block: it may be cut "
     "short (a P-CAD file ends with a line holding only \")\"); "
     "read as it is"},
    {T::NounPin, "pin|pins|pins|pins"},
    {T::NounNet, "net|nets|nets|nets"},
    {T::NounStyle,
     "pad/via/text style|pad/via/text styles|pad/via/text styles|"
     "pad/via/text styles"},
    {T::NounLibrary, "library name|library names|library names|library names"},
    {T::NounAttribute, "attribute|attributes|attributes|attributes"},
    {T::NounText, "free text|free texts|free texts|free texts"},
    {T::NounOther, "other text|other texts|other texts|other texts"},
    {T::NounValue,
     "component value|component values|component values|component values"},
    {T::NounTextWithBreak,
     "free text ending in a line break|free texts ending in a line "
     "break|free texts ending in a line break|free texts ending in a "
     "line break"},
    {T::NounComponent, "component|components|components|components"},
    {T::NounPair, "pair|pairs|pairs|pairs"},
    {T::NounDesignator, "designator|designators|designators|designators"},
    {T::NounPlace, "place|places|places|places"},
    {T::NounOtherPlace, "other place|other places|other places|other places"},
    {T::NounTime, "time|times|times|times"},
    {T::NounUnmatched,
     "unmatched component|unmatched components|unmatched "
     "components|unmatched components"},
    {T::NounPlacement, "placement|placements|placements|placements"},
    {T::NounConnection, "connection|connections|connections|connections"},
    {T::NounUse, "use|uses|uses|uses"},
    {T::NounMention, "mention|mentions|mentions|mentions"},
    {T::NounNetConnection,
     "net connection|net connections|net connections|net connections"},
    {T::NounStyleUse, "style use|style uses|style uses|style uses"},
    {T::NounLibraryMention,
     "library name use|library name uses|library name uses|library name "
     "uses"},
    {T::NamedObject, "{1} {2} ({3})"},
    {T::FlagEmpty, "A side is empty, so the run would refuse the whole list."},
    {T::FlagMissing, "No component is named {1}; the pair changes nothing."},
    {T::FlagMissingOthers,
     "No component is named {1}; the run would only change other "
     "texts that spell it."},
    {T::FlagRepeated,
     "An earlier pair already renames {1}, so this pair changes "
     "nothing."},
    {T::FlagDuplicate, "After the run, {1} would be named {2}."},
    {T::FlagMarkerInFile,
     "The file holds \"{1}::\" {2}, which the run renames as it "
     "renames {3}."},
    {T::FlagMarker,
     "A side holds a double quote or \"::\", the run's marker, so the "
     "result may not be what the pair says."},
    {T::FlagBadChar, "{1} holds {2}, which a designator may not hold."},
    {T::CharTab, "a TAB"},
    {T::CharBlank, "a blank"},
    {T::CharComma, "a comma"},
    {T::CharHyphen, "a hyphen"},
    {T::CharColon, "a colon"},
    {T::And, "and"},
    {T::FlagUnsafe,
     "A side holds a double quote or a control character, or begins "
     "or ends with a blank: written into the file it would break it, "
     "so the run refuses the list."},
    {T::FlagScript,
     "{1} mixes Latin letters ({2}) and Cyrillic letters ({3}): "
     "check that each letter is the one you mean."},
    {T::FlagScriptExchanged,
     "{1} is written in {2} ({3}) and {4} in {5} ({6}): the letters "
     "were exchanged for another script's; check that each is the "
     "one you mean."},
    {T::ScriptLatin, "Latin letters"},
    {T::ScriptCyrillic, "Cyrillic letters"},
    {T::FlagEquals,
     "A side holds \"=\": no list file could name it again, so the "
     "run refuses the list."},
    {T::FlagForeign,
     "{1} and {2}: only {3} of the {4} parts of the smaller could be "
     "paired by their connections: they may not describe one design."},
    {T::CollidesHead, "{1} also stands in {2}: {3}"},
    {T::RunRenamesIt, "; this run renames it too."},
    {T::RunRenamesThem, "; this run renames them too."},
    {T::RunRenamesSomeLeavesIt,
     "; this run renames {1} and leaves {2} as it is."},
    {T::RunRenamesSomeLeavesThem,
     "; this run renames {1} and leaves {2} as they are."},
    {T::NoneOfThem, "none of them"},
    {T::AllRunLeavesBreaks,
     "; renaming every place ({3}) renames all but the "
     "lettering ending in a line break"},
    {T::AllRunRenamesIt, "; the run of every place would rename it too"},
    {T::AllRunRenamesThem, "; the run of every place would rename them too"},
    {T::OnlyLetteringIt,
     ". As it is lettering (a free text on the board), {2} renames it "
     "with the designator; {1} leaves it alone."},
    {T::OnlyLetteringThem,
     ". As they are all lettering (free texts on the board), {2} "
     "renames them with the designators; {1} leaves them alone."},
    {T::SomeLettering,
     ". {2} renames the lettering with the designators and leaves the "
     "rest alone; {1} leaves them all alone."},
    {T::DesignatorsOnlyLeavesIt, ". {1} leaves it alone."},
    {T::DesignatorsOnlyLeavesThem, ". {1} leaves them alone."},
    {T::MergeIntoExisting,
     "The {1} {3} would become {4}, which is a {1} already: two {2} "
     "would be made one."},
    {T::MergeBoth,
     "The {2} {3} and {4} would both become {5}: two {2} would be "
     "made one."},
    {T::MergeDesignatorsOnly, " {1} leaves them apart."},
    {T::MergedNow, "{2} {3} and {4} are now one {1} {5}"},
    {T::CheckSummary, "show what a list would rename, writing nothing"},
    {T::HelpFiles, "boards and schematics"},
    {T::HelpCheckPlaces, "check the run of rename --places KINDS"},
    {T::HelpTsv, "rows for programs instead of the report"},
    {T::CheckFooter,
     "Shows what renaming each FILE with LIST would do, and writes\n"
     "nothing. For each pair: how often its old designator stands in\n"
     "designator places (compInst, node, refDesRef, the RefDes "
     "attribute)\n"
     "and in other places (pins, nets, styles, library names, "
     "attributes,\n"
     "free texts and other texts), and flags:\n"
     "\n"
     "  empty      a side is empty: the run would refuse the list\n"
     "  missing    no component of the file has the old designator\n"
     "  repeated   an earlier pair has the same old designator\n"
     "  duplicate  after the run, two or more components bear the "
     "new one\n"
     "  collides   the old one also stands in other places, which the "
     "run\n"
     "             would rename too (rename --places can leave them)\n"
     "  marker     a side holds a double quote or \"::\", or the file "
     "holds\n"
     "             \"OLD::\", which the run renames too\n"
     "  badchar    a side holds a TAB, blank, comma, hyphen or colon\n"
     "  unsafe     a side holds a double quote or a control character, "
     "or\n"
     "             begins or ends with a blank, or holds \"=\": rename "
     "refuses\n"
     "             the list\n"
     "  merges     after the run, two different nets (pins, "
     "styles...)\n"
     "             would be one\n"
     "  script     Latin and Cyrillic letters mixed, or the new one's\n"
     "             letters of another script than the old one's\n"
     "  unmatched  (several files) a component of another file is not "
     "here\n"
     "\n"
     "With --places, --designators-only or --with-lettering, collides\n"
     "and merges count only the places that run would change, and "
     "the\n"
     "sentences speak of that run. Lettering is a free text of the "
     "design\n"
     "(not of the library) that spells a designator, also with "
     "escaped\n"
     "line breaks after it (\"C20\\r\\n\"): the kind \"texts\"; only a "
     "run\n"
     "of chosen places that takes texts renames the latter.\n"
     "\n"
     "--tsv prints one row per file and pair: FILE, OLD, NEW, "
     "designator\n"
     "places, other places, flags (\"-\" for none), TAB-separated, "
     "escaped\n"
     "as list escapes; then FILE, DESIGNATOR and \"unmatched\" rows.\n"
     "Last, what rename would do with the same files, list and "
     "options;\n"
     "duplicate, merges, badchar, script and files of other designs "
     "need\n"
     "--allow, collides a chosen run. Exit status: rename's -- 0 "
     "where it\n"
     "would write, 3 where it would need consent or do nothing, 1 "
     "where\n"
     "it would refuse the list or on an error, 2 on a usage error."},
    {T::ReportHead, "{1}, {2}, {3} flagged"},
    {T::ReportOld, "OLD"},
    {T::ReportNew, "NEW"},
    {T::ReportColumns, "desig|pins|nets|styles|names|attrs|texts|other"},
    {T::ReportClean, "Clean:"},
    {T::ReportLacks, "Components of the other files that this one lacks:"},
    {T::VerdictWrite, "rename would write this."},
    {T::VerdictRefuse,
     "rename would refuse this list: change the pairs flagged {1}."},
    {T::VerdictRefuseFiles, "rename would refuse these files together."},
    {T::VerdictResultExists,
     "rename would write nothing: {1} exists already; add --yes to replace "
     "it."},
    {T::HelpYesCheck, "as rename's: a run that replaces existing results"},
    {T::Or, "or"},
    {T::VerdictConsent, "rename would write this only with --allow {1}."},
    {T::VerdictChooseRun,
     "rename needs the places to rename: --places, "
     "--designators-only or --with-lettering."},
    {T::HelpAllow,
     "write what needs consent too: duplicates,\nmerges, badchar, "
     "script, foreign\n(comma-separated)"},
    {T::UsageAllowKind,
     "--allow takes duplicates, merges, badchar, script or foreign, "
     "not \"{1}\""},
    {T::ListSummary, "print the components of a board"},
    {T::HelpBoard, "a board or schematic"},
    {T::ListFooter,
     "Prints the components of BOARD's netlist in board order, one "
     "a\n"
     "line: designator TAB type name TAB mark (1 when LIST has a "
     "pair\n"
     "for the designator, else 0), in UTF-8. Inside fields, "
     "backslash,\n"
     "TAB, CR and LF are written as \\\\, \\t, \\r and \\n."},
    {T::RenameSummary, "write renamed copies of boards and schematics"},
    {T::HelpResult, "the result (of one FILE only)"},
    {T::HelpSuffix, "put before each result's extension (\"_1\")"},
    {T::HelpKeepPath, "keep the folder in the header line"},
    {T::HelpRenamePlaces,
     "the kinds of places to rename, of\n"
     "designators (always), pins, nets, styles,\n"
     "names, attributes, texts and other, or\n"
     "all; see korvane-cli check"},
    {T::HelpAllowDuplicates,
     "write a result in which components\nshare a designator"},
    {T::HelpYesRename, "replace existing results"},
    {T::HelpDesignatorsOnly, "the same as --places designators"},
    {T::HelpWithLettering, "the same as --places designators,texts"},
    {T::RenameFooter,
     "Writes a copy of each FILE with the designators of LIST "
     "renamed.\n"
     "The copy is RESULT, or FILE's name with the suffix S before "
     "its\n"
     "extension. On stderr, what was renamed.\n"
     "\n"
     "Nothing is written when a pair would break the file (a double\n"
     "quote or a control character in a designator, a blank at its\n"
     "ends) or holds \"=\" (exit 1), nor, unless --allow names it, "
     "when\n"
     "two components would share a name (duplicates), two nets "
     "(pins...)\n"
     "would be one (merges), a designator would hold a blank, comma,\n"
     "hyphen or colon (badchar), Latin and Cyrillic letters are mixed "
     "or\n"
     "exchanged (script), or the files share fewer than half of "
     "their\n"
     "designators (foreign): exit 3. When an old designator also "
     "stands in other\n"
     "places (nets, pins, styles, lettering...), say which run to "
     "make:\n"
     "--designators-only renames designator places only,\n"
     "--with-lettering the designators and their lettering (free "
     "texts of\n"
     "the design that spell them, also with escaped line breaks "
     "after\n"
     "them), --places all every quoted text that spells it (exit 3 "
     "until\n"
     "then; see check). A run that makes two nets (pins...) one says "
     "so.\n"
     "Each line of a result keeps its line break (CR LF, LF or CR).\n"
     "An existing result is replaced only with --yes.\n"
     "\n"
     "Several files are renamed together: every source is read and "
     "every\n"
     "result written aside first, and only when all are complete do "
     "they\n"
     "replace their targets. The targets replaced so far are put "
     "back\n"
     "when one can't be, so a failure leaves every target as it was;\n"
     "only a crash between two replacements leaves some replaced."},
    {T::UsageNeedRepl, "--repl LIST is needed: the list of pairs to rename"},
    {T::UsageEmptyResult, "-o takes a file name, not an empty one"},
    {T::UsageResultIsFolder,
     "-o {1} is a folder: name the result's file in it, as -o {2}"},
    {T::UsageStdinTwice,
     "standard input (-) can be the board or the list, not both"},
    {T::UsageNoStdinBoard,
     "a board can't be read from standard input (-) here: name its file"},
    {T::UsageResultNotStdout,
     "-o takes a file name: the renamed board is written whole and checked "
     "before it takes its name, which standard output (-) can't be"},
    {T::UsageEmptySuffix,
     "--suffix takes a text, not an empty one: the result would be "
     "the source itself"},
    {T::UsageSuffixWithResult,
     "--suffix names results made from each FILE's name; with -o "
     "there is none to make"},
    {T::UsageSuffixSeparator,
     "--suffix is put before the extension of each FILE's name and "
     "can't hold a folder separator; to write elsewhere, use -o"},
    {T::UsageResultOfOne, "-o names the result of one file only"},
    {T::ConsentHead,
     "nothing written: the run needs your consent to what follows:"},
    {T::ConsentHint, "Change those pairs, or add --allow {1} to write it so."},
    {T::MissingEverywhere,
     "no component is named \"{1}\"; the pair changes nothing"},
    {T::MissingEverywhereMany,
     "{1} pairs name no component and change nothing: {2}"},
    {T::CollidesRefusalHead,
     "nothing written: old designators also stand in places that "
     "aren't designators:"},
    {T::CollidesHintLettering,
     "Add --with-lettering to rename the designators and their "
     "lettering (free texts that spell them), --designators-only to "
     "rename designator places only, or --places all to rename every "
     "place that spells them."},
    {T::CollidesHintSomeLettering,
     "Add --designators-only to rename designator places only, "
     "--with-lettering to rename their lettering with them, or "
     "--places all to rename every place that spells them."},
    {T::CollidesHint,
     "Add --designators-only to rename designator places only, or "
     "--places all to rename every place that spells them."},
    {T::RenamedNoPairs, "no pairs: nothing renamed"},
    {T::Renamed, "{1} renamed ({2}); {3}"},
    {T::NoOtherChanged, "no other places changed"},
    {T::OtherChanged, "other places changed: {1}"},
    {T::RenumberSummary, "number designators by their place on the board"},
    {T::HelpBoardOnly, "the board"},
    {T::HelpSchematics, "its schematics"},
    {T::HelpListOut, "write the pairs to this list file"},
    {T::HelpGrid, "the row (or column) pitch (2.54)"},
    {T::HelpStart, "first number (1); R=100,C=200 per prefix"},
    {T::HelpBy,
     "rows (the default), columns, or number: the present\n"
     "numbers' order, gaps closed"},
    {T::HelpFrom,
     "the corner to start from: top-left (the default), top-right, "
     "bottom-left or bottom-right"},
    {T::HelpBottomStart, "number the bottom side from N"},
    {T::HelpMirrorBottom, "order the bottom side as seen from below"},
    {T::HelpOnly, "renumber these prefixes only"},
    {T::HelpSkip,
     "keep these designators; * and ? as in\nfile names (X1,J*,TP*)"},
    {T::HelpPlot, "a picture of the new order"},
    {T::HelpYesRenumber, "replace an existing LIST or picture"},
    {T::RenumberFooter,
     "Numbers the designators of each prefix (R12: R and 12) in "
     "reading\n"
     "order across the board, from its placement, and gives the "
     "pairs\n"
     "old=new that do it: printed (UTF-8, escaped as list escapes), "
     "or\n"
     "written to LIST as a list file for the window or rename "
     "--repl.\n"
     "On stderr, a summary.\n"
     "\n"
     "Top side first, then bottom; rows from the top (a row is the Y\n"
     "coordinate on a grid of MM), left to right within a row. With\n"
     "--by number, each prefix keeps the order of its present "
     "numbers,\n"
     "wherever its parts are, and the gaps close (R1 R2 R5 R9 become\n"
     "R1 R2 R3 R4). A component placed twice or not at all, or whose\n"
     "designator another component shares, keeps its designator and "
     "its\n"
     "number, and so do the designators that a SCHEMATIC has and the\n"
     "board lacks. The list then renames the board and its "
     "schematics\n"
     "together:\n"
     "  korvane-cli rename BOARD SCHEMATIC... --repl LIST "
     "--with-lettering\n"
     "which renames the designators and their lettering (free texts "
     "on\n"
     "the board and the sheets that spell them) and leaves nets and "
     "pins\n"
     "that share a designator's spelling as they are.\n"
     "\n"
     "LIST and the picture are written together or not at all; "
     "neither\n"
     "may name BOARD, a SCHEMATIC or the other. An existing one is\n"
     "replaced only with --yes."},
    {T::UsageSchematicFirst, "{1} is a schematic: give the board first"},
    {T::UsageBoardNotSchematic,
     "{1} is a board, not a schematic: give BOARD first, then its "
     "schematics"},
    {T::UsageGrid,
     "--grid takes a length in millimetres above 0 and up to "
     "1000000, not \"{1}\""},
    {T::UsageNumber, "{1} takes a whole number from 1 to {2}, not \"{3}\""},
    {T::UsageByNumber,
     "{1} has no meaning with --by number, which keeps the order of "
     "the present numbers; leave it out"},
    {T::UsageNotCp1251, "{1}: \"{2}\" has a letter outside Windows-1251"},
    {T::UsageAtLeastOne, "{1} takes items separated by commas, at least one"},
    {T::UsageStartTwice, "--start gives the first number once"},
    {T::UsageStartPrefix,
     "--start: \"{1}\" needs a prefix without digits before \"=\""},
    {T::UsageStartPrefixTwice, "--start names the prefix \"{1}\" twice"},
    {T::UsageSameOutputs, "-o and --plot name the same file"},
    {T::UsagePlotSvg,
     "--plot writes an SVG picture: name it FILE.svg, not \"{1}\""},
    {T::UsageByValue, "--by takes rows, columns or number, not \"{1}\""},
    {T::UsageFromValue,
     "--from takes top-left, top-right, bottom-left or bottom-right, "
     "not \"{1}\""},
    {T::OnlyUnused,
     "--only: no designator of the board has the prefix \"{1}\""},
    {T::NothingToRenumber, "nothing to renumber"},
    {T::AlreadyInOrder,
     "every designator is in order already: nothing to renumber, no "
     "list written"},
    {T::RenumberedPrefix, "{1}: {2} of {3} renumbered"},
    {T::LeftAlone, "left alone: {1} ({2})"},
    {T::Skipped, "skipped: {1}"},
    {T::WhyNoNumber, "no prefix and number"},
    {T::WhyTooLarge, "its number is too large"},
    {T::WhyShared, "{1} bear it"},
    {T::WhyNotPlaced, "not placed"},
    {T::WhyOnlyElsewhere, "only in {1}"},
    {T::BottomLate,
     "{1}: the bottom side starts at {2}, not at {3}: the numbers "
     "between are taken on the top side or kept"},
    {T::Next, "next: {1}"},
    {T::ReasonNotFound, "no such file or folder"},
    {T::ReasonPermissionDenied, "permission denied"},
    {T::ReasonNoSpace, "no space left on the disk"},
    {T::ReasonReadOnly, "the file system is read-only"},
    {T::ReasonIsAFolder, "it is a folder"},
    {T::ReasonNotAFolder, "a part of the path is a file, not a folder"},
    {T::ReasonTooLarge, "the file is too large"},
    {T::ReasonNameTooLong, "the name is too long"},
    {T::ReasonNoDevice, "no device is there to take it"},
    {T::ReasonLinkLoop, "its symbolic links lead in a circle"},
    {T::ReasonBusy, "another program is using it"},
    {T::ReasonIsASocket, "it is a socket, not a file"},
    {T::LeftoverRemoved,
     "removed: a copy left behind by a run (process {1}) that was "
     "stopped before it finished"},
    {T::LeftoverUnknown,
     "left alone: a copy made by a run (process {1}) of another machine, "
     "container or an older version, which this run can't tell has "
     "ended; remove it once no run writes here"},
    {T::LeftoverKeptOf,
     "kept: what {2} held before a run (process {1}) replaced it with its "
     "renamed copy; remove it once you no longer need that content"},
    {T::LeftoverSuperseded,
     "removed: what {2} held before a run (process {1}) replaced it; {2} "
     "has just been replaced again"},
    {T::LeftoverKept,
     "kept: left behind by a run (process {1}) that was stopped "
     "while it replaced a file, and the only copy of what that file "
     "held before; rename it back or remove it"},
    {T::UsageStreamNeedsResult,
     "\"{1}\" is read as a stream (a pipe, a FIFO): name its result "
     "with -o"},
    {T::HelpExitHead, "Exit status:"},
    {T::HelpExitStatus,
     "  0  done\n"
     "  1  an error, or a list the run refuses: nothing written\n"
     "  2  a mistake in the command line\n"
     "  3  nothing written: the findings need consent (--allow), the "
     "run\n"
     "     must be chosen (--places...), or no pair names a "
     "component"},
    {T::HelpExitStatusCheck,
     "  0  rename would write\n"
     "  1  an error, or rename would refuse the list\n"
     "  2  a mistake in the command line\n"
     "  3  rename would write nothing: the findings need consent\n"
     "     (--allow), the run must be chosen (--places...), or no "
     "pair\n"
     "     names a component"},
    {T::HelpExitStatusPlain,
     "  0  done\n"
     "  1  an error: nothing written\n"
     "  2  a mistake in the command line"},
    {T::PictureTop, "Top side"},
    {T::PictureBottomFromAbove, "Bottom side, seen from above"},
    {T::PictureBottomFromBelow, "Bottom side, seen from below"},
    {T::PictureTopPart, "a part on the top side"},
    {T::PictureBottomPart, "a part on the bottom side"},
    {T::PictureKeptPart, "a part that keeps its designator"},
    {T::PictureStart, "where a prefix starts (its label in bold)"},
    {T::PictureWay, "the way the numbers go"},
    {T::CompareSummary, "tell where two files' connections differ"},
    {T::HelpCompareA, "a board or schematic"},
    {T::HelpCompareB, "the board or schematic to hold it to"},
    {T::HelpCompareRepl,
     "rename FILE's designators by this list first, as a run would"},
    {T::CompareFooter,
     "Two files agree on a net when a net of each holds exactly the same\n"
     "nodes (designator and pin), whatever the nets are called; a part\n"
     "agrees when it stands in both under one designator, of one type,\n"
     "with every pin on a net both hold. This is what a correct renaming\n"
     "keeps: a board and its schematic, or a source and its result\n"
     "with the list (--repl), agree. Prints how many nets of each agree,\n"
     "the parts in one file only, the nets that differ (the nodes each\n"
     "holds and the other doesn't) and the parts whose type or pins\n"
     "differ."},
    {T::CompareNets, "{1}: {2} of {3} nets agree with {4}"},
    {T::CompareAgree,
     "{1} and {2} agree: the same parts on the same nets."},
    {T::CompareOnlyIn, "only in {1}: {2}"},
    {T::CompareNetsHead, "nets that differ:"},
    {T::CompareNetBoth, "{1} in {2}, {3} in {4}"},
    {T::CompareNetAlone, "{1} in {2}, with no counterpart"},
    {T::CompareNodesOnly, "only in {1}: {2}"},
    {T::ComparePartsHead, "parts that differ:"},
    {T::CompareType, "{1}: {2} in {3}, {4} in {5}"},
    {T::ComparePin, "{1} pin {2}: {3} in {4}, {5} in {6}"},
    {T::CompareNoNet, "no net"},
    {T::HelpExitStatusCompare,
     "  0  the files agree\n"
     "  1  an error\n"
     "  2  a mistake in the command line\n"
     "  3  the files differ"},
    {T::SyncSummary,
     "find the list that gives a schematic its board's designators"},
    {T::HelpSyncBoard, "the board"},
    {T::HelpSyncSchematic, "its schematic"},
    {T::HelpSyncOut, "write the list to this file"},
    {T::HelpToSchematic,
     "give the board the schematic's designators instead"},
    {T::HelpYesSync, "replace an existing LIST"},
    {T::SyncFooter,
     "Pairs the parts of the two files by their connections, not by\n"
     "their names: a part with a part of its type on the same nets. Nets\n"
     "are known by a name both files give them (P-CAD's own NET00012 by\n"
     "what it connects), by holding the same nodes, and by the parts\n"
     "already paired. Parts of one type and value on the same nets are\n"
     "interchangeable and paired in number order; a part that can't be\n"
     "paired with confidence is left out and named, never guessed.\n"
     "\n"
     "Prints the list old=new (the schematic's designator = the board's)\n"
     "or writes it to LIST; on stderr, what was paired and left, and the\n"
     "command that renames the schematic by it. No list when fewer than\n"
     "half of the smaller file's parts pair: the files look like two\n"
     "designs."},
    {T::SyncPaired,
     "{1}: {2} of {3} parts paired with {4} by their connections: "
     "{5} keep their designators, {6} renamed"},
    {T::SyncGroup,
     "interchangeable (one type and value on the same nets), paired in "
     "number order: {1}"},
    {T::SyncGroupsMore, "interchangeable groups not shown: {1}"},
    {T::SyncLeft, "left in {1}: {2} ({3})"},
    {T::SyncWhyNoCounterpart, "no part of its type is left in {1}"},
    {T::SyncWhyNotConfident,
     "its connections fit no part of its type in {1} with confidence"},
    {T::SyncWhyShared, "another part bears its designator"},
    {T::SyncWhyTaken, "two parts bear the designator it would take"},
    {T::SyncMovedAside,
     "moved out of the way in {1}: {2} (parts of no counterpart whose "
     "designators go to others)"},
    {T::SyncTwoDesigns,
     "{1} and {2} look like two designs: only {3} of the {4} parts of the "
     "smaller could be paired by their connections; no list made"},
    {T::SyncAgrees, "with the list, {1} agrees with {2}"},
    {T::SyncStillDiffers,
     "with the list, {1} still differs from {2}: compare tells where"},
    {T::SyncInLine, "{1} has {2}'s designators already: nothing to rename"},
    {T::HelpExitStatusSync,
     "  0  every part paired, and with the list the files agree\n"
     "  1  an error\n"
     "  2  a mistake in the command line\n"
     "  3  parts left or differences (the list holds the pairs found),\n"
     "     or two designs (no list)"},
};
// The size has to be worked out here, after the initializer: elsewhere the array can be declared
// without its length, and sizeof can't be applied to such a declaration. Dividing the bytes of the
// table by those of its first row gives the number of rows, so adding or removing a row needs no
// change here. It is not T::Count, as the identifiers that begin with Win have no row in this
// table; a loop over the rows has to stop at this number. The word extern is needed because a
// const at namespace scope is otherwise visible in its own source file only.
extern const size_t kTextsEnSize = sizeof kTextsEn / sizeof *kTextsEn;

}  // namespace korvane::texts
