/*
 * Ties the About and Help commands to the document application and keeps the context menus that
 * are looked up by name. RegisterCommands needs m_application to exist already, and its handlers
 * capture this. PreLoadState fills the list that FindContextMenu searches. Both handlers also work
 * while there is no main frame; their boxes then have no owner.
 */
#include "application/HemlarkApp.h"

#include "AppCommands.h"
#include "desktop/DialogRunner.h"
#include "desktop/DocumentApplication.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "frame/MainFrame.h"
#include "resources/QtText.h"
#include "resources/StringIds.h"
#include "system/Utf16.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr char16_t EDIT_MENU[] = u"Edit";

} // namespace

void CHemlarkApp::RegisterCommands()
{
    m_application->onCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    m_application->onCommand(ID_HELP, [this] { OnHelp(); });
}

void CHemlarkApp::PreLoadState()
{
    m_contextMenus.emplace_back(EDIT_MENU, tagContextMenu {IDS_EDIT_MENU, {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}});
}

// The name must match exactly; an unknown one gives null. The pointer leads into m_contextMenus,
// so it holds only until that vector is changed.
const tagContextMenu* CHemlarkApp::FindContextMenu(std::u16string_view name) const
{
    for (const auto& [menuName, menu] : m_contextMenus) {
        if (menuName == name)
            return &menu;
    }
    return nullptr;
}

void CHemlarkApp::OnAppAbout()
{
    QDialog about(m_frame ? &m_frame->mainWindow() : nullptr);
    about.setObjectName("About");
    about.setWindowTitle(LoadQString(IDS_ABOUT_TITLE));
    // Layout, label and buttons are children of the dialog on the stack, which deletes them when
    // it goes out of scope.
    auto* layout = new QVBoxLayout(&about);
    layout->addWidget(new QLabel(LoadQString(IDS_ABOUT_VERSION), &about));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &about);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &about, &QDialog::accept);
    layout->addWidget(buttons);
    platform::runDialog(about);
}

void CHemlarkApp::OnHelp()
{
    const std::filesystem::path help = GetHelpPath();
    std::error_code ec;
    // With the error code, a path that cannot be queried counts as missing and nothing is thrown.
    if (std::filesystem::is_regular_file(help, ec)) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help.string())));
        return;
    }
    platform::MessageBoxRequest box;
    box.owner = m_frame ? m_frame->handle() : 0;
    box.stringId = IDS_HELP_MISSING;
    box.text = platform::loadString(IDS_HELP_MISSING) + platform::utf8ToUtf16(help.string());
    box.caption = platform::loadString(IDS_APP_TITLE);
    platform::showMessageBox(box);
}
