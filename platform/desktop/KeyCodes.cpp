/*
 * Translates a Qt key value to the system's key code: digits, letters and function keys by range,
 * the rest by a linear search of a small table.
 */
#include "desktop/KeyCodes.h"

#include <Qt>

#include <array>

namespace platform {

namespace {

struct KeyRow {
    int qt;
    UINT code;
};

// Return and Enter share one code, so a code does not lead back to a single Qt key. The array's
// size must grow with its rows.
constexpr std::array<KeyRow, 18> KEY_TABLE {{
    {Qt::Key_Backspace, KEY_BACK},
    {Qt::Key_Tab, KEY_TAB},
    {Qt::Key_Return, KEY_RETURN},
    {Qt::Key_Enter, KEY_RETURN},
    {Qt::Key_Shift, KEY_SHIFT},
    {Qt::Key_Control, KEY_CONTROL},
    {Qt::Key_Escape, KEY_ESCAPE},
    {Qt::Key_Space, KEY_SPACE},
    {Qt::Key_PageUp, KEY_PRIOR},
    {Qt::Key_PageDown, KEY_NEXT},
    {Qt::Key_End, KEY_END},
    {Qt::Key_Home, KEY_HOME},
    {Qt::Key_Left, KEY_LEFT},
    {Qt::Key_Up, KEY_UP},
    {Qt::Key_Right, KEY_RIGHT},
    {Qt::Key_Down, KEY_DOWN},
    {Qt::Key_Insert, KEY_INSERT},
    {Qt::Key_Delete, KEY_DELETE},
}};

constexpr int FUNCTION_KEYS = 12;

} // namespace

UINT keyCodeOf(int qtKey)
{
    // Digits and letters keep their upper-case character as their code.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return UINT(qtKey);
    // F5 gives 112 + 4 = 116; F13 lies past the range and ends at 0.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + FUNCTION_KEYS)
        return KEY_F1 + UINT(qtKey - Qt::Key_F1);
    for (const KeyRow& row : KEY_TABLE) {
        if (row.qt == qtKey)
            return row.code;
    }
    return 0;
}

} // namespace platform
