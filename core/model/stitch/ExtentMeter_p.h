#pragma once
// The extent computation of CEmbData as a walk over the words: stretches of plain words and jump
// runs measured under one transform. CalcExtents walks the words with it; validation, whose
// walk over a usable design is the same one, measures with it as it checks.

#include "model/stitch/ExtentKernel_p.h"
#include "model/stitch/WordCursor.h"
#include "system/types.h"

#include <cstdint>
#include <span>

class CEmbData;

// How the extent walk reads commands.
struct ExtentsPolicy {
    static constexpr WordRole AtTop(int code)
    {
        if (code == STITCH_CMD_SEPARATOR)
            return WordRole::Skip;
        return code == STITCH_CMD_END ? WordRole::End : WordRole::OpenRun;
    }
    static constexpr WordRole InRun(int code)
    {
        if (IsJumpCode(code))
            return WordRole::Jump;
        return code == STITCH_CMD_COLOR || code == STITCH_CMD_END ? WordRole::Stop : WordRole::Skip;
    }
};

class CExtentMeter {
public:
    // Lettering is measured at its own scale, 100.
    CExtentMeter(const CEmbData& data, int angle, BOOL flipV, BOOL flipH, int scale);

    // Takes the plain words at the cursor as points and adds their moves to (x, y).
    void TakePlain(CWordCursor& cursor, std::int64_t& x, std::int64_t& y);
    // A jump run that the cursor has just read.
    void TakeRun(const tagWordRun& run, const CWordCursor& cursor);
    // The whole walk, up to the end command.
    void Walk(std::span<const WORD> words);

    RECT Extents() const;

private:
    extent_kernel::tagTransform m_transform;
    extent_kernel::tagAccumulator m_acc;
};
