#pragma once
// The document of the single-document framework: its contents are the subclass's; the base
// keeps the path, the title, the modified flag and the views, and runs the new, open and save
// steps around the overrides.

#include "desktop/CommandTarget.h"
#include "system/types.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class DocumentView;
class RecentFileList;

// What a serialisation reads or writes. Nothing is opened for it: the document reads and
// writes the file itself, so that a refused save never touches the old file.
struct Archive {
    enum class Mode { Load, Store };
    Mode mode;
    std::filesystem::path path;
    bool isStoring() const { return mode == Mode::Store; }
};

class Document : public CommandTarget {
public:
    Document();
    ~Document() override;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Empties the contents; no path, not modified.
    virtual bool onNewDocument();
    // Empties the contents and loads the file through serialize; not modified.
    virtual bool onOpenDocument(const std::filesystem::path& path);
    // Stores through serialize; not modified afterwards.
    virtual bool onSaveDocument(const std::filesystem::path& path);
    virtual void serialize(Archive& archive);
    virtual void deleteContents();
    // Asked before the contents are replaced or the program ends; false cancels. The base
    // lets unmodified contents go and keeps modified ones.
    virtual bool saveModified();

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    const std::filesystem::path& path() const { return m_path; }
    // The path and, from its file name, the title; with addToRecent the path enters the
    // recent-file list.
    void setPath(const std::filesystem::path& path, bool addToRecent = true);
    void clearPath() { m_path.clear(); }
    const std::u16string& title() const { return m_title; }
    void setTitle(std::u16string title);
    // Told whenever the title changes (the frame shows it).
    void setTitleListener(std::function<void()> listener) { m_titleListener = std::move(listener); }
    void setRecentFileList(RecentFileList* recent) { m_recent = recent; }

    // Every view but the sender is told of the change.
    void updateAllViews(DocumentView* sender, LPARAM hint);
    const std::vector<DocumentView*>& views() const { return m_views; }

private:
    friend class DocumentView;
    void addView(DocumentView& view);
    void removeView(DocumentView& view);

    std::filesystem::path m_path;
    std::u16string m_title;
    bool m_modified = false;
    std::vector<DocumentView*> m_views;
    std::function<void()> m_titleListener;
    RecentFileList* m_recent = nullptr;
};

class DocumentView : public CommandTarget {
public:
    explicit DocumentView(Document& document);
    ~DocumentView() override;
    DocumentView(const DocumentView&) = delete;
    DocumentView& operator=(const DocumentView&) = delete;

    Document& document() const { return m_document; }

    // The first update after the document was made or opened.
    virtual void onInitialUpdate() { onUpdate(nullptr, 0); }
    virtual void onUpdate(DocumentView* sender, LPARAM hint);
    virtual void onActivate(bool active);

    // The pane id the frame lays out the view by.
    UINT windowId() const { return m_windowId; }
    void setWindowId(UINT id) { m_windowId = id; }

private:
    Document& m_document;
    UINT m_windowId = 0;
};

} // namespace platform
