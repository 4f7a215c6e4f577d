#pragma once
// Pictures of the stitch fonts at 96 dpi: every glyph of a font on a sheet, and a sample of
// lettering in several fonts.

#include <QImage>

#include <filesystem>

namespace fontsheet {

// Every glyph of the font at its own size, in rows of sixteen cells in index order.
QImage FontSheet(const std::filesystem::path& font);

// A line each of Gothic, Script, Micro Gothic, Hollowblock and a Cyrillic font, ten Border
// patterns and a framed three-letter monogram, from the fonts in the folder.
QImage LetteringSample(const std::filesystem::path& dataFiles);

} // namespace fontsheet
