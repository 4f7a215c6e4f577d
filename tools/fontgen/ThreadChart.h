#pragma once
// The thread chart of the built-in palette, as the colour change dialog reads charts.

#include <string>

namespace fontgen {

// One line per real palette thread, "number,,name,,red,green,blue,9", in code page 1252 with
// CR LF line ends.
std::string PaletteThreadChart();

} // namespace fontgen
