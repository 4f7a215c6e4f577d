#pragma once
// What the design-select screen asks on entry: the import of the built-in designs when the open
// machine's data file is newer than the designs on the PC, else, while nothing was ever
// imported, a note that says how to import them (until the user turns it off).

#include "system/types.h"

class CHemlarkApp;

// True when the import was run, whatever its result: the Design Folder's contents changed.
// "DesignVersion" rises only through a whole import.
bool OfferBuiltInDesignImport(CHemlarkApp& app, HWND owner, bool machineOpen);
