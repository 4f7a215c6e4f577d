#pragma once
// The texts of Tavelnor's integer fields under the data exchange's range check.

#include "desktop/DataExchange.h"
#include "resources/StringIds.h"

inline constexpr platform::RangeCheckTexts TAVELNOR_RANGE_CHECK {IDS_ENTER_INTEGER, IDS_ENTER_INTEGER_RANGE, IDS_APP_TITLE};
