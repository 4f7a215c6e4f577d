/*
 * Turns a communication result code into a message box. Codes with the 0x8000 bit come from the
 * machine and reach their strings by offset; the others are looked up in a table that decides
 * whether a box appears and with which icon. The string id is settled first, and an id of 0 means
 * no box.
 */
#include "transfer/CommError.h"

#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "desktop/Window.h"
#include "model/machine/MachineLink.h"
#include "resource/FerrydeskStrings.h"

#include <algorithm>

namespace {

constexpr int MACHINE_CODE_BIT = 0x8000;
// These 32 codes map in step to strings 12521 to 12552, so the strings must stay consecutive and
// in code order.
constexpr int MACHINE_CODE_FIRST = 0x8001;
constexpr int MACHINE_CODE_LAST = 0x8020;
constexpr UINT IDS_MACHINE_CODE_FIRST = 12521;

// The worker's own codes and what the box does with them; a code missing here shows 12500.
struct tagCommMessage {
    int code;
    // False makes the string id 0, so the icon is then never used.
    bool shown;
    platform::MessageIcon icon;
};

constexpr tagCommMessage COMM_MESSAGES[] = {
    {COMM_OK, false, platform::MessageIcon::None},
    {COMM_NOT_CONNECTED, true, platform::MessageIcon::Warning},
    {COMM_UNSUPPORTED_MACHINE, true, platform::MessageIcon::Warning},
    {COMM_TIMEOUT, true, platform::MessageIcon::Warning},
    {COMM_CANCELLED, false, platform::MessageIcon::None},
    {COMM_PORT_NOT_READY, true, platform::MessageIcon::Warning},
    {COMM_IO_FAILED, true, platform::MessageIcon::Warning},
    {COMM_READ_FAILED, true, platform::MessageIcon::Warning},
    {COMM_WRITE_FAILED, true, platform::MessageIcon::Warning},
    {COMM_BAD_OP, true, platform::MessageIcon::Warning},
    {COMM_NO_MEMORY, true, platform::MessageIcon::Error},
    {COMM_NOTHING_TO_DO, true, platform::MessageIcon::Warning},
    {COMM_BAD_NAME, true, platform::MessageIcon::Warning},
    {COMM_NO_DRIVER, false, platform::MessageIcon::None},
};

const tagCommMessage* FindMessage(int code)
{
    const auto it = std::find_if(std::begin(COMM_MESSAGES), std::end(COMM_MESSAGES),
                                 [code](const tagCommMessage& m) { return m.code == code; });
    return it != std::end(COMM_MESSAGES) ? &*it : nullptr;
}

platform::MessageIcon IconOf(int code)
{
    // Machine codes bypass the table and, like unlisted codes, get the warning icon.
    const tagCommMessage* message = (code & MACHINE_CODE_BIT) ? nullptr : FindMessage(code);
    return message ? message->icon : platform::MessageIcon::Warning;
}

} // namespace

// For example, 0x8003 gives 12523, while 0x8021 lies past the range and gives the general machine
// error.
UINT CommErrorStringId(int code)
{
    if (code & MACHINE_CODE_BIT) {
        if (code >= MACHINE_CODE_FIRST && code <= MACHINE_CODE_LAST)
            return IDS_MACHINE_CODE_FIRST + UINT(code - MACHINE_CODE_FIRST);
        return IDS_COMM_MACHINE_ERROR;
    }
    const tagCommMessage* message = FindMessage(code);
    if (!message)
        return IDS_COMM_NO_DEFINED_ERROR;
    // The code itself is the offset, so renumbering a listed code also changes its string.
    return message->shown ? IDS_COMM_NO_DEFINED_ERROR + UINT(code) : 0;
}

int ShowCommError(HWND parent, int code)
{
    const UINT id = CommErrorStringId(code);
    // A parent handle with no window behind it also returns 1 without showing anything.
    if (id == 0 || !platform::Window::fromHandle(parent))
        return 1;
    platform::MessageBoxRequest request;
    request.owner = parent;
    request.stringId = id;
    request.text = platform::loadString(id);
    request.caption = platform::loadString(IDS_CAPTION_COMM_ERROR);
    request.icon = IconOf(code);
    request.topmost = true;
    return platform::showMessageBox(request);
}
