#pragma once
// Texts of the string table for Qt's widgets.

#include "desktop/QtText.h"
#include "desktop/Strings.h"
#include "system/types.h"

#include <QString>

#include <string_view>

inline QString ToQString(std::u16string_view text) { return platform::toQString(text); }

inline QString LoadQString(UINT id) { return ToQString(platform::loadString(id)); }
