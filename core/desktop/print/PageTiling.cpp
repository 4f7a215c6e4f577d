#include "desktop/print/PageTiling.h"

#include "system/Rounding.h"

#include <cstdint>

int PagesAlong(int length, int usable)
{
    if (length <= usable || usable <= PAGE_OVERLAP)
        return 1;
    const std::int64_t rest = std::int64_t(length) - usable;
    const std::int64_t step = usable - PAGE_OVERLAP;
    return ClampToInt(1 + (rest + step - 1) / step);
}
