#include "resources/StringMessageBox.h"

#include "desktop/Strings.h"

int ShowStringMessage(HWND owner, UINT textId, UINT captionId, platform::MessageIcon icon, platform::MessageButtons buttons)
{
    platform::MessageBoxRequest box;
    box.owner = owner;
    box.stringId = textId;
    box.text = platform::loadString(textId);
    box.caption = platform::loadString(captionId);
    box.icon = icon;
    box.buttons = buttons;
    return platform::showMessageBox(box);
}
