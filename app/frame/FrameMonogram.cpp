// The monogram commands: the two- and three-letter monogram dialog over the frame's document.

#include "frame/MainFrame.h"

#include "application/HemlarkApp.h"
#include "document/HemlarkDoc.h"
#include "model/hoop/HoopGeometry.h"
#include "monogram/LetterHost.h"
#include "monogram/MonoLettersDialog.h"
#include "system/Paths.h"
#include "view/HemlarkView.h"

namespace {

// What the letter tools ask of the application, answered by the frame.
class CFrameLetterHost : public CLetterHost {
public:
    CFrameLetterHost(const CMainFrame& frame, const CHemlarkApp& app, const CHemlarkDoc& document)
        : m_frame(frame)
        , m_app(app)
        , m_document(document)
    {
    }

    HWND GetMainWindow() const override { return m_frame.GetMainWindow(); }
    const tagHoopGeometry* GetActiveHoop() const override { return FindHoopGeometry(m_document.GetHoopCode()); }
    bool IsJapaneseInterface() const override { return m_app.IsJapaneseInterface(); }
    std::filesystem::path GetDataFilesFolder() const override { return platform::processPaths().dataFiles; }

private:
    const CMainFrame& m_frame;
    const CHemlarkApp& m_app;
    const CHemlarkDoc& m_document;
};

} // namespace

void CMainFrame::OnInsertMonogram(int mode)
{
    if (IsPrintPreview() || !IsEditViewShown())
        return;
    CFrameLetterHost host(*this, m_app, m_document);
    CMonoLettersDialog dialog(host, mode, &GetEditView());
    dialog.runModal();
}
