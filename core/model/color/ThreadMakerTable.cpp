/*
 * Holds the fixed table that ties a maker id to its chart key and its display name. The id is the
 * row position, so rows must not be reordered or removed without changing the tables and stored
 * ids that rely on it; CHART_MAKER_ORDER runs parallel to it. Keys are distinct, but display names
 * are not: rows 12, 13 and 14 all show "Madeira 40", so a display name cannot identify a row.
 */
#include "model/color/ThreadMakerTable.h"

// Keys are matched against thread charts exactly, so the double blanks of rows 23 and 24 stay.
const tagThreadMaker g_ThreadMakerTable[37] = {
    {0, u"default", u"Sorvel"},
    {1, u"Arc Poly", u"ARC Poly"},
    {2, u"Arc Rayon", u"ARC Rayon"},
    {3, u"Coats Sylko Global Polyester", u"Coats Sylko - Global - polyester"},
    {4, u"DMC", u"DMC"},
    {5, u"Fufu Rayon", u"Fufu Rayon"},
    {6, u"Isacord 40 wt-numerical", u"Isacord 40"},
    {7, u"Isacord 40 wt-shades", u"Isacord 40"},
    {8, u"Sorvel Acrylic", u"SORVEL Acrylic"},
    {9, u"Sorvel Polyester", u"SORVEL Polyester"},
    {10, u"Alder_Brook", u"Alder Brook Rayon"},
    {11, u"Kingstar", u"FUJIX KING STAR Polyester"},
    {12, u"Madeira 40-numerical", u"Madeira 40"},
    {13, u"Madeira 40-shades", u"Madeira 40"},
    {14, u"Madeira 40", u"Madeira 40"},
    {15, u"Madeira Neon Poly-numerical", u"MADEIRA Polyneon"},
    {16, u"Madeira Neon Poly-shades", u"Madeira Neon Polyester"},
    {17, u"Madeira Poly Neon", u"Madeira Neon Polyester"},
    {18, u"Marathon", u"Marathon 100% Viscose Rayon"},
    {19, u"Mettler_Amanda", u"Mettler Amanda"},
    {20, u"Mettler_Fine_Embroidery", u"Mettler Fine Embroidery"},
    {21, u"Mettler Poly Sheen-numerical", u"Mettler Poly Sheen"},
    {22, u"Pearl Yacht", u"PY Rayon"},
    {23, u"R-A Quilting  25wt Cotton", u"R-A Quilting 25wt"},
    {24, u"R-A Quilting  50wt Cotton", u"R-A Quilting 50wt"},
    {25, u"R-A Super Brite Polyester 122", u"Robison-Anton Polyester"},
    {26, u"R-A Super Strength Rayon 122", u"Robison-Anton Rayon"},
    {27, u"R-A Super Strength Rayon 152", u"R-A SS Rayon 152"},
    {28, u"Sulky-numerical", u"Gütermann SULKY Rayon"},
    {29, u"Sulky-shades", u"Sulky"},
    {30, u"Thread Colors - CSD", u"CSD"},
    {31, u"Thread Colors - HUS", u"HUS"},
    {32, u"Thread Colors - PCS", u"PCS"},
    {33, u"Thread Colors - PES", u"PES"},
    {34, u"Thread Colors - SEW", u"SEW"},
    {35, u"Thread Colors - XXX", u"XXX"},
    {36, u"Hilos Iris", u"Iris UltraBrite Polyester"},
};

// Gives a string literal in every case, so the result is never null and the caller need not free
// it.
const char16_t* ThreadMakerDisplayName(int maker, int rows)
{
    // The rows argument lets a caller accept fewer makers: with rows 30, maker 30 gives the empty
    // text and maker 29 gives "Sulky". The last test keeps the index inside the table even when
    // rows is larger than it.
    if (maker < 1 || maker >= rows || maker >= THREAD_MAKER_COUNT)
        return u"";
    return g_ThreadMakerTable[maker].displayName;
}
