/*
 * Turns window messages, keys, typed characters and input-method text into edits at the caret. The
 * handlers choose the position; InsertSized, RemoveAt and ClearLetters change the screen and
 * design texts together. Keys and characters are taken only while TakesInput() holds, but the two
 * window messages work without the focus.
 */
#include "monogram/EmbLetter.h"

#include "AppMessages.h"
#include "desktop/DialogRunner.h"
#include "desktop/KeyCodes.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/InputDlg.h"
#include "monogram/LetterHost.h"
#include "resources/StringIds.h"
#include "resources/StringMessageBox.h"

#include <QDialog>

namespace {

constexpr WPARAM SPACE_CHARACTER = 32;

} // namespace

CEmbLetter::CEmbLetter(CLetterHost& host, platform::Window* parent)
    : platform::Window(parent)
    , m_host(host)
    , m_display(std::make_unique<CEmbCompData>())
    , m_design(std::make_unique<CEmbCompData>())
{
    setHandler(WM_INSERT_SPACE, [this](const platform::Message& m) -> LRESULT {
        if (m.wParam != SPACE_CHARACTER)
            return 0;
        // A size outside 1 to 40 inserts nothing, yet the message still counts as handled.
        if (m.lParam >= LETTER_SPACE_SIZE_MIN && m.lParam <= LETTER_SPACE_SIZE_MAX)
            InsertSized(m_caret, u' ', int(m.lParam));
        return 1;
    });
    setHandler(WM_CLEAR_LETTERS, [this](const platform::Message& m) -> LRESULT {
        if (m.wParam == 0 && m.lParam != 0)
            ClearLetters();
        return 1;
    });
}

CEmbLetter::~CEmbLetter() = default;

bool CEmbLetter::TakesInput() const { return m_alwaysActive || hasFocus(); }

void CEmbLetter::ShowMessage(UINT textId, long long argument)
{
    ShowFormattedMessage(handle(), textId, {argument}, IDS_CONFIRM, platform::MessageIcon::Information);
    setFocus();
}

bool CEmbLetter::onKey(const platform::KeyEvent& event)
{
    if (event.kind != platform::KeyEvent::Kind::Down || !TakesInput())
        return false;
    switch (event.key) {
    case platform::KEY_BACK:
        if (m_caret > 0 && m_caret <= GetCount()) {
            const int before = GetCount();
            RemoveAt(m_caret - 1);
            // RemoveAt keeps the old text when the shorter one does not lay out, so the caret
            // moves back only if the count fell. With five characters and the caret at 3, index 2
            // goes and the caret becomes 2.
            SetCaret(GetCount() < before ? m_caret - 1 : m_caret);
        }
        break;
    case platform::KEY_DELETE:
        if (m_caret < GetCount()) {
            RemoveAt(m_caret);
            // The index stays, but the next character has moved under it and needs the caret's
            // colour.
            SetCaret(m_caret);
        }
        break;
    case platform::KEY_RETURN: InsertIntoDesign(); break;
    case platform::KEY_HOME: SetCaret(0); break;
    case platform::KEY_END: SetCaret(GetCount()); break;
    case platform::KEY_LEFT:
    case platform::KEY_UP:
        if (m_caret >= 1)
            SetCaret(m_caret - 1);
        break;
    case platform::KEY_RIGHT:
    case platform::KEY_DOWN:
        if (m_caret < GetCount())
            SetCaret(m_caret + 1);
        break;
    default: return false;
    }
    invalidate();
    return true;
}

bool CEmbLetter::onChar(char16_t unit)
{
    if (!TakesInput())
        return false;
    // A refused character still counts as taken.
    InsertChar(m_caret, unit);
    return true;
}

void CEmbLetter::onFocus(bool)
{
    invalidate();
    if (m_host.IsJapaneseInterface())
        OpenInputMethod(hasFocus());
}

void CEmbLetter::OpenInputMethod(bool open)
{
    if (m_inputMethodOpen == open)
        return;
    setInputMethodOpen(open);
    m_inputMethodOpen = open;
}

void CEmbLetter::onCompositionStart(std::u16string_view preedit)
{
    // The composition goes on in the text-input dialog's own edit; the control takes what the
    // user confirms there.
    OpenInputMethod(false);
    CInputDlg dialog(&widget());
    dialog.SetText(preedit);
    if (platform::runDialog(dialog) == QDialog::Accepted) {
        // Each successful insert moves m_caret on by one, so the text goes in in order. A
        // character refused below the limit is skipped and the loop goes on.
        for (const char16_t ch : dialog.GetText()) {
            // The limit is told once; the rest of the text is not offered.
            if (InsertChar(m_caret, ch) < 0 && GetCount() >= LETTERING_MAX_CHARS)
                break;
        }
    }
    OpenInputMethod(true);
    invalidate();
}
