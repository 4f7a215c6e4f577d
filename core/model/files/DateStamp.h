#pragma once
// The 16-byte date stamp of the design file headers: 14 digits of local time and two zeros.
// The local time comes from a source the container is given, so tests compare whole files.

#include <array>
#include <cstdint>
#include <functional>

struct tagLocalTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0; // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

constexpr int DATE_STAMP_SIZE = 16;

// Fills the local time now; false when the clock cannot be read.
using LocalTimeSource = std::function<bool(tagLocalTime&)>;

// The system clock in the local time zone.
bool SystemLocalTime(tagLocalTime& now);

// "%4d%02d%02d%02d%02d%02d" of the source's time and two zero bytes; "20101231235959" when the
// time cannot be read or does not fit the 14 digits.
std::array<std::uint8_t, DATE_STAMP_SIZE> MakeDateStamp(const LocalTimeSource& now);
