#pragma once
// How pages tile a design along one axis: neighbouring pages overlap by 10 mm, so that the
// sheets can be cut and laid edge to edge.

// Pages overlap by this much (logical units).
constexpr int PAGE_OVERLAP = 100;
// A page's width and height lose this much besides the header and footer.
constexpr int PAGE_MARGIN = 10;

// Pages needed along an axis for a length on pages of a usable size: one, then one more per
// usable size less the overlap. A usable size no larger than the overlap gives one page.
int PagesAlong(int length, int usable);
