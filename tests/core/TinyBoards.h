// Small boards written out for the check's and the run's tests.
#pragma once

#include <string>

// Parts R1, R2 and D1, the net D1, and R2's pattern.
inline const std::string kBoard =
    "ACCEL_ASCII \"C:\\b\\x.pcb\"\r\n"
    "(netlist \"n\"\r\n"
    "  (compInst \"R1\"\r\n  )\r\n"
    "  (compInst \"R2\"\r\n  )\r\n"
    "  (compInst \"D1\"\r\n  )\r\n"
    ")\r\n"
    "(net \"D1\" (node \"R1\" \"1\") (node \"D1\" \"2\"))\r\n"
    "(pattern (refDesRef \"R2\") (attr \"RefDes\" \"R2\" (pt 0 0)))\r\n";

// Nets D1, D2 and D6 and a component whose designator holds the marker.
inline const std::string kNets =
    "ACCEL_ASCII \"x.pcb\"\r\n"
    "(netlist \"n\"\r\n"
    "  (compInst \"D1\"\r\n  )\r\n"
    "  (compInst \"D2\"\r\n  )\r\n"
    "  (compInst \"DD1::\"\r\n  )\r\n"
    "  (compInst \"DD1\"\r\n  )\r\n"
    "  (net \"D1\" (node \"D1\" \"1\"))\r\n"
    "  (net \"D6\" (node \"D2\" \"1\"))\r\n"
    "  (net \"D2\" (node \"D2\" \"2\"))\r\n"
    ")\r\n";

// A library whose footprint letters its pin "1" and holds a free text
// "C20", and a design that letters C20 four ways: as it is, with one and
// two escaped line breaks after it, and inside a longer text (not
// lettering); part 1's lettering too.
inline const std::string kLettered =
    "ACCEL_ASCII \"C:\\b\\x.pcb\"\n"
    "(library \"Library_1\"\n"
    "  (patternDefExtended \"P_1\"\n"
    "    (multiLayer\n"
    "      (text (pt 0 0) \"1\" (textStyleRef \"T\"))\n"
    "      (text (pt 0 1) \"C20\" (textStyleRef \"T\"))\n"
    "      (text (pt 0 2) \"C20\\r\\n\" (textStyleRef \"T\"))\n"
    "    )\n"
    "  )\n"
    ")\n"
    "(netlist \"n\"\n"
    "  (compInst \"C20\"\n  )\n"
    "  (compInst \"1\"\n  )\n"
    ")\n"
    "(pcbDesign \"d\"\n"
    "  (layerContents (layerNumRef 6)\n"
    "    (text (pt 1 1) \"C20\" (textStyleRef \"T\"))\n"
    "    (text (pt 1 2) \"C20\\r\\n\" (textStyleRef \"T\"))\n"
    "    (text (pt 1 3) \"C20\\r\\n\\r\\n\" (textStyleRef \"T\"))\n"
    "    (text (pt 1 4) \"C20 C21\\r\\n\" (textStyleRef \"T\"))\n"
    "    (text (pt 1 5) \"1\\r\\n\" (textStyleRef \"T\"))\n"
    "    (pattern (refDesRef \"C20\") (attr \"RefDes\" \"C20\" (pt 0 0)))\n"
    "  )\n"
    ")\n";
