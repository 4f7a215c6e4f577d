#pragma once
// Texts of the string table for Qt's widgets.

#include "desktop/Strings.h"
#include "system/types.h"

#include <QString>

#include <string_view>

inline QString ToQString(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

inline QString LoadQString(UINT id) { return ToQString(platform::loadString(id)); }
