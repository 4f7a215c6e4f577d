#include "frame/MainFrame.h"

#include "desktop/DocumentTemplate.h"
#include "desktop/Strings.h"
#include "document/HemlarkDoc.h"
#include "resources/StringIds.h"

#include <QMainWindow>

namespace {

constexpr int MINIMUM_WIDTH = 640;
constexpr int MINIMUM_HEIGHT = 480;

} // namespace

CMainFrame::CMainFrame(CHemlarkApp& app, CHemlarkDoc& document, platform::DocumentTemplate& documentTemplate)
    : platform::FrameWindow(platform::loadString(IDS_APP_TITLE))
    , m_app(app)
    , m_document(document)
    , m_template(documentTemplate)
    , m_editView(std::make_unique<CEditViewShell>(*this, document))
{
    setMinimumSize(MINIMUM_WIDTH, MINIMUM_HEIGHT);
    m_editView->setWindowId(FIRST_PANE_ID);
    addView(*m_editView);
    m_template.setFrame(this);
    m_template.setActiveView(m_editView.get());
    m_document.SetFrame(this);
    m_document.setTitleListener([this] { setDocumentTitle(m_document.title()); });
}

CMainFrame::~CMainFrame()
{
    m_document.setTitleListener({});
    m_document.SetFrame(nullptr);
    m_template.setActiveView(nullptr);
    m_template.setFrame(nullptr);
}

void CMainFrame::AddSelectView()
{
    m_selectView = std::make_unique<CSelectViewShell>(*this, m_document);
    addView(*m_selectView);
    m_app.AddSelectView(*this, m_document, {m_editView.get(), m_editView.get()}, {m_selectView.get(), m_selectView.get()});
}

bool CMainFrame::IsEditViewShown() const
{
    return m_app.GetShownView() == 0;
}

void CMainFrame::ShowEditView()
{
    m_app.ShowEditView();
}

bool CMainFrame::IsMinimized() const
{
    return mainWindow().isMinimized();
}

bool CMainFrame::HasActiveView() const
{
    return m_template.activeView() != nullptr;
}

COLORREF CMainFrame::GetAreaColor() const
{
    return m_editView->GetAreaColor();
}

void CMainFrame::SetAreaColor(COLORREF color)
{
    m_editView->SetAreaColor(color);
}

void CMainFrame::ClearViewPicture()
{
    m_editView->ClearBackgroundImage();
}

void CMainFrame::LoadViewPicture(const tagPictureData& picture)
{
    if (!picture.IsEmpty())
        m_editView->SetBackgroundImage(picture.bytes->data(), picture.bytes->size());
}

void CMainFrame::RedrawBuffer()
{
    m_editView->RedrawBuffer();
}

void CMainFrame::SetActiveSwitchView(platform::DocumentView* view)
{
    m_template.setActiveView(view);
}
