// What korvane-cli says, in the user's language: every message it prints
// is an identifier with arguments, worded by the catalogue of the language
// chosen for the run. The core's messages (korvane::MsgId) have their
// command-line words here too.
//
// Patterns hold their arguments as {1} to {9}. A noun's entry holds four
// forms separated by "|": one, a few (2-4 in Russian), many, and the plural
// that names the kind ("nets", "цепи").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Error.h"
#include "renumber/RenumberPicture.h"
#include "text/Language.h"

namespace korvane::texts {

enum class T : unsigned short {
  // Program and parser.
  HelpFlag,
  UsageHead,
  CommandsHead,
  LabelPositionals,
  LabelOptions,
  LabelRequired,
  LabelExcludes,
  LabelNeeds,
  UnknownCommand,
  SeeHelp,
  OptionTwice,
  UsageMissing,
  UsageUnknownOption,
  UsageDashFile,
  UsageDidYouMean,
  UsageExtraArgument,
  UsageNeedsValue,
  UsageTakesNoValue,
  UsageExcludes,
  UsageUnreadable,
  UsageEmptyItem,
  UsagePlacesKind,
  Warning,
  StandardInput,
  StandardOutput,
  // Lists and sources.
  HelpRepl,
  ListLineSkipped,
  ListLinesSkipped,
  AndMore,
  RepeatedPair,
  UnsafePair,
  EqualsPair,
  EmptyPair,
  PairsRefused,
  CutShortCheck,
  CutShortRead,
  // Nouns.
  NounPin,
  NounNet,
  NounStyle,
  NounLibrary,
  NounAttribute,
  NounText,
  NounOther,
  NounValue,
  NounTextWithBreak,
  NounComponent,
  NounPair,
  NounDesignator,
  NounPlace,
  NounOtherPlace,
  NounTime,
  NounUnmatched,
  NounPlacement,
  NounConnection,
  NounUse,
  NounMention,
  NounNetConnection,
  NounStyleUse,
  NounLibraryMention,
  NamedObject,
  // Findings.
  FlagEmpty,
  FlagMissing,
  FlagMissingOthers,
  FlagRepeated,
  FlagDuplicate,
  FlagMarkerInFile,
  FlagMarker,
  FlagBadChar,  // the side, the characters it holds that no designator may
  CharTab,
  CharBlank,
  CharComma,
  CharHyphen,
  CharColon,
  And,  // between the last two of a list
  FlagUnsafe,
  FlagScript,
  FlagScriptExchanged,
  ScriptLatin,
  ScriptCyrillic,
  FlagEquals,
  FlagForeign,
  CollidesHead,
  RunRenamesIt,
  RunRenamesThem,
  RunRenamesSomeLeavesIt,
  RunRenamesSomeLeavesThem,
  NoneOfThem,
  AllRunLeavesBreaks,
  AllRunRenamesIt,
  AllRunRenamesThem,
  OnlyLetteringIt,
  OnlyLetteringThem,
  SomeLettering,
  DesignatorsOnlyLeavesIt,
  DesignatorsOnlyLeavesThem,
  MergeIntoExisting,
  MergeBoth,
  MergeDesignatorsOnly,
  MergedNow,
  // check.
  CheckSummary,
  HelpFiles,
  HelpCheckPlaces,
  HelpTsv,
  CheckFooter,
  ReportHead,
  ReportOld,
  ReportNew,
  ReportColumns,
  ReportClean,
  ReportLacks,
  VerdictWrite,
  VerdictRefuse,        // the refusing flags' names
  VerdictRefuseFiles,   //
  VerdictResultExists,  // the result
  Or,                   // between the last two of a list of alternatives
  VerdictConsent,
  VerdictChooseRun,
  HelpAllow,
  UsageAllowKind,
  // list.
  ListSummary,
  HelpBoard,
  ListFooter,
  // rename.
  RenameSummary,
  HelpResult,
  HelpSuffix,
  HelpKeepPath,
  HelpRenamePlaces,
  HelpAllowDuplicates,
  HelpYesRename,
  HelpYesCheck,
  HelpDesignatorsOnly,
  HelpWithLettering,
  RenameFooter,
  UsageNeedRepl,
  UsageEmptyResult,
  UsageResultNotStdout,
  UsageStdinTwice,
  UsageNoStdinBoard,
  UsageResultIsFolder,  // the folder, a file in it
  UsageEmptySuffix,
  UsageSuffixWithResult,
  UsageSuffixSeparator,
  UsageResultOfOne,
  ConsentHead,
  ConsentHint,
  MissingEverywhere,
  MissingEverywhereMany,  // how many, NamedFirst of them
  CollidesRefusalHead,
  CollidesHintLettering,
  CollidesHintSomeLettering,
  CollidesHint,
  RenamedNoPairs,
  Renamed,
  NoOtherChanged,
  OtherChanged,
  // renumber.
  RenumberSummary,
  HelpBoardOnly,
  HelpSchematics,
  HelpListOut,
  HelpGrid,
  HelpStart,
  HelpBy,
  HelpFrom,
  HelpBottomStart,
  HelpMirrorBottom,
  HelpOnly,
  HelpSkip,
  HelpPlot,
  HelpYesRenumber,
  RenumberFooter,
  UsageSchematicFirst,
  UsageBoardNotSchematic,
  UsageGrid,
  UsageNumber,
  UsageByNumber,
  UsageNotCp1251,
  UsageAtLeastOne,
  UsageStartTwice,
  UsageStartPrefix,
  UsageStartPrefixTwice,
  UsageSameOutputs,
  UsagePlotSvg,
  UsageByValue,
  UsageFromValue,
  OnlyUnused,
  NothingToRenumber,
  AlreadyInOrder,
  RenumberedPrefix,
  LeftAlone,
  Skipped,
  WhyNoNumber,
  WhyTooLarge,
  WhyShared,
  WhyNotPlaced,
  WhyOnlyElsewhere,
  BottomLate,
  Next,
  ReasonNotFound,
  ReasonPermissionDenied,
  ReasonNoSpace,
  ReasonReadOnly,
  ReasonIsAFolder,
  ReasonNotAFolder,
  ReasonTooLarge,
  ReasonNameTooLong,
  ReasonNoDevice,
  ReasonLinkLoop,
  ReasonBusy,
  ReasonIsASocket,
  LeftoverRemoved,
  LeftoverUnknown,
  LeftoverKeptOf,      // process, the file it was
  LeftoverSuperseded,  // process, the file it was
  LeftoverKept,
  UsageStreamNeedsResult,
  HelpExitHead,
  HelpExitStatus,
  HelpExitStatusCheck,
  HelpExitStatusPlain,
  PictureTop,
  PictureBottomFromAbove,
  PictureBottomFromBelow,
  PictureTopPart,
  PictureBottomPart,
  PictureKeptPart,
  PictureStart,
  PictureWay,
  // compare.
  CompareSummary,
  HelpCompareA,
  HelpCompareB,
  HelpCompareRepl,
  CompareFooter,
  CompareNets,    // file, agreeing, nets, the other file
  CompareAgree,   // a, b
  CompareOnlyIn,  // file, NamedFirst of the parts
  CompareNetsHead,
  CompareNetBoth,    // name in a, a, name in b, b
  CompareNetAlone,   // name, file
  CompareNodesOnly,  // file, nodes
  ComparePartsHead,
  CompareType,  // designator, type in a, a, type in b, b
  ComparePin,   // designator, pin, net in a, a, net in b, b
  CompareNoNet,
  HelpExitStatusCompare,
  // sync.
  SyncSummary,
  HelpSyncBoard,
  HelpSyncSchematic,
  HelpSyncOut,
  HelpToSchematic,
  HelpYesSync,
  SyncFooter,
  SyncPaired,      // renamed file, paired, of its parts, other, kept, renamed
  SyncGroup,       // the pairs in number order
  SyncGroupsMore,  // how many groups are not shown
  SyncLeft,        // file, designator, why
  SyncWhyNoCounterpart,  // the other file
  SyncWhyNotConfident,   // the other file
  SyncWhyShared,
  SyncWhyTaken,
  SyncMovedAside,    // renamed file, the pairs
  SyncTwoDesigns,    // a, b, paired, of the smaller's parts
  SyncAgrees,        // renamed file, other
  SyncStillDiffers,  // renamed file, other
  SyncInLine,        // renamed file, other
  HelpExitStatusSync,
  // The window's own texts (the dialogs' words where the Parts fix them).
  WinCompInRepl,
  WinReplListNotEmpty,
  WinReplListNotEmptyRenumber,
  WinFileExistsAsk,
  WinDstExistsAsk,
  WinDstIsSrcAsk,
  WinTxtFilter,
  WinPcbFilter,
  WinSourceFilter,
  WinNothingToSave,
  WinBoardReadAgain,
  WinHelpMissing,  // where help.chm should be
  WinCompsInRepl,
  WinSourceIsChosen,
  WinYes,
  WinNo,
  WinContinue,
  WinCancel,
  WinRunDesignatorsOnly,
  WinRunWithLettering,
  WinRunAll,
  WinMergesChangeBoard,
  WinCollidesHead,
  WinCollidesAnswers,
  WinAllLeavesBrokenLettering,
  WinCancelWritesNothing,
  WinConsentHead,
  WinConsentDuplicates,
  WinConsentMerges,
  WinConsentBadChar,
  WinConsentScript,
  WinConsentAnswers,
  WinCutShort,
  WinMenuInsert,
  WinMenuInsertAll,
  WinMenuDelete,
  WinMenuEdit,
  WinMenuUndo,
  WinMenuRedo,
  WinMenuLoad,
  WinMenuSave,
  WinSourceLabel,
  WinSourceHint,
  WinRunButton,
  WinHelpButton,
  WinResultLabel,
  WinResultHint,
  WinCloseButton,
  WinCompsLabel,
  WinReplsLabel,
  WinInsertHint,
  WinInsertAllHint,
  WinDeleteHint,
  WinOpenListHint,
  WinSaveListHint,
  WinRenumberHint,
  WinPrefixLabel,
  WinSuffixLabel,
  WinInsertGroup,
  WinDelPathCheck,
  WinListChangedAsk,
  WinColOld,
  WinColNew,
  WinHelpNoViewer,
  WinLicencesBeside,
  WinLicencesInPackage,
  WinAbout,
  WinAboutCaption,
  WinEmptyAffixes,
  WinNothingPlaced,
  WinPointKept,
  WinPointSame,
  WinKindFolder,
  WinKindFile,
  WinKindFileOf,
  WinSizeBytes,
  WinSizeKB,
  WinSizeMB,
  WinSizeGB,
  WinSizeTB,
  WinRenumberTitle,
  WinOrderRows,
  WinOrderColumns,
  WinOrderNumbers,
  WinCornerTopLeft,
  WinCornerTopRight,
  WinCornerBottomLeft,
  WinCornerBottomRight,
  WinBottomOwnCheck,
  WinMirrorBottomCheck,
  WinNoSchematicShown,
  WinSchematicHint,
  WinNoSchematicHint,
  WinOrderGroup,
  WinGridUnit,
  WinOrderLabel,
  WinCornerLabel,
  WinNumbersGroup,
  WinOnlyLabel,
  WinSkipLabel,
  WinSchematicLabel,
  WinFitButton,
  WinToListButton,
  WinSavePictureButton,
  WinNothingToRenumberShown,
  WinSvgFilter,
  WinSchematicFilter,
  WinPictureHint,
  WinOnlyPlaceholder,
  WinWillRenumber,
  WinUnknownOnlyPrefix,
  WinHiddenLabels,
  WinLeftAloneHead,
  WinGridLabel,
  WinStartLabel,
  // The renumbering dialog's result, line by line.
  WinRenumberedOf,  // prefix, renumbered, taking part
  WinAloneLine,     // designator, why
  WinSkipped,
  WinWhyPlacedMany,  // how many times
  WinOptionFault,    // the field's label, why
  WinQuoted,         // a button or a field named in a sentence
  WinDesignButton,
  WinDesignChoose,
  WinDesignPropose,
  WinDesignButtonHint,
  WinDesignLabel,
  WinDesignProposedLabel,
  WinDesignOpenHint,
  WinDesignDropHint,
  WinDesignResult,
  WinDesignResultHint,
  WinDesignAgrees,
  WinDesignDiffers,
  WinDesignSyncButton,
  WinDesignInSchematic,
  WinDesignDone,
  WinDesignFileReport,
  WinSyncTitle,
  WinSyncHead,
  WinSyncInLine,
  WinSyncColSchematic,
  WinSyncColBoard,
  WinSyncColGroup,
  WinSyncGroup,
  WinSyncMovedAside,
  WinSyncLeftBoard,
  WinSyncLeftSchematic,
  WinSyncAgreesAfter,
  WinSyncStillDiffers,
  WinSyncRename,
  WinSyncSave,
  WinSyncClose,
  WinSyncRenamed,
  WinSchematicReadAgain,
  Count
};

// The language of this run; English until set.
void SetLanguage(korvane::TLanguage language);
korvane::TLanguage Language();

// The catalogues: a message's pattern in a language.
const char* Pattern(T id, korvane::TLanguage language);
const char* Pattern(korvane::MsgId id, korvane::TLanguage language);

// A message of this run's language with its arguments filled in.
std::string Say(T id, const std::vector<std::string>& args = {});
std::string Say(const korvane::TMessage& message);
// The same in a language of its own, whatever the program's.
std::string Say(T id, korvane::TLanguage language,
                const std::vector<std::string>& args = {});
// The renumbering picture's words in `language`.
korvane::TPictureWords PictureWords(korvane::TLanguage language);

// The one formatter: {1}...{9} in `pattern` take the arguments in their
// order, so that each language places them where its words want them.
std::string Format(std::string_view pattern,
                   const std::vector<std::string>& args);

// `n` and the form of `noun` that follows it: "1 net", "18 nets".
std::string Count(size_t n, T noun);
// The same in a language of its own, whatever the program's.
std::string Count(size_t n, T noun, korvane::TLanguage language);
// The form of `noun` for one, and its plural that names the kind.
std::string Singular(T noun);
std::string Plural(T noun);
std::string Singular(T noun, korvane::TLanguage language);
std::string Plural(T noun, korvane::TLanguage language);

// A designator as a person reads it (UTF-8), its backslashes, TABs and line
// breaks written as escapes so that one designator stays one word of a
// line: the one way both programs show a designator.
std::string ShownDesignator(const std::string& cp1251);
// The same in double quotes, as a sentence names it: "C12".
std::string Quoted(const std::string& cp1251);
// A field of a line of UTF-8 with its backslashes, TABs and line breaks
// escaped.
std::string EscapeField(const std::string& utf8);

// Which form of a noun follows `n` in `language`: 0 one, 1 a few, 2 many.
int CountForm(size_t n, korvane::TLanguage language);

// A message's arguments as a person reads them: the pairs a list refuses
// one a line, "C12 → C1\"2", the lines joined by `lineBreak`.
std::vector<std::string> ShownArgs(const korvane::TMessage& message,
                                   const char* lineBreak);

// The message of a core error as a line of korvane-cli's: "FILE: text",
// "LIST:LINE: text" for a line of a list, or the text alone.
// Names for a sentence that lists them: all of them, comma-separated, or
// where they are more than kNamedAtMost, the first of them and how many
// more ("R1, R2, … and 19988 more"), so that a message fits the screen.
inline constexpr size_t kNamedAtMost = 12;
std::string NamedFirst(const std::vector<std::string>& names,
                       TLanguage language);

std::string ErrorLine(const korvane::Error& e);

// Whether the system's reasons are worded from the catalogue rather than
// as the system words them: where the user's language is not the one the
// system speaks (its locale for messages is not to be had here).
void SetOwnReasons(bool own);
// The system's reason an error carries, in the user's language where the
// catalogue has words for it.
korvane::TMessage WithReason(const korvane::Error& e);

// Paths as the user typed them: `absolute`, the path made absolute, is
// shown as `typed` in every message ("-" as standard input).
void RememberTyped(const std::string& typed, const std::string& absolute);
std::string AsTyped(const std::string& path);

}  // namespace korvane::texts
