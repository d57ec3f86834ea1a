// The window's words, in Russian (UTF-8): how it shows the core's messages,
// and the texts of its own that aren't the command line's too. Patterns
// hold their arguments as {1} to {9}, filled by the one formatter.
#pragma once

#include <string>

#include "Error.h"

namespace korvane::texts {

// The window's texts of its own, by identifier.
enum class W : unsigned char {
  CompInRepl,
  ReplListNotEmpty,
  ReplListNotEmptyRenumber,
  FileExistsAsk,
  DstExistsAsk,
  DstIsSrcAsk,
  TxtFilter,
  PcbFilter,
  SourceFilter,
  NothingToSave,
  BoardReadAgain,
  HelpMissing,  // where help.chm should be
  CompsInRepl,
  SourceIsChosen,
  Yes,
  No,
  Continue,
  Cancel,
  RunDesignatorsOnly,
  RunWithLettering,
  RunAll,
  MergesChangeBoard,
  CollidesHead,
  CollidesAnswers,
  AllLeavesBrokenLettering,
  CancelWritesNothing,
  ConsentHead,
  ConsentDuplicates,
  ConsentMerges,
  ConsentBadChar,
  ConsentScript,
  ConsentAnswers,
  CutShort,
  MenuInsert,
  MenuInsertAll,
  MenuDelete,
  MenuEdit,
  MenuUndo,
  MenuRedo,
  MenuLoad,
  MenuSave,
  SourceLabel,
  SourceHint,
  RunButton,
  HelpButton,
  ResultLabel,
  ResultHint,
  CloseButton,
  CompsLabel,
  ReplsLabel,
  InsertHint,
  InsertAllHint,
  DeleteHint,
  OpenListHint,
  SaveListHint,
  RenumberHint,
  PrefixLabel,
  SuffixLabel,
  InsertGroup,
  DelPathCheck,
  ListChangedAsk,
  ColOld,
  ColNew,
  HelpNoViewer,
  LicencesBeside,
  LicencesInPackage,
  About,
  AboutCaption,
  EmptyAffixes,
  NothingPlaced,
  PointKept,
  PointSame,
  KindFolder,
  KindFile,
  KindFileOf,
  SizeBytes,
  SizeKB,
  SizeMB,
  SizeGB,
  SizeTB,
  RenumberTitle,
  OrderRows,
  OrderColumns,
  OrderNumbers,
  CornerTopLeft,
  CornerTopRight,
  CornerBottomLeft,
  CornerBottomRight,
  BottomOwnCheck,
  MirrorBottomCheck,
  NoSchematicShown,
  SchematicHint,
  NoSchematicHint,
  OrderGroup,
  GridUnit,
  OrderLabel,
  CornerLabel,
  NumbersGroup,
  OnlyLabel,
  SkipLabel,
  SchematicLabel,
  FitButton,
  ToListButton,
  SavePictureButton,
  NothingToRenumberShown,
  SvgFilter,
  SchematicFilter,
  PictureHint,
  OnlyPlaceholder,
  WillRenumber,
  UnknownOnlyPrefix,
  HiddenLabels,
  LeftAloneHead,
  GridLabel,
  StartLabel,
  Count
};
const char* WindowWord(W id);

// How the window words a message of the core.
const char* WindowPattern(MsgId id);
std::string WindowText(const TMessage& m);

// The text an error display shows: a full stop is appended when the message
// is not empty and its last byte, as an unsigned code, is above '.' (46).
std::string DisplayText(const std::string& message);

// The window's tables, for the test that holds each to its identifiers.
struct TWindowWordEntry {
  W Id;
  const char* Text;
};
struct TWindowMessageEntry {
  MsgId Id;
  const char* Text;
};
extern const TWindowWordEntry kWindowWordsRu[];
extern const size_t kWindowWordsRuSize;
extern const TWindowMessageEntry kWindowMessagesRu[];
extern const size_t kWindowMessagesRuSize;

}  // namespace korvane::texts
