/*
 * A constant table of UTF-16 literals that live for the whole run; valid indexes are 0 to
 * DESIGN_CATEGORY_COUNT - 1, that is 13.
 */
#include "model/color/DesignCategoryNames.h"

const char16_t* const g_DesignCategoryNames[DESIGN_CATEGORY_COUNT] = {
    u"Petite Designs",
    u"Favorite Designs",
    u"Border Designs",
    u"Geometric Designs",
    u"Pantry Designs",
    u"Word Style Designs",
    u"Flourish Alphabet",
    u"Quilting Designs",
    u"Bracelet Designs",
    u"Celebration Designs",
    u"Calibration Pattern",
    u"Wedding Designs",
    u"In-The-Hoop Designs",
    u"Sashiko Designs",
};
