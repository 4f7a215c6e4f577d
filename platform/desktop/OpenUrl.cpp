/*
 * Checks an address and passes it to the desktop's URL handler, unless the ScriptedUrls installed
 * last takes it.
 */
#include "desktop/OpenUrl.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {

namespace {

ScriptedUrls* g_scripted = nullptr;

} // namespace

bool openUrl(const std::u16string& url)
{
    if (url.empty())
        return false;
    // The recorder comes before the parsing, so it also logs malformed addresses and reports them
    // as opened.
    if (g_scripted) {
        g_scripted->m_opened.push_back(url);
        return true;
    }
    const QUrl address(QString::fromStdU16String(url), QUrl::StrictMode);
    return address.isValid() && QDesktopServices::openUrl(address);
}

ScriptedUrls::ScriptedUrls()
    : m_previous(g_scripted)
{
    g_scripted = this;
}

ScriptedUrls::~ScriptedUrls()
{
    g_scripted = m_previous;
}

} // namespace platform
