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
