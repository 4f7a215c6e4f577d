/*
 * Moves the node into the message's payload and posts it, so the caller has given the node up
 * whether or not the post succeeds.
 */
#include "monogram/InsertLettering.h"

#include "AppMessages.h"
#include "model/lettering/EmbCompData.h"
#include "system/MessageWindow.h"

bool PostInsertLettering(HWND frame, std::unique_ptr<CEmbCompData> node, LPARAM source)
{
    auto payload = platform::MessagePayload::make<tagInsertLettering>(tagInsertLettering {std::move(node)});
    return platform::postMessage(frame, platform::Message(WM_INSERT_LETTERING, 0, source, std::move(payload)));
}
