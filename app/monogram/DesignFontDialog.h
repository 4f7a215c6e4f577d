#pragma once
// The pattern palette: the Border (46) or Normal Sew (102) patterns as pictures, each typed into
// the monogram text control, its parent, as its character code (0x1A00 + i or 0x1B00 + i);
// with the letter tools' editing keys and space size.

#include "desktop/DialogWindow.h"
#include "desktop/ImageList.h"
#include "desktop/ListView.h"
#include "monogram/LetterToolButtons.h"

#include <memory>

class CEmbLetter;
class CLetterHost;

constexpr int PATTERN_KIND_BORDER = 0;
constexpr int PATTERN_KIND_NORMAL_SEW = 1;

// The pattern list: a click on a pattern, or Enter or Space on the focused one, types it.
class CPatternList : public platform::ListView {
public:
    explicit CPatternList(platform::Window* parent)
        : platform::ListView(parent)
    {
    }

    std::function<void(int row)> onPattern;

protected:
    void onClicked(const platform::ListHit& hit) override;
    bool onKeyDown(UINT key) override;
};

class CDesignFontDialog : public platform::DialogWindow {
public:
    static constexpr int IDD = 325;
    static constexpr int IDC_PATTERNS = 1038;

    CDesignFontDialog(CLetterHost& host, int kind, CEmbLetter& letter);
    ~CDesignFontDialog() override;

    int GetKind() const { return m_kind; }
    int PatternCount() const;
    WORD PatternCode(int pattern) const;
    CPatternList& List() const { return *m_list; }
    // The space size, set before the dialog runs and read after it.
    CSpaceSize m_space;

protected:
    bool onInitDialog() override;
    bool onKey(const platform::KeyEvent& event) override;

private:
    void TypePattern(int row);

    int m_kind;
    CEmbLetter& m_letter;
    platform::ImageList m_images; // outlives the list that draws from it
    std::unique_ptr<CPatternList> m_list;
};
