#pragma once
// How a font's strokes are sewn.

namespace fontgen {

enum class Treatment {
    Satin, // a satin column along every stroke
    Running, // running stitches along every stroke
    Outline, // running stitches around both edges of a column
};

struct StitchStyle {
    Treatment treatment = Treatment::Satin;
    double width = 20; // of a column, font units (0.1 mm at size 100)
    bool tapered = false; // columns narrow towards their ends
};

} // namespace fontgen
