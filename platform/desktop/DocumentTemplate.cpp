/*
 * Tracks the active view and leads the document through opening: it may refuse, then it is emptied
 * or loaded, then the views are refreshed whatever the outcome.
 */
#include "desktop/DocumentTemplate.h"

#include "desktop/Document.h"

namespace platform {

DocumentTemplate::DocumentTemplate(Document& document)
    : m_document(document)
{
}

void DocumentTemplate::setActiveView(DocumentView* view)
{
    if (view == m_activeView)
        return;
    DocumentView* old = m_activeView;
    // Switched before either view is told, so activeView() already gives the new one inside both
    // calls.
    m_activeView = view;
    if (old)
        old->onActivate(false);
    if (view)
        view->onActivate(true);
}

bool DocumentTemplate::openDocument(const std::optional<std::filesystem::path>& path)
{
    if (!m_document.saveModified())
        return false;
    bool done = false;
    if (!path) {
        m_document.setTitle(u"Untitled");
        done = m_document.onNewDocument();
    } else {
        done = m_document.onOpenDocument(*path);
        // Only after success, so that a file that failed to open does not enter the recent list.
        if (done)
            m_document.setPath(*path);
    }
    const auto views = m_document.views();
    for (DocumentView* view : views)
        view->onInitialUpdate();
    return done;
}

std::vector<CommandTarget*> DocumentTemplate::commandPath(CommandTarget* application) const
{
    return {m_activeView, &m_document, m_frame, application};
}

} // namespace platform
