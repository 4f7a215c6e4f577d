#pragma once
// Runs the lettering engine on glyphs built by the tests, with the lettering object's usual
// parameters unless a test changes them.

#include "model/lettering/Expand.h"
#include "stitchfont/GlyphBuilder.h"
#include "testing/StitchPoints.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lettering_test {

using stitchfont::GlyphBuilder;
using testing_support::StitchKind;
using testing_support::StitchPoint;

struct ExpandRun {
    int result = 0;
    std::vector<std::uint16_t> words;
    std::vector<StitchPoint> entries;

    std::vector<StitchPoint> of(StitchKind kind) const { return testing_support::entriesOf(entries, kind); }
};

class ExpandInput {
public:
    ExpandInput()
    {
        param->layoutCode = 1;
        param->xScale = param->yScale = 1.0;
        param->directionX = 1;
        param->satinSpacing = 4.0;
    }

    // Appends a glyph of size 100 to a line (0 or 1); line 1 makes the second line present.
    ExpandInput& add(const std::vector<std::uint8_t>& record, int line = 0)
    {
        m_records.push_back(std::make_unique<std::vector<std::uint8_t>>(record));
        const int i = param->glyphCount[line]++;
        param->glyphs[line][i] = *m_records.back();
        param->sizes[line][i] = 100;
        if (line == 1)
            param->hasSecondLine = true;
        return *this;
    }
    ExpandInput& add(const GlyphBuilder& glyph, int line = 0) { return add(glyph.bytes(), line); }
    ExpandInput& repeat(const GlyphBuilder& glyph, int count, int line = 0)
    {
        for (int i = 0; i < count; ++i)
            add(glyph, line);
        return *this;
    }
    ExpandInput& layout(int code)
    {
        param->layoutCode = std::int16_t(code);
        return *this;
    }

    ExpandRun run() const
    {
        CExpand engine;
        ExpandRun out;
        out.result = engine.Expand(param.get());
        const auto words = engine.GetWords();
        out.words.assign(words.begin(), words.end());
        out.entries = testing_support::decodeStitches(out.words);
        return out;
    }

    std::unique_ptr<tagExpandParam> param = std::make_unique<tagExpandParam>();

private:
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> m_records;
};

// A plain glyph of the given cell: advance, no side extents, height.
inline GlyphBuilder Cell(int advance, int height)
{
    GlyphBuilder glyph;
    glyph.advance(advance).height(height);
    return glyph;
}

} // namespace lettering_test
