/*
 * Binds the standard file commands to the document template and keeps the shown command states
 * current. Commands and state queries travel the template's path, which ends at this object. The
 * idle hook starts an update round when the event dispatcher is about to block after having woken,
 * and the round passes each listener the state of its command. Template and recent list are held
 * by reference and must outlive this object.
 */
#include "desktop/DocumentApplication.h"

#include "desktop/Document.h"
#include "desktop/DocumentTemplate.h"
#include "desktop/RecentFileList.h"

#include <QAbstractEventDispatcher>

namespace platform {

// Runs the update round when the queue has drained after something was delivered, so states
// follow every event without a timer that spins.
class DocumentApplication::IdleHook : public QObject {
public:
    explicit IdleHook(DocumentApplication& application)
    {
        // The dispatcher is that of the constructing thread. Without one the hook stays
        // unconnected, and rounds run only when updateCommandStates is called directly.
        auto* dispatcher = QAbstractEventDispatcher::instance();
        if (!dispatcher)
            return;
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] { m_pending = true; });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this, &application] {
            if (!m_pending)
                return;
            // Cleared before the round, so that a wake-up during it asks for another one.
            m_pending = false;
            application.updateCommandStates();
        });
    }

private:
    // Starts true, so the first time the queue drains brings a round even if no wake-up was seen.
    bool m_pending = true;
};

DocumentApplication::DocumentApplication(DocumentTemplate& documentTemplate, RecentFileList& recent)
    : m_template(documentTemplate)
    , m_recent(recent)
    , m_idle(std::make_unique<IdleHook>(*this))
{
    m_template.document().setRecentFileList(&m_recent);
    onCommand(ID_FILE_NEW, [this] { m_template.openDocument(std::nullopt); });
    onCommand(ID_FILE_OPEN, [this] {
        const auto path = m_openDialog ? m_openDialog() : std::filesystem::path();
        if (!path.empty())
            openDocumentFile(path);
    });
    onCommand(ID_APP_EXIT, [this] {
        if (m_exit)
            m_exit();
    });
    // Both handlers look at the list when they run, not now, so the ids follow it as it changes.
    // With three files, indexes 0 to 2 are enabled; index 3 is disabled and its command does
    // nothing.
    for (UINT id = RECENT_FILE_COMMAND_FIRST; id <= RECENT_FILE_COMMAND_LAST; ++id) {
        const std::size_t index = id - RECENT_FILE_COMMAND_FIRST;
        onCommand(id, [this, index] {
            if (index < m_recent.files().size())
                openDocumentFile(m_recent.files()[index]);
        });
        onUpdate(id, [this, index](CommandState& state) { state.enabled = index < m_recent.files().size(); });
    }
}

DocumentApplication::~DocumentApplication()
{
    // The document outlives this object and must not go on adding paths through it.
    m_template.document().setRecentFileList(nullptr);
}

bool DocumentApplication::openDocumentFile(const std::filesystem::path& path)
{
    // A copy: the recent list may change under a path taken from it.
    const std::filesystem::path file = path;
    return m_template.openDocument(file);
}

bool DocumentApplication::runCommand(UINT id)
{
    const auto path = m_template.commandPath(this);
    return routeCommand(path, id);
}

CommandState DocumentApplication::state(UINT id)
{
    const auto path = m_template.commandPath(this);
    return commandState(path, id);
}

int DocumentApplication::addStateListener(UINT id, StateListener listener)
{
    const int token = m_nextToken++;
    // Tokens count upwards and are not reused on removal, and the map is ordered by them, so
    // listeners are told in the order they were added.
    m_listeners.emplace(token, std::make_pair(id, std::move(listener)));
    return token;
}

void DocumentApplication::removeStateListener(int token)
{
    m_listeners.erase(token);
}

void DocumentApplication::updateCommandStates()
{
    ++m_rounds;
    // Taken once, so the whole round is answered for the same active view.
    const auto path = m_template.commandPath(this);
    for (const auto& [token, listener] : m_listeners)
        listener.second(commandState(path, listener.first));
}

} // namespace platform
