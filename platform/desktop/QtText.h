#pragma once
// Our UTF-16 texts as Qt's strings.

#include <QString>

#include <string_view>

namespace platform {

inline QString toQString(std::u16string_view text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

} // namespace platform
