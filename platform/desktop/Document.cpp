/*
 * Carries out the new, open and save steps of a document and tells its views of changes. New and
 * open empty the contents first and clear the modified flag last; serialize and deleteContents do
 * nothing here and are the subclass's to fill. Views enter themselves on construction and leave on
 * destruction, so the document must outlive them.
 */
#include "desktop/Document.h"

#include "desktop/RecentFileList.h"

#include <algorithm>

namespace platform {

Document::Document() = default;

Document::~Document() = default;

bool Document::onNewDocument()
{
    deleteContents();
    m_path.clear();
    m_modified = false;
    return true;
}

// The path is not stored here; the caller sets it once this has returned true.
bool Document::onOpenDocument(const std::filesystem::path& path)
{
    deleteContents();
    Archive archive {Archive::Mode::Load, path};
    serialize(archive);
    m_modified = false;
    return true;
}

bool Document::onSaveDocument(const std::filesystem::path& path)
{
    Archive archive {Archive::Mode::Store, path};
    serialize(archive);
    // Reached only when serialize returns: an exception from it leaves the document marked as
    // modified.
    m_modified = false;
    return true;
}

void Document::serialize(Archive&) {}

void Document::deleteContents() {}

bool Document::saveModified()
{
    return !m_modified;
}

void Document::setPath(const std::filesystem::path& path, bool addToRecent)
{
    m_path = path;
    setTitle(path.filename().u16string());
    if (addToRecent && m_recent)
        m_recent->add(path);
}

void Document::setTitle(std::u16string title)
{
    m_title = std::move(title);
    if (m_titleListener)
        m_titleListener();
}

void Document::updateAllViews(DocumentView* sender, LPARAM hint)
{
    // A copy: a view may come or go while it is told.
    const auto views = m_views;
    for (DocumentView* view : views) {
        if (view != sender)
            view->onUpdate(sender, hint);
    }
}

void Document::addView(DocumentView& view)
{
    m_views.push_back(&view);
}

void Document::removeView(DocumentView& view)
{
    // Removes every entry for the view; one that is not listed changes nothing.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), &view), m_views.end());
}

DocumentView::DocumentView(Document& document)
    : m_document(document)
{
    m_document.addView(*this);
}

DocumentView::~DocumentView()
{
    m_document.removeView(*this);
}

void DocumentView::onUpdate(DocumentView*, LPARAM) {}

void DocumentView::onActivate(bool) {}

} // namespace platform
