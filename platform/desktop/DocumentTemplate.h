#pragma once
// The one document template: the document, the frame that shows it and its views, and the
// active view. Every file opened by the framework (command line, recent files, dropped files,
// New and Open of the application) comes through openDocument.

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class CommandTarget;
class Document;
class DocumentView;

class DocumentTemplate {
public:
    explicit DocumentTemplate(Document& document);

    Document& document() const { return m_document; }

    void setFrame(CommandTarget* frame) { m_frame = frame; }
    CommandTarget* frame() const { return m_frame; }

    // The view that receives commands first; the old one and the new one are told.
    void setActiveView(DocumentView* view);
    DocumentView* activeView() const { return m_activeView; }

    // A new document without a path, or the file at path. The document is asked to let its
    // contents go first (false: nothing happens); then the views get their initial update, also
    // after a failed open, which leaves the document empty. True when the document was made or
    // the file opened.
    bool openDocument(const std::optional<std::filesystem::path>& path);

    // The routing path of commands: active view, document, frame, then the application.
    std::vector<CommandTarget*> commandPath(CommandTarget* application) const;

private:
    Document& m_document;
    CommandTarget* m_frame = nullptr;
    DocumentView* m_activeView = nullptr;
};

} // namespace platform
