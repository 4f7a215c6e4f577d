#pragma once
// Brand-specific thread numbers and thread lookups by number.

#include <string>

class CEmbThread {
public:
    virtual ~CEmbThread() = default;

    // The text under which a brand shows a thread number. False, with an empty text, for a
    // negative number and for a number that the brand cannot show.
    static bool FormatThreadNumber(int makerId, int number, std::u16string& text);

    // For the maker's own thread lines (ids 8 and 9): the first palette row 1..78 with that
    // thread number. Index 0 and false for other makers or when no row matches.
    static bool FindPaletteIndex(int makerId, int number, int& index);

    // The name of the first palette thread (rows 1..78) with that number; false when none.
    static bool GetThreadName(int number, std::u16string& name);
};
