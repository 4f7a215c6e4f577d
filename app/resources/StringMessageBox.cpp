/*
 * Forwards message box requests to the platform layer; the formatted one fills in the loaded text
 * first and still passes its id along with the finished text.
 */
#include "resources/StringMessageBox.h"

#include "desktop/Strings.h"

int ShowStringMessage(HWND owner, UINT textId, UINT captionId, platform::MessageIcon icon, platform::MessageButtons buttons)
{
    return platform::showStringMessage(owner, textId, captionId, icon, buttons);
}

int ShowFormattedMessage(HWND owner, UINT textId, std::initializer_list<platform::FormatArgument> arguments,
    UINT captionId, platform::MessageIcon icon)
{
    return platform::showStringMessage(owner, textId, platform::formatText(platform::loadString(textId), arguments),
        captionId, icon);
}
