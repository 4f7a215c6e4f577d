#include "resources/StringMessageBox.h"

#include "desktop/Strings.h"

namespace {

int Show(HWND owner, UINT textId, std::u16string text, UINT captionId, platform::MessageIcon icon,
    platform::MessageButtons buttons)
{
    platform::MessageBoxRequest box;
    box.owner = owner;
    box.stringId = textId;
    box.text = std::move(text);
    box.caption = platform::loadString(captionId);
    box.icon = icon;
    box.buttons = buttons;
    return platform::showMessageBox(box);
}

} // namespace

int ShowStringMessage(HWND owner, UINT textId, UINT captionId, platform::MessageIcon icon, platform::MessageButtons buttons)
{
    return Show(owner, textId, platform::loadString(textId), captionId, icon, buttons);
}

int ShowFormattedMessage(HWND owner, UINT textId, std::initializer_list<platform::FormatArgument> arguments,
    UINT captionId, platform::MessageIcon icon)
{
    return Show(owner, textId, platform::formatText(platform::loadString(textId), arguments), captionId, icon,
        platform::MessageButtons::Ok);
}
