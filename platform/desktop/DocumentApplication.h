#pragma once
// The application's end of the framework: New, Open, the recent files and Exit, the last stop
// of command routing, and the update handlers run each time the window thread's queue has
// drained.

#include "desktop/CommandIds.h"
#include "desktop/CommandTarget.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace platform {

class DocumentTemplate;
class RecentFileList;

class DocumentApplication : public CommandTarget {
public:
    // Shows the state of a command (a button, a menu item, a ribbon element).
    using StateListener = std::function<void(const CommandState&)>;
    // The file chosen for Open, or an empty path.
    using OpenDialog = std::function<std::filesystem::path()>;

    DocumentApplication(DocumentTemplate& documentTemplate, RecentFileList& recent);
    ~DocumentApplication() override;

    // Opens through the template; a file that opened enters the recent list.
    bool openDocumentFile(const std::filesystem::path& path);

    void setOpenDialog(OpenDialog dialog) { m_openDialog = std::move(dialog); }
    void setExitHandler(std::function<void()> handler) { m_exit = std::move(handler); }

    // Routes a command along the template's path; false when nothing takes it.
    bool runCommand(UINT id);
    CommandState state(UINT id);

    // Listeners are told the state of their command on every update round.
    int addStateListener(UINT id, StateListener listener);
    void removeStateListener(int token);
    // One round over every listener (the idle hook runs it).
    void updateCommandStates();
    int updateRounds() const { return m_rounds; }

private:
    class IdleHook;

    DocumentTemplate& m_template;
    RecentFileList& m_recent;
    OpenDialog m_openDialog;
    std::function<void()> m_exit;
    std::map<int, std::pair<UINT, StateListener>> m_listeners;
    int m_nextToken = 1;
    int m_rounds = 0;
    std::unique_ptr<IdleHook> m_idle;
};

} // namespace platform
