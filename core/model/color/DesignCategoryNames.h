#pragma once
// The categories of the built-in designs; a machine edition's design folders are named after them.

constexpr int DESIGN_CATEGORY_COUNT = 14;

extern const char16_t* const g_DesignCategoryNames[DESIGN_CATEGORY_COUNT];
