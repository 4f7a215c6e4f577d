/*
 * Formats the time from a caller-supplied clock as fixed-width text, so that a failing or absent
 * clock still gives a full stamp.
 */
#include "model/files/DateStamp.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr char FALLBACK_STAMP[] = "20101231235959";

bool FitsTheStamp(const tagLocalTime& t)
{
    // These ranges keep each field within its printed width, so the text is 14 characters plus a
    // terminator; second 60 admits a leap second.
    return t.year >= 0 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31
        && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 60;
}

} // namespace

bool SystemLocalTime(tagLocalTime& now)
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local {};
    if (seconds == std::time_t(-1) || !localtime_r(&seconds, &local))
        return false;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    now = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    return true;
}

std::array<std::uint8_t, DATE_STAMP_SIZE> MakeDateStamp(const LocalTimeSource& now)
{
    std::array<std::uint8_t, DATE_STAMP_SIZE> stamp {};
    char text[DATE_STAMP_SIZE] = {};
    tagLocalTime t;
    if (now && now(t) && FitsTheStamp(t))
        std::snprintf(text, sizeof text, "%4d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    else
        std::memcpy(text, FALLBACK_STAMP, sizeof FALLBACK_STAMP);
    // Only the digits are copied, so bytes 14 and 15 keep the zeros of the initialiser.
    std::memcpy(stamp.data(), text, 14);
    return stamp;
}
