#pragma once
// The file dialog with the preview panel: the standard dialog's choices, and beside its list
// the drawing and information of the selected design, layout or stitch pattern.

#include "desktop/FileDialog.h"
#include "desktop/FileDialogPanel.h"
#include "previewdialog/PeekwellExports.h"

#include <filesystem>
#include <memory>
#include <string>

class CPreviewPanel;
class QImage;

namespace platform {
class ImageSurface;
}

// Paths are handed over in buffers of this many units, the terminating zero included; a
// longer path is refused.
constexpr std::size_t PEEKWELL_DIALOG_PATH_UNITS = 260;
static_assert(PEEKWELL_DIALOG_PATH_UNITS <= PEEKWELL_PATH_CAPACITY);

constexpr int PEEKWELL_RESULT_OK = 1;
constexpr int PEEKWELL_RESULT_CANCEL = 2;

class CPeekwellDialog final : public platform::FileDialogPanel {
public:
    CPeekwellDialog(BOOL open, std::u16string defaultExtension, std::u16string fileName, std::u16string filter,
        HWND parent, BOOL metric, int previewMode);
    ~CPeekwellDialog() override;

    void SetInitialFolder(const std::filesystem::path& folder);
    void SetTitle(std::u16string title);
    // 1 with a chosen path, else 2.
    int DoModal();
    const std::filesystem::path& GetPathName() const { return m_chosen; }

    // The state of the Preview check box when the dialog starts.
    BOOL m_previewAtStart = FALSE;

    // The panel's side of the file dialog.
    QWidget& widget() override;
    void fileSelected(const std::filesystem::path& path) override;
    void folderChanged(const std::filesystem::path& folder) override;
    // Refuses, with a message, a path that does not fit the caller's buffer.
    bool acceptChosen(const std::filesystem::path& path) override;

    CPreviewPanel& Panel() const { return *m_panel; }
    // The preview bitmap: as wide as the drawing area and three times as high.
    const QImage& PreviewBitmap() const;

private:
    void Clear();
    void Repaint();
    bool PreviewChecked() const;
    void OnPreviewClicked();
    // The dispatch by type; nothing for an empty path or a type without a preview.
    void PreviewPath(const std::filesystem::path& path);
    void PreviewDesign(const std::filesystem::path& path, int fileType);
    void PreviewLayout(const std::filesystem::path& path);
    void PreviewStitchPattern(const std::filesystem::path& path);
    void ShowInformation(int caption, const std::u16string& text);

    platform::FileDialogRequest m_request;
    BOOL m_metric;
    int m_previewMode;
    std::unique_ptr<CPreviewPanel> m_panel;
    std::unique_ptr<platform::ImageSurface> m_bitmap;
    std::filesystem::path m_selected; // the file under the list's cursor
    std::filesystem::path m_currentFile;
    std::filesystem::path m_currentFolder;
    std::filesystem::path m_chosen;
};
