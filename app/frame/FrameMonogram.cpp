// The monogram commands: the Monogram pane's font, size, layout and space size, the pattern
// fonts, and the two- and three-letter monogram dialog over the frame's document.

#include "frame/MainFrame.h"

#include "AppCommands.h"
#include "AppMessages.h"
#include "application/HemlarkApp.h"
#include "desktop/Ribbon.h"
#include "desktop/Strings.h"
#include "document/HemlarkDoc.h"
#include "frame/EditBoxValues.h"
#include "model/hoop/HoopGeometry.h"
#include "monogram/EmbLetter.h"
#include "monogram/LetterFonts.h"
#include "monogram/LetterHost.h"
#include "monogram/MonoLettersDialog.h"
#include "system/MessageWindow.h"
#include "system/Paths.h"
#include "view/HemlarkView.h"

namespace {

// Carries the ribbon's lettering choices to the Monogram pane and its letter object, and opens the
// monogram dialog on the edit view. OnFontChoice is the centre: it sets the font in the pane,
// matches the gallery and the size box to it, and shows the pane. The letter keeps two sizes, the
// one in use and the one remembered, so that a font with a fixed size does not lose the user's
// choice. CFrameLetterHost answers the letter tools' questions from the frame, the application and
// the document.
constexpr int GALLERY_LAST_FONT_ITEM = 13;
constexpr int MICRO_GOTHIC_ITEM = 10;
constexpr int LAYOUT_HORIZONTAL = 0;
constexpr int LAYOUT_VERTICAL = 1;

// What the letter tools ask of the application, answered by the frame.
class CFrameLetterHost : public CLetterHost {
public:
    // Holds references only, so a host must not outlive the frame, the application or the
    // document.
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

// The Size combo's text: "S" and "L" without regard to case, anything else the medium size.
int SizeOfComboText(std::u16string_view text)
{
    if (text == u"S" || text == u"s")
        return LETTER_SIZE_SMALL;
    if (text == u"L" || text == u"l")
        return LETTER_SIZE_LARGE;
    return LETTER_SIZE_MEDIUM;
}

} // namespace

std::unique_ptr<CLetterHost> CMainFrame::MakeLetterHost()
{
    return std::make_unique<CFrameLetterHost>(*this, m_app, m_document);
}

void CMainFrame::RegisterMonogramCommands()
{
    const auto galleryChoice = [this] {
        const platform::RibbonElement* gallery = m_ribbon.GetFontGallery();
        // Without a gallery -1 is passed on, which OnFontChoice rejects.
        OnFontChoice(gallery ? gallery->selectedItem() : -1);
    };
    // "Monogram" has no update rule: it acts only on the edit screen.
    onCommand(ID_INSERT_MONOGRAM, [this, galleryChoice] {
        if (!IsPrintPreview() && IsEditViewShown())
            galleryChoice();
    });
    onCommand(ID_FONT_SELECT, galleryChoice);
    onCommand(ID_FONT_SIZE, [this] { OnFontSize(); });
    onCommand(ID_MONO_LAYOUT, [this] { m_monogramPane->GetLetter().m_vertical = LAYOUT_HORIZONTAL; });
    onCommand(ID_MONO_LAYOUT2, [this] { m_monogramPane->GetLetter().m_vertical = LAYOUT_VERTICAL; });
    onCommand(ID_SPACE_SIZE, [this] { OnSpaceSize(); });
    onCommand(ID_FONT_BORDER, [this] { OnPatternFont(LETTER_FONT_BORDER); });
    onCommand(ID_FONT_NORMALSEW, [this] { OnPatternFont(LETTER_FONT_NORMAL_SEW); });
}

void CMainFrame::OnFontChoice(int item)
{
    if (item < 0 || item > GALLERY_LAST_FONT_ITEM)
        return;
    m_monogramPane->SetFont(CMonogramPane::MapGalleryIndex(item));
    m_fontGalleryItem = item;
    if (platform::RibbonElement* gallery = m_ribbon.GetFontGallery())
        gallery->selectGalleryItem(item);
    // Item 10 is set to medium whatever was chosen before. With small remembered, choosing it
    // gives medium, and going back to another font gives small again.
    const int size = item == MICRO_GOTHIC_ITEM ? LETTER_SIZE_MEDIUM : m_monogramPane->GetLetter().m_rememberedSize;
    if (platform::RibbonElement* sizes = m_ribbon.find(ID_FONT_SIZE)) {
        // The size index doubles as the position in the combo box, so it is checked against the
        // list first.
        if (size >= 0 && std::size_t(size) < sizes->items().size())
            sizes->selectItem(sizes->items()[std::size_t(size)]);
    }
    m_ribbon.refresh();
    // Comes after SetFont, because StoreFontSize asks the letter which font is current.
    StoreFontSize(size);
    if (!isDockPaneVisible(*m_monogramPane))
        showDockPane(*m_monogramPane, true);
    m_monogramPane->GetLetter().setFocus();
}

void CMainFrame::StoreFontSize(int size)
{
    CEmbLetter& letter = m_monogramPane->GetLetter();
    letter.m_sizeIndex = size;
    // The forced medium size of this font must not overwrite the remembered one.
    if (letter.GetFontIndex() != LETTER_FONT_MICRO_GOTHIC)
        letter.m_rememberedSize = size;
}

void CMainFrame::OnFontSize()
{
    const platform::RibbonElement* sizes = m_ribbon.find(ID_FONT_SIZE);
    if (sizes)
        StoreFontSize(SizeOfComboText(sizes->comboText()));
}

// Text that is not a number changes nothing, and the box shows the space size again.
void CMainFrame::OnSpaceSize()
{
    const platform::RibbonElement* box = m_ribbon.find(ID_SPACE_SIZE);
    if (!box)
        return;
    CEmbLetter& letter = m_monogramPane->GetLetter();
    const std::optional<BoxValue> value = SpaceSizeBoxValue(box->editText());
    if (!value) {
        SetEditBoxText(ID_SPACE_SIZE, platform::formatText(u"%d", {letter.m_spaceSize}));
        return;
    }
    // A correction means that the value was adjusted, so the box is made to show what is stored.
    if (!value->corrected.empty())
        SetEditBoxText(ID_SPACE_SIZE, value->corrected);
    letter.m_spaceSize = value->value;
}

void CMainFrame::OnPatternFont(int font)
{
    m_monogramPane->SetFont(font);
    // Posted, so the pane handles it after this command has returned. The gallery item and the
    // size are left as they were.
    platform::postMessage(m_monogramPane->handle(), platform::Message(WM_MONOGRAM_KEYBOARD));
}

void CMainFrame::OnInsertMonogram(int mode)
{
    if (IsPrintPreview() || !IsEditViewShown())
        return;
    CFrameLetterHost host(*this, m_app, m_document);
    // The host is declared before the dialog and so outlives it.
    CMonoLettersDialog dialog(host, mode, &GetEditView());
    dialog.runModal();
}
