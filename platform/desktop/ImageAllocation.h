#pragma once
// How much memory Qt may give one decoded picture. Set once at start-up by every program that
// decodes pictures (the editor, and the test main of the widget tests), before any is read.

namespace platform {

// Megabytes a decoded picture may take: photos of 200 megapixels and more decode, a header that
// claims far more is refused before anything is allocated.
constexpr int IMAGE_ALLOCATION_LIMIT_MB = 1024;

void setImageAllocationLimit();

} // namespace platform
