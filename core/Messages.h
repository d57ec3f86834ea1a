// The file formats' own words: the board's keywords the reader and the run
// look for, the settings file's section and keys, the files' extensions.
// Bytes, as the files hold them. What a person reads lives in texts/.
#pragma once

namespace korvane::msg {

inline constexpr char Signature[] = "ACCEL_ASCII";
inline constexpr char NetlistKey[] = "(netlist";
inline constexpr char CompInstKey[] = "(compInst";
inline constexpr char OriginalNameKey[] = "(originalName";
inline constexpr char SchematicDesignKey[] = "(schematicDesign";
inline constexpr char ReplaceMarker[] = "::";
inline constexpr char PcadBinarySignature[] = "II\x02\x04";
inline constexpr char TxtExt[] = "txt";
inline constexpr char PcbExt[] = "pcb";
inline constexpr char SchExt[] = "sch";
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
inline constexpr char KeyLanguage[] = "Language";
inline constexpr char KeyProposeSchematic[] = "ProposeSchematic";
inline constexpr char LanguageVariable[] = "KORVANE_LANG";

}  // namespace korvane::msg
