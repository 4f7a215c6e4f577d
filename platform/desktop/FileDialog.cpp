/*
 * Runs a dialog for opening, saving or choosing a folder and returns the chosen path, or nothing
 * when it is cancelled. The filter text is parsed into descriptions and patterns, these become Qt
 * name filters, and the filter the user picked is found again by its position. A name to save gets
 * its extension before the optional panel judges it and before the replace question. The panel is
 * only lent to the dialog and is taken back before the dialog is destroyed.
 */
#include "desktop/FileDialog.h"

#include "desktop/DialogRunner.h"
#include "desktop/FileDialogPanel.h"
#include "desktop/MessageBoxes.h"
#include "desktop/QtText.h"
#include "desktop/Strings.h"
#include "desktop/Window.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QStringList>

namespace platform {

namespace {

// Cuts at semicolons, blanks and tabs and drops empty pieces, so "*.bmp; *.jpg" gives "*.bmp" and
// "*.jpg".
std::vector<std::u16string> splitPatterns(std::u16string_view text)
{
    std::vector<std::u16string> patterns;
    std::u16string current;
    for (const char16_t c : text) {
        if (c == u';' || c == u' ' || c == u'\t') {
            if (!current.empty())
                patterns.push_back(std::move(current));
            // A string that has been moved from holds an unspecified value; clearing it makes it
            // fit for the next pattern.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        patterns.push_back(std::move(current));
    return patterns;
}

// "desc (p1 p2)" as Qt's name filters want it; a parenthesised tail of the description, which
// Qt would take for its patterns, gives way to the real ones.
QString qtNameFilter(const FileFilter& filter)
{
    // "Pictures (*.bmp)" with the patterns *.bmp and *.dib is cut at index 9 to "Pictures ", loses
    // its trailing blank and becomes "Pictures (*.bmp *.dib)". A description that is one
    // parenthesis from its first character is kept whole, as cutting it would leave nothing.
    std::u16string_view description = filter.description;
    if (!description.empty() && description.back() == u')') {
        const auto open = description.rfind(u'(');
        if (open != std::u16string_view::npos && open > 0)
            description = description.substr(0, open);
    }
    while (!description.empty() && description.back() == u' ')
        description.remove_suffix(1);
    QStringList patterns;
    for (const auto& p : filter.patterns)
        patterns << toQString(p);
    return toQString(description) + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")");
}

// The plain extension of a pattern, or empty when it names none: "*.svd" gives "svd", while "*.*"
// and "*.jp?" give nothing because a wildcard cannot be part of a file name to be completed.
std::u16string extensionOf(const std::u16string& pattern)
{
    if (pattern.size() < 3 || pattern.compare(0, 2, u"*.") != 0)
        return {};
    const std::u16string extension = pattern.substr(2);
    return extension.find_first_of(u"*?") == std::u16string::npos ? extension : std::u16string();
}

bool askToReplace(HWND owner, const std::filesystem::path& path)
{
    MessageBoxRequest box;
    box.owner = owner;
    box.text = formatText(u"%s already exists.\nDo you want to replace it?", {std::u16string_view(path.filename().u16string())});
    box.caption = u"Save As";
    box.icon = MessageIcon::Warning;
    box.buttons = MessageButtons::YesNo;
    // Any answer but Yes counts as a refusal.
    return showMessageBox(box) == ANSWER_YES;
}

// Places a panel in the column right of the dialog's controls and tells it of selections and
// folder changes while the dialog lives; takes the panel's widget back at the end.
class PanelPlacement {
public:
    PanelPlacement(QFileDialog& dialog, FileDialogPanel* panel)
        : m_panel(panel)
    {
        if (!panel)
            return;
        QWidget& widget = panel->widget();
        widget.setFixedSize(widget.sizeHint());
        // Columns count from 0, so columnCount() is the first free one: in a grid of 3 columns and
        // 4 rows the panel goes into column 3 and spans all 4 rows. Without a grid layout it
        // simply becomes a child of the dialog.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(&widget, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
        else
            widget.setParent(&dialog);
        m_selection = QObject::connect(&dialog, &QFileDialog::currentChanged, &widget,
            [panel](const QString& path) { panel->fileSelected(std::filesystem::path(path.toStdU16String())); });
        m_folder = QObject::connect(&dialog, &QFileDialog::directoryEntered, &widget,
            [panel](const QString& folder) { panel->folderChanged(std::filesystem::path(folder.toStdU16String())); });
    }
    ~PanelPlacement()
    {
        if (!m_panel)
            return;
        QObject::disconnect(m_selection);
        QObject::disconnect(m_folder);
        // The dialog became the widget's parent, and a Qt parent deletes its children. The widget
        // belongs to the panel, so it has to be released while the dialog still exists.
        m_panel->widget().setParent(nullptr);
    }
    PanelPlacement(const PanelPlacement&) = delete;
    PanelPlacement& operator=(const PanelPlacement&) = delete;

private:
    FileDialogPanel* m_panel;
    QMetaObject::Connection m_selection;
    QMetaObject::Connection m_folder;
};

} // namespace

// Reads pairs of description and patterns divided by bars: "SVD|*.svd|All|*.*||" gives two
// filters, and the empty description after them ends the list. A description without patterns also
// ends it, and the filters read so far are kept.
std::vector<FileFilter> parseFileFilters(std::u16string_view filters)
{
    std::vector<FileFilter> out;
    std::size_t start = 0;
    while (start < filters.size()) {
        const auto descriptionEnd = filters.find(u'|', start);
        if (descriptionEnd == std::u16string_view::npos || descriptionEnd == start)
            break;
        // The last patterns may lack a closing bar: npos is brought down to the text's size, and
        // start then lands beyond the end and stops the loop.
        const auto patternsEnd = std::min(filters.find(u'|', descriptionEnd + 1), filters.size());
        FileFilter filter;
        filter.description = std::u16string(filters.substr(start, descriptionEnd - start));
        filter.patterns = splitPatterns(filters.substr(descriptionEnd + 1, patternsEnd - descriptionEnd - 1));
        if (filter.patterns.empty())
            break;
        out.push_back(std::move(filter));
        start = patternsEnd + 1;
    }
    return out;
}

// Adds an extension only to a name that has none: "rose" with the single pattern *.svd becomes
// "rose.svd", and "rose.txt" stays. In "a.b/rose" the dot at 1 lies before the stem at 4, so it
// belongs to the folder and the name is still completed.
std::u16string completeFileName(std::u16string_view name, const FileFilter* chosen, std::u16string_view defaultExtension)
{
    std::u16string out(name);
    const auto slash = out.rfind(u'/');
    const auto stem = slash == std::u16string::npos ? 0 : slash + 1;
    // ".profile" is a name, not an extension.
    const auto dot = out.rfind(u'.');
    if (dot != std::u16string::npos && dot > stem)
        return out;
    std::u16string extension;
    // Several patterns do not tell which extension is meant, so such a filter falls through to the
    // default one, as does a pattern with wildcards in its extension.
    if (chosen && chosen->patterns.size() == 1)
        extension = extensionOf(chosen->patterns.front());
    if (extension.empty())
        extension = defaultExtension;
    if (!extension.empty() && !out.empty())
        out += u'.' + extension;
    return out;
}

std::optional<std::filesystem::path> runFileDialog(const FileDialogRequest& request)
{
    const Window* owner = Window::fromHandle(request.owner);
    QFileDialog dialog(owner ? &owner->widget() : nullptr, toQString(request.title));
    dialog.setObjectName(QStringLiteral("FileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The replace question is asked here, through the message-box service.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Names match the patterns without regard to case: ROSE.SVD shows under *.svd.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Overrides the file mode set just above, so it has to come after it.
    if (request.chooseFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    }
    if (!request.folder.empty())
        dialog.setDirectory(QString::fromStdString(request.folder.string()));

    const auto filters = parseFileFilters(request.filters);
    QStringList names;
    for (const auto& f : filters)
        names << qtNameFilter(f);
    if (!names.isEmpty())
        dialog.setNameFilters(names);
    if (!request.fileName.empty())
        dialog.selectFile(toQString(request.fileName));
    // Declared after the dialog and therefore destroyed before it on every return, which is what
    // gets the panel's widget out in time.
    const PanelPlacement placement(dialog, request.panel);

    // A path the panel refuses runs the dialog again, as it was.
    for (;;) {
        if (runDialog(dialog) != QDialog::Accepted)
            return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty() || chosen.front().isEmpty())
            return std::nullopt;

        const FileFilter* filter = nullptr;
        // names holds one entry per filter in the same order, so an index into it also serves
        // filters. No match gives -1 and leaves the filter null.
        const int index = int(names.indexOf(dialog.selectedNameFilter()));
        if (index >= 0)
            filter = &filters[std::size_t(index)];
        const std::u16string name = chosen.front().toStdU16String();
        // Completed before the checks below, so that they concern the file that will be written:
        // typing "rose" asks about "rose.svd".
        std::filesystem::path path(request.open ? name : completeFileName(name, filter, request.defaultExtension));
        if (request.panel && !request.panel->acceptChosen(path))
            continue;
        // Declining the replacement ends the call like a cancel; only a refusal by the panel runs
        // the dialog again.
        if (!request.open && std::filesystem::exists(path) && !askToReplace(request.owner, path))
            return std::nullopt;
        return path;
    }
}

} // namespace platform
