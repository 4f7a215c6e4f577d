/*
 * Keeps the edit's content as text and works out the number only on request. A step reads that
 * number, moves it within the range and writes it back as text.
 */
#include "desktop/SpinEditModel.h"

#include "desktop/DataExchange.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

std::u16string ToText(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

// Accepts the bounds in either order, because std::clamp needs the lower one first.
SpinEditModel::SpinEditModel(int minimum, int maximum)
    : m_minimum(std::min(minimum, maximum))
    , m_maximum(std::max(minimum, maximum))
{
}

bool SpinEditModel::setText(std::u16string_view text)
{
    if (!std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        return false;
    m_text = text;
    return true;
}

std::optional<int> SpinEditModel::value() const
{
    if (m_text.empty())
        return std::nullopt;
    return parseInteger(m_text);
}

void SpinEditModel::setValue(int value) { m_text = ToText(value); }

bool SpinEditModel::step(int delta)
{
    const std::optional<int> shown = value();
    // With a range of 1 to 10 an empty text counts as 0 going up and 11 going down, giving 1 and
    // 10; long long keeps the sums from overflowing.
    const long long from = shown ? *shown : (delta > 0 ? m_minimum - 1LL : m_maximum + 1LL);
    const int next = int(std::clamp<long long>(from + delta, m_minimum, m_maximum));
    const std::u16string old = m_text;
    setValue(next);
    return m_text != old;
}

} // namespace platform
