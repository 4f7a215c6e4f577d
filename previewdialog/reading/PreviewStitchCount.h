#pragma once
// The stitch count the preview shows under "Total Stitches".

#include <cstdint>

class CEmbData;

// Plain words, plus one when the words end with a non-zero move after the last stitch. The
// walk stops at the end command or where the words run out, a command without its move word
// included.
std::int64_t PreviewStitchCount(const CEmbData& data);
