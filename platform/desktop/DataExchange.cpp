/*
 * Turns the text of an input field into an integer within a range. Parsing is strict and reports
 * nothing itself; exchangeInteger warns the user, with one message for text that is no integer and
 * another for a number out of range. The caller's value is written only when both checks pass.
 */
#include "desktop/DataExchange.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"

#include <cstdint>
#include <limits>

namespace platform {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

void ShowRangeMessage(HWND owner, UINT textId, std::u16string text, UINT captionId)
{
    MessageBoxRequest box;
    box.owner = owner;
    box.stringId = textId;
    box.text = std::move(text);
    box.caption = loadString(captionId);
    box.icon = MessageIcon::Warning;
    showMessageBox(box);
}

} // namespace

// Takes blanks around the number and one sign directly before the digits: " -12 " gives -12, while
// "12a", "- 12", "+" and an empty text give nothing.
std::optional<int> parseInteger(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    const std::size_t digitsStart = i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        // The limit below is one past the largest int, 2147483648, because that many is still
        // valid after a minus sign. Without the sign, the check after the loop rejects it.
        value = value * 10 + (text[i] - u'0');
        // Past 32 bits it is not an integer of the field; stop before the sum can overflow.
        if (value > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (i == digitsStart)
        return std::nullopt;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i != text.size())
        return std::nullopt;
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

bool exchangeInteger(HWND owner, std::u16string_view text, int minimum, int maximum, int& value,
    const RangeCheckTexts& texts)
{
    const std::optional<int> number = parseInteger(text);
    if (!number) {
        ShowRangeMessage(owner, texts.notInteger, loadString(texts.notInteger), texts.caption);
        return false;
    }
    // Both bounds belong to the range: with 1 to 10, the numbers 1 and 10 pass and 11 brings the
    // message, which names both bounds.
    if (*number < minimum || *number > maximum) {
        ShowRangeMessage(owner, texts.outOfRange,
            formatText(loadString(texts.outOfRange), {(long long)minimum, (long long)maximum}), texts.caption);
        return false;
    }
    value = *number;
    return true;
}

} // namespace platform
