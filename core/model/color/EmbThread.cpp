/*
 * Turns a maker id and thread number into the text shown for it, and looks numbers up in the
 * built-in palette. Formatting picks the maker's rule, rejects numbers the rule cannot show, lets
 * a listed exception replace the usual form, then writes the prefix and any padded digits. The two
 * lookups scan the built-in threads in row order and skip the "Any" placeholder. All state is
 * constant, and each function resets its output before doing anything else, so a failed call never
 * leaves an old value behind.
 */
#include "model/color/EmbThread.h"

#include "model/color/BuiltinPalette.h"
#include "model/color/ThreadMakerTable.h"

#include <charconv>
#include <limits>
#include <span>
#include <string_view>

namespace {

// How a number is shown: a prefix, then the digits zero-padded to a width. A form without
// digits is a fixed text.
struct tagNumberForm {
    const char16_t* prefix;
    int width;
};

// Differs from width 0, which still writes the digits but without padding.
constexpr int NO_DIGITS = -1;
constexpr tagNumberForm PLAIN = {u"", 0};
constexpr tagNumberForm THREE = {u"", 3};
constexpr tagNumberForm FOUR = {u"", 4};

struct tagNumberException {
    int number;
    tagNumberForm form;
};

struct tagMakerNumberRule {
    tagNumberForm form;
    std::span<const tagNumberException> exceptions = {};
    // Only a rule that sets this has a limit: maker 3 shows 9999 as "B9999" and refuses 10000.
    int largest = std::numeric_limits<int>::max(); // larger numbers cannot be shown
};

// These replace the four-digit form: 255 is shown as "255", not "0255", and 4117 as "04117".
constexpr tagNumberException ARC_POLY[] = {
    {255, THREE}, {449, THREE}, {450, THREE}, {4117, {u"", 5}},
};
constexpr tagNumberException ARC_RAYON[] = {{10, THREE}, {15, THREE}};
constexpr tagNumberException FUFU_RAYON[] = {
    {9001, {u"358s", NO_DIGITS}}, {9002, {u"B8", NO_DIGITS}}, {9003, {u"K33", NO_DIGITS}},
    {9004, {u"K37", NO_DIGITS}}, {9005, {u"K38", NO_DIGITS}}, {9006, {u"P52", NO_DIGITS}},
    {9007, {u"Y11", NO_DIGITS}}, {9008, {u"Y40", NO_DIGITS}}, {9009, {u"Y52", NO_DIGITS}},
};
constexpr tagNumberException ISACORD_SHADES[] = {{145, PLAIN}, {250, PLAIN}};
// Readers store 9999 for this brand's number 0; both mean its "SB" thread.
constexpr tagNumberException ALDER_BROOK[] = {
    {0, {u"SB", NO_DIGITS}}, {9999, {u"SB", NO_DIGITS}},
};
constexpr tagNumberException PEARL_YACHT[] = {
    {3917, {u"N", 0}}, {3918, {u"N", 0}}, {3922, {u"N", 0}},
};

// By maker id, one row per row of g_ThreadMakerTable.
constexpr tagMakerNumberRule NUMBER_RULES[THREAD_MAKER_COUNT] = {
    {PLAIN},                      // 0 default
    {FOUR, ARC_POLY},             // 1
    {FOUR, ARC_RAYON},            // 2
    {{u"B", 0}, {}, 9999},        // 3 Coats: at most four digits
    {FOUR},                       // 4 DMC
    {PLAIN, FUFU_RAYON},          // 5
    {FOUR},                       // 6 Isacord numerical
    {FOUR, ISACORD_SHADES},       // 7
    {THREE},                      // 8 Sorvel Acrylic
    {THREE},                      // 9 Sorvel Polyester
    {FOUR, ALDER_BROOK},          // 10
    {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, // 11..18
    {FOUR},                       // 19 Mettler Amanda
    {FOUR},                       // 20 Mettler Fine Embroidery
    {FOUR},                       // 21 Mettler Poly Sheen
    {PLAIN, PEARL_YACHT},         // 22
    {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, {PLAIN}, // 23..29
    {THREE}, {THREE}, {THREE}, {THREE}, {THREE}, {THREE}, // 30..35 thread colour charts
    {PLAIN},                      // 36
};

// An exception replaces the whole form, prefix and width together, so nothing of the maker's usual
// form is kept.
tagNumberForm FormFor(const tagMakerNumberRule& rule, int number)
{
    for (const tagNumberException& e : rule.exceptions) {
        if (e.number == number)
            return e.form;
    }
    return rule.form;
}

void AppendNumber(std::u16string& text, int number, int width)
{
    // Sixteen characters hold any 32-bit int, so the conversion cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const int count = int(end - digits);
    // The width is a minimum: at width 4, 45 becomes "0045", while 12345 keeps its five digits.
    if (width > count)
        text.append(std::size_t(width - count), u'0');
    text.append(digits, end);
}

} // namespace

bool CEmbThread::FormatThreadNumber(int makerId, int number, std::u16string& text)
{
    text.clear();
    if (number < 0)
        return false;
    // An unknown maker id is not an error; its numbers are shown plain, as for maker 0.
    const tagMakerNumberRule& rule =
        makerId >= 0 && makerId < THREAD_MAKER_COUNT ? NUMBER_RULES[makerId] : NUMBER_RULES[0];
    if (number > rule.largest)
        return false;
    const tagNumberForm form = FormFor(rule, number);
    text = form.prefix;
    if (form.width != NO_DIGITS)
        AppendNumber(text, number, form.width);
    return true;
}

bool CEmbThread::FindPaletteIndex(int makerId, int number, int& index)
{
    index = 0;
    // Only these two makers' numbers are matched against the palette; for others the result is
    // false with index 0, the "Any" row.
    if (makerId != 8 && makerId != 9)
        return false;
    for (std::size_t row = 0; row < g_PaletteThreads.size(); ++row) {
        if (g_PaletteThreads[row].number == number) {
            // The catalogue starts at palette row 1, so its position 0 ("Black", number 2) is
            // index 1.
            index = int(row) + 1;
            return true;
        }
    }
    return false;
}

// Takes no maker id, so the caller must know that the number belongs to the built-in threads. A
// number not found, -1 included, gives false and an empty name.
bool CEmbThread::GetThreadName(int number, std::u16string& name)
{
    name.clear();
    for (const tagColorData& thread : g_PaletteThreads) {
        if (thread.number != number)
            continue;
        name = ThreadNameOf(thread);
        break;
    }
    return !name.empty();
}
