#pragma once
// The letter tools on fixture fonts written from the stitch-font layout: a host with its own
// data folder and hoop, a window standing for the main frame that keeps the lettering it is
// sent, and typing by posted characters and keys.

#include "AppMessages.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Strings.h"
#include "desktop/TypedInput.h"
#include "desktop/Window.h"
#include "model/hoop/HoopGeometry.h"
#include "model/lettering/EmbCompData.h"
#include "monogram/MonoLettersDialog.h"
#include "monogram/InsertLettering.h"
#include "monogram/LetterHost.h"
#include "resources/TavelnorStrings.h"
#include "stitchfont/GlyphBuilder.h"
#include "stitchfont/StitchFont.h"
#include "system/MessageWindow.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace letter_test {

using stitchfont::FontGlyph;
using stitchfont::GlyphBuilder;

constexpr int HOOP_230 = 28; // 2300 x 2300
constexpr int HOOP_200 = 4; // 2000 x 2000

// A glyph that runs round its cell, advance by height.
inline std::vector<std::uint8_t> Box(int advance, int height = 100)
{
    GlyphBuilder glyph;
    glyph.advance(advance).height(height).reference(0, 0);
    glyph.move(0, 0).line(advance, 0).line(advance, height).line(0, height).line(0, 0).end();
    return glyph.bytes();
}

// A frame: a rectangle centred on the base line.
inline std::vector<std::uint8_t> Frame(int advance, int height)
{
    GlyphBuilder glyph;
    glyph.advance(advance).height(height / 2).reference(0, 0);
    glyph.move(0, -height / 2).line(advance, -height / 2).line(advance, height / 2).line(0, height / 2);
    glyph.line(0, -height / 2).end();
    return glyph.bytes();
}

inline std::vector<std::uint8_t> Blank(int advance)
{
    GlyphBuilder glyph;
    glyph.advance(advance).height(100).blank().reference(0, 0).end();
    return glyph.bytes();
}

// A glyph whose strokes begin with a coordinate where a command must stand: the engine refuses
// to lay it out.
inline std::vector<std::uint8_t> Unreadable()
{
    GlyphBuilder glyph;
    glyph.advance(100).height(100).reference(0, 0).word(5).word(5).end();
    return glyph.bytes();
}

// The index is searched by halves: the glyphs are written in the order of their codes.
inline void WriteFont(const std::filesystem::path& file, std::vector<FontGlyph> glyphs)
{
    std::sort(glyphs.begin(), glyphs.end(), [](const FontGlyph& a, const FontGlyph& b) { return a.code < b.code; });
    testing_support::writeBytes(file, stitchfont::stitchFontBytes(glyphs));
}

// Gothic with boxes, a satin letter, a wide letter, an unreadable one and a space; Script whose space has no
// advance.
inline void WriteLetterFonts(const std::filesystem::path& folder)
{
    WriteFont(folder / "Gothic.uni",
        {{u'A', Box(100)}, {u'B', Box(100)}, {u'S', stitchfont::satinLetter().bytes()}, {u'W', Box(3000)},
            {u'X', Unreadable()}, {u' ', Blank(100)}});
    WriteFont(folder / "Script.uni", {{u'A', Box(100)}, {u'B', Box(100)}, {u' ', Blank(0)}});
}

// Each glyph's advance tells its code, so that a test sees which form was laid out.
inline int AdvanceOf(WORD code) { return 300 + (code & 0x3F) + (code >> 11) * 64; }

inline FontGlyph Letter(WORD code, int advance = 0) { return {code, Box(advance ? advance : AdvanceOf(code), 442)}; }

inline void WriteMonogramFonts(const std::filesystem::path& folder)
{
    std::vector<FontGlyph> two;
    std::vector<FontGlyph> three;
    for (const WORD letter : {u'A', u'B', u'C', u'Z'}) {
        for (auto* font : {&two, &three}) {
            font->push_back(Letter(letter));
            font->push_back(Letter(WORD(letter + MONOGRAM_LAST_OFFSET)));
        }
        if (letter != u'C') // the middle form of C is missing
            three.push_back(Letter(WORD(letter + MONOGRAM_MIDDLE_OFFSET)));
    }
    two.push_back(Letter(u'W', 2500));
    two.push_back(Letter(WORD(u'W' + MONOGRAM_LAST_OFFSET), 2500));
    for (WORD frame = MONOGRAM_FRAME_FIRST; frame <= MONOGRAM_FRAME_LAST; ++frame) {
        two.push_back({frame, Frame(900, 600)});
        three.push_back({frame, Frame(1100, 600)});
    }
    WriteFont(folder / "TwoLetters.uni", two);
    WriteFont(folder / "ThreeLetters.uni", three);
}

class FakeLetterHost : public CLetterHost {
public:
    explicit FakeLetterHost(const char* name)
        : folder(testing_support::freshFolder(name))
    {
    }

    HWND GetMainWindow() const override { return frame; }
    const tagHoopGeometry* GetActiveHoop() const override { return hoop; }
    bool IsJapaneseInterface() const override { return japanese; }
    std::filesystem::path GetDataFilesFolder() const override { return folder; }

    std::filesystem::path folder;
    HWND frame = 0;
    const tagHoopGeometry* hoop = FindHoopGeometry(HOOP_230);
    bool japanese = false;
};

// Stands for the main frame: takes the node out of each WM_INSERT_LETTERING.
class FrameStandIn : public platform::Window {
public:
    struct Received {
        std::unique_ptr<CEmbCompData> node;
        LPARAM source;
    };

    FrameStandIn()
    {
        setHandler(WM_INSERT_LETTERING, [this](const platform::Message& m) -> LRESULT {
            if (auto* holder = m.payload.get<tagInsertLettering>())
                received.push_back({std::move(holder->node), m.lParam});
            return 0;
        });
    }

    std::vector<Received> received;
};

// Runs the window thread's loop until the posted messages are handled.
inline void Deliver()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

inline void Type(HWND window, std::u16string_view text)
{
    for (const char16_t c : text)
        platform::postChar(window, c);
    Deliver();
}

inline void Press(HWND window, UINT key)
{
    platform::postKeyDown(window, key);
    Deliver();
}

// The width of the lettering's stitches, design units.
inline int Width(const CEmbCompData& lettering)
{
    const RECT e = lettering.CalcExtents(0, FALSE, FALSE, 100);
    return e.left + e.right;
}

// The golden image of this name beside the tests.
inline std::filesystem::path Golden(const char* name)
{
    return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

// Texts, message boxes answered and logged.
struct Session {
    platform::StringsScope strings {TavelnorStrings()};
    platform::ScriptedMessageBoxes boxes;

    std::vector<UINT> ids() const
    {
        std::vector<UINT> out;
        for (const auto& box : boxes.shown())
            out.push_back(box.stringId);
        return out;
    }
};

} // namespace letter_test
