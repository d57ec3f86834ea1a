// korvane-cli's words in English.
#include "texts/Say.h"

using korvane::MsgId;

namespace korvane::texts {

namespace {

const char* English(T id) {
  switch (id) {
    case T::HelpFlag:
      return "this help";
    case T::UsageHead:
      return "Usage";
    case T::CommandsHead:
      return "Commands";
    case T::LabelPositionals:
      return "Positionals";
    case T::LabelOptions:
      return "Options";
    case T::LabelRequired:
      return "needed";
    case T::LabelExcludes:
      return "not with";
    case T::LabelNeeds:
      return "only with";
    case T::UnknownCommand:
      return "unknown command \"{1}\"";
    case T::SeeHelp:
      return "See \"{1} --help\".";
    case T::OptionTwice:
      return "{1} is given more than once; give it once";
    case T::UsageMissing:
      return "{1} is needed";
    case T::UsageUnknownOption:
      return "there is no option {1}";
    case T::UsageDashFile:
      return "there is no option {1}; a file whose name begins with \"-\" "
             "goes after --: {2}";
    case T::UsageExtraArgument:
      return "\"{1}\" is one argument too many";
    case T::UsageNeedsValue:
      return "{1} takes a value";
    case T::UsageExcludes:
      return "{1} and {2} can't be given together";
    case T::UsageUnreadable:
      return "the command line can't be read";
    case T::UsageEmptyItem:
      return "{1} takes items separated by commas, none empty";
    case T::UsagePlacesKind:
      return "--places takes designators, pins, nets, styles, names, "
             "attributes, texts, other or all, not \"{1}\"";
    case T::Warning:
      return "warning: {1}";
    case T::StandardInput:
      return "standard input";
    case T::StandardOutput:
      return "standard output";

    case T::HelpRepl:
      return "the list file of pairs; - reads it from\nstandard input";
    case T::ListLineSkipped:
      return "the line holds no pair OLD=NEW and is skipped";
    case T::ListLinesSkipped:
      return "lines {1} hold no pair OLD=NEW and are skipped";
    case T::AndMore:
      return "{1} and {2} more";
    case T::RepeatedPair:
      return "\"{1}\" has several pairs in the list; the first one is used";
    case T::UnsafePair:
      return "the pair {1} would break the file: a designator may not hold "
             "a double quote or a control character, nor begin or end with "
             "a blank";
    case T::EqualsPair:
      return "the pair {1} holds \"=\" in a designator: no list file could "
             "name it again";
    case T::EmptyPair:
      return "the pair {1} has an empty side";
    case T::PairsRefused:
      return "nothing written: the list holds pairs the run can't write "
             "(above); change them";
    case T::CutShortCheck:
      return "the file ends on line {1} inside an open block: it may be cut "
             "short (a P-CAD file ends with a line holding only \")\")";
    case T::CutShortRead:
      return "the file ends on line {1} inside an open block: it may be cut "
             "short (a P-CAD file ends with a line holding only \")\"); "
             "read as it is";
    case T::CutShortRenamed:
      return "the file ends on line {1} inside an open block: it may be cut "
             "short (a P-CAD file ends with a line holding only \")\"); "
             "renamed as it is";

    case T::NounPin:
      return "pin|pins|pins|pins";
    case T::NounNet:
      return "net|nets|nets|nets";
    case T::NounStyle:
      return "pad/via/text style|pad/via/text styles|pad/via/text styles|"
             "pad/via/text styles";
    case T::NounLibrary:
      return "library name|library names|library names|library names";
    case T::NounAttribute:
      return "attribute|attributes|attributes|attributes";
    case T::NounText:
      return "free text|free texts|free texts|free texts";
    case T::NounOther:
      return "other text|other texts|other texts|other texts";
    case T::NounTextWithBreak:
      return "free text ending in a line break|free texts ending in a line "
             "break|free texts ending in a line break|free texts ending in a "
             "line break";
    case T::NounComponent:
      return "component|components|components|components";
    case T::NounPair:
      return "pair|pairs|pairs|pairs";
    case T::NounDesignator:
      return "designator|designators|designators|designators";
    case T::NounPlace:
      return "place|places|places|places";
    case T::NounOtherPlace:
      return "other place|other places|other places|other places";
    case T::NounTime:
      return "time|times|times|times";
    case T::NounUnmatched:
      return "unmatched component|unmatched components|unmatched "
             "components|unmatched components";
    case T::NounPlacement:
      return "placement|placements|placements|placements";

    case T::FlagEmpty:
      return "A side is empty, so the run would refuse the whole list.";
    case T::FlagMissing:
      return "No component is named {1}; the pair changes nothing.";
    case T::FlagMissingOthers:
      return "No component is named {1}; the run would only change other "
             "texts that spell it.";
    case T::FlagRepeated:
      return "An earlier pair already renames {1}, so this pair changes "
             "nothing.";
    case T::FlagDuplicate:
      return "After the run, {1} would be named {2}.";
    case T::FlagMarkerInFile:
      return "The file holds \"{1}::\" {2}, which the run renames as it "
             "renames {3}.";
    case T::FlagMarker:
      return "A side holds a double quote or \"::\", the run's marker, so the "
             "result may not be what the pair says.";
    case T::FlagBadChar:
      return "A side holds a TAB, blank, comma, hyphen or colon, which a "
             "designator may not hold.";
    case T::FlagUnsafe:
      return "A side holds a double quote or a control character, or begins "
             "or ends with a blank: written into the file it would break it, "
             "so the run refuses the list.";
    case T::FlagScript:
      return "{1} mixes Latin letters ({2}) and Cyrillic letters ({3}), "
             "which look alike: check that each letter is the one you "
             "mean.";
    case T::FlagScriptExchanged:
      return "{1} is written in {2} ({3}) and {4} in {5} ({6}): the letters "
             "were exchanged for another script's; check that each is the "
             "one you mean.";
    case T::ScriptLatin:
      return "Latin letters";
    case T::ScriptCyrillic:
      return "Cyrillic letters";
    case T::FlagEquals:
      return "A side holds \"=\": no list file could name it again, so the "
             "run refuses the list.";
    case T::FlagForeign:
      return "{1} and {2} share {3} of the {4} designators of the smaller: "
             "they may not describe one design.";
    case T::CollidesHead:
      return "{1} also stands in {2} ({3})";
    case T::RunRenamesIt:
      return "; this run renames it too.";
    case T::RunRenamesThem:
      return "; this run renames them too.";
    case T::RunRenamesSomeLeavesIt:
      return "; this run renames {1} and leaves {2} as it is.";
    case T::RunRenamesSomeLeavesThem:
      return "; this run renames {1} and leaves {2} as they are.";
    case T::NoneOfThem:
      return "none of them";
    case T::AllRunLeavesBreaks:
      return "; renaming every place (--places all) renames all but the "
             "lettering ending in a line break";
    case T::AllRunRenamesIt:
      return "; the run of every place would rename it too";
    case T::AllRunRenamesThem:
      return "; the run of every place would rename them too";
    case T::OnlyLetteringIt:
      return ". As it is lettering (a free text on the board), "
             "--with-lettering renames it with the designator; "
             "--designators-only leaves it alone.";
    case T::OnlyLetteringThem:
      return ". As they are all lettering (free texts on the board), "
             "--with-lettering renames them with the designators; "
             "--designators-only leaves them alone.";
    case T::SomeLettering:
      return ". --with-lettering renames the lettering with the designators "
             "and leaves the rest alone; --designators-only leaves them all "
             "alone.";
    case T::DesignatorsOnlyLeavesIt:
      return ". --designators-only leaves it alone.";
    case T::DesignatorsOnlyLeavesThem:
      return ". --designators-only leaves them alone.";
    case T::MergeIntoExisting:
      return "The {1} {3} would become {4}, which is a {1} already: two {2} "
             "would be made one.";
    case T::MergeBoth:
      return "The {2} {3} and {4} would both become {5}: two {2} would be "
             "made one.";
    case T::MergeDesignatorsOnly:
      return " --designators-only leaves them apart.";
    case T::MergedNow:
      return "{2} {3} and {4} are now one {1} {5}";

    case T::CheckSummary:
      return "show what a list would rename, writing nothing";
    case T::HelpFiles:
      return "boards and schematics";
    case T::HelpCheckPlaces:
      return "check the run of rename --places KINDS";
    case T::HelpTsv:
      return "rows for programs instead of the report";
    case T::CheckFooter:
      return "Shows what renaming each FILE with LIST would do, and writes\n"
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
             "it would refuse the list or on an error, 2 on a usage error.";
    case T::ReportHead:
      return "{1}, {2}, {3} flagged";
    case T::ReportOld:
      return "OLD";
    case T::ReportNew:
      return "NEW";
    case T::ReportColumns:
      return "desig|pins|nets|styles|names|attrs|texts|other";
    case T::ReportClean:
      return "Clean:";
    case T::ReportLacks:
      return "Components of the other files that this one lacks:";

    case T::VerdictWrite:
      return "rename would write this.";
    case T::VerdictRefuse:
      return "rename would refuse this list: change the pairs flagged empty "
             "or unsafe.";
    case T::VerdictConsent:
      return "rename would write this only with --allow {1}.";
    case T::VerdictChooseRun:
      return "rename needs the places to rename: --places, "
             "--designators-only or --with-lettering.";
    case T::HelpAllow:
      return "write what needs consent too: duplicates,\nmerges, badchar, "
             "script, foreign\n(comma-separated)";
    case T::UsageAllowKind:
      return "--allow takes duplicates, merges, badchar, script or foreign, "
             "not \"{1}\"";
    case T::ListSummary:
      return "print the components of a board";
    case T::HelpBoard:
      return "a board or schematic";
    case T::ListFooter:
      return "Prints the components of BOARD's netlist in board order, one "
             "a\n"
             "line: designator TAB type name TAB mark (1 when LIST has a "
             "pair\n"
             "for the designator, else 0), in UTF-8. Inside fields, "
             "backslash,\n"
             "TAB, CR and LF are written as \\\\, \\t, \\r and \\n.";

    case T::RenameSummary:
      return "write renamed copies of boards and schematics";
    case T::HelpResult:
      return "the result (of one FILE only)";
    case T::HelpSuffix:
      return "put before each result's extension (\"_1\")";
    case T::HelpKeepPath:
      return "keep the folder in the header line";
    case T::HelpRenamePlaces:
      return "the kinds of places to rename, of\n"
             "designators (always), pins, nets, styles,\n"
             "names, attributes, texts and other, or\n"
             "all; see korvane-cli check";
    case T::HelpAllowDuplicates:
      return "write a result in which components\nshare a designator";
    case T::HelpYesRename:
      return "replace existing results";
    case T::HelpDesignatorsOnly:
      return "the same as --places designators";
    case T::HelpWithLettering:
      return "the same as --places designators,texts";
    case T::RenameFooter:
      return "Writes a copy of each FILE with the designators of LIST "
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
             "only a crash between two replacements leaves some replaced.";
    case T::UsageNeedRepl:
      return "--repl LIST is needed: the list of pairs to rename";
    case T::UsageEmptyResult:
      return "-o takes a file name, not an empty one";
    case T::UsageEmptySuffix:
      return "--suffix takes a text, not an empty one: the result would be "
             "the source itself";
    case T::UsageSuffixWithResult:
      return "--suffix names results made from each FILE's name; with -o "
             "there is none to make";
    case T::UsageSuffixSeparator:
      return "--suffix is put before the extension of each FILE's name and "
             "can't hold a folder separator; to write elsewhere, use -o";
    case T::UsageResultOfOne:
      return "-o names the result of one file only";
    case T::ConsentHead:
      return "nothing written: the run needs your consent to what follows:";
    case T::ConsentHint:
      return "Change those pairs, or add --allow {1} to write it so.";
    case T::MissingEverywhere:
      return "no component is named \"{1}\"; the pair changes nothing";
    case T::CollidesRefusalHead:
      return "nothing written: old designators also stand in places that "
             "aren't designators:";
    case T::CollidesHintLettering:
      return "Add --with-lettering to rename the designators and their "
             "lettering (free texts that spell them), --designators-only to "
             "rename designator places only, or --places all to rename every "
             "place that spells them.";
    case T::CollidesHintSomeLettering:
      return "Add --designators-only to rename designator places only, "
             "--with-lettering to rename their lettering with them, or "
             "--places all to rename every place that spells them.";
    case T::CollidesHint:
      return "Add --designators-only to rename designator places only, or "
             "--places all to rename every place that spells them.";
    case T::RenamedNoPairs:
      return "no pairs: nothing renamed";
    case T::Renamed:
      return "{1} renamed ({2}); {3}";
    case T::NoOtherChanged:
      return "no other places changed";
    case T::OtherChanged:
      return "other places changed: {1}";

    case T::RenumberSummary:
      return "number designators by their place on the board";
    case T::HelpBoardOnly:
      return "the board";
    case T::HelpSchematics:
      return "its schematics";
    case T::HelpListOut:
      return "write the pairs to this list file";
    case T::HelpGrid:
      return "the row (or column) pitch (2.54)";
    case T::HelpStart:
      return "first number (1); R=100,C=200 per prefix";
    case T::HelpBy:
      return "rows (the default), columns, or number: the present\n"
             "numbers' order, gaps closed";
    case T::HelpFrom:
      return "the corner to start from: top-left (the default), top-right, "
             "bottom-left or bottom-right";
    case T::HelpBottomStart:
      return "number the bottom side from N";
    case T::HelpMirrorBottom:
      return "order the bottom side as seen from below";
    case T::HelpOnly:
      return "renumber these prefixes only";
    case T::HelpSkip:
      return "keep these designators; * and ? as in\nfile names (X1,J*,TP*)";
    case T::HelpPlot:
      return "a picture of the new order";
    case T::HelpYesRenumber:
      return "replace an existing LIST or picture";
    case T::RenumberFooter:
      return "Numbers the designators of each prefix (R12: R and 12) in "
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
             "replaced only with --yes.";
    case T::UsageSchematicFirst:
      return "{1} is a schematic: give the board first";
    case T::UsageBoardNotSchematic:
      return "{1} is a board, not a schematic: give BOARD first, then its "
             "schematics";
    case T::UsageGrid:
      return "--grid takes a length in millimetres above 0 and up to "
             "1000000, not \"{1}\"";
    case T::UsageNumber:
      return "{1} takes a whole number from 1 to {2}, not \"{3}\"";
    case T::UsageByNumber:
      return "{1} has no meaning with --by number, which keeps the order of "
             "the present numbers; leave it out";
    case T::UsageNotCp1251:
      return "{1}: \"{2}\" has a letter outside Windows-1251";
    case T::UsageAtLeastOne:
      return "{1} takes items separated by commas, at least one";
    case T::UsageStartTwice:
      return "--start gives the first number once";
    case T::UsageStartPrefix:
      return "--start: \"{1}\" needs a prefix without digits before \"=\"";
    case T::UsageStartPrefixTwice:
      return "--start names the prefix \"{1}\" twice";
    case T::UsageSameOutputs:
      return "-o and --plot name the same file";
    case T::UsagePlotSvg:
      return "--plot writes an SVG picture: name it FILE.svg, not \"{1}\"";
    case T::UsageByValue:
      return "--by takes rows, columns or number, not \"{1}\"";
    case T::UsageFromValue:
      return "--from takes top-left, top-right, bottom-left or bottom-right, "
             "not \"{1}\"";
    case T::OnlyUnused:
      return "--only: no designator of the board has the prefix \"{1}\"";
    case T::NothingToRenumber:
      return "nothing to renumber";
    case T::AlreadyInOrder:
      return "every designator is in order already: nothing to renumber, no "
             "list written";
    case T::RenumberedPrefix:
      return "{1}: {2} of {3} renumbered";
    case T::LeftAlone:
      return "left alone: {1} ({2})";
    case T::Skipped:
      return "skipped: {1}";
    case T::WhyNoNumber:
      return "no prefix and number";
    case T::WhyTooLarge:
      return "its number is too large";
    case T::WhyShared:
      return "{1} bear it";
    case T::WhyNotPlaced:
      return "not placed";
    case T::WhyOnlyElsewhere:
      return "only in {1}";
    case T::BottomLate:
      return "{1}: the bottom side starts at {2}, not at {3}: the numbers "
             "between are taken on the top side or kept";
    case T::Next:
      return "next: {1}";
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
      return SystemTextEn(id);
    case T::Count:
      break;
  }
  return "";
}

}  // namespace

const char* PatternEn(T id) { return English(id); }

}  // namespace korvane::texts
