// Small boards and schematics written out for the command line's tests.
#pragma once

#include <string>

// A board whose component R1 also names a net.
inline const std::string kBoard =
    "ACCEL_ASCII \"C:\\Work\\amp.pcb\"\r\n\r\n(netlist \"amp\"\r\n"
    "  (compInst \"R1\"\r\n    (originalName \"RES\")\r\n  )\r\n"
    "  (compInst \"R2\"\r\n    (originalName \"\xCF\xCA\xCD_1\")\r\n  )\r\n"
    "  (compInst \"C5\"\r\n  )\r\n)\r\n(net \"R1\" (node \"R1\" \"1\") (node "
    "\"R2\" \"1\"))\r\n)\r\n";

// A board whose designator D1 is also a net's name, with its schematic.
inline const std::string kPair =
    "ACCEL_ASCII \"C:\\w\\p.pcb\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"R1\"\r\n  )\r\n  (compInst \"D1\"\r\n  )\r\n)\r\n"
    "(net \"D1\" (node \"D1\" \"1\") (node \"R1\" \"2\"))\r\n)\r\n";
inline const std::string kSchematic =
    "ACCEL_ASCII \"C:\\w\\p.sch\"\r\n(netlist \"n\"\r\n"
    "  (compInst \"R1\"\r\n  )\r\n  (compInst \"D1\"\r\n  )\r\n"
    "  (compInst \"C\t9\"\r\n  )\r\n)\r\n";
