#pragma once
// Comparison of a rendered picture with a golden image kept beside the test.

#include <QImage>
#include <QString>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace golden_image {

// The number of pixels that differ, and where the first one is; empty when none does.
inline std::string Differences(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "size differs";
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if ((a.pixel(x, y) & RGB_MASK) != (e.pixel(x, y) & RGB_MASK) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels, the first at " + std::to_string(first.x()) + ", " + std::to_string(first.y());
}

// The differences from the golden file; with TAVELNOR_GOLDEN_OUT naming a folder, the picture is
// also saved there under the golden file's name, to be looked at and taken over.
inline std::string CompareWithGolden(const QImage& actual, const std::filesystem::path& golden)
{
    if (const char* out = std::getenv("TAVELNOR_GOLDEN_OUT"))
        actual.save(QString::fromStdString((std::filesystem::path(out) / golden.filename()).string()));
    const QImage expected(QString::fromStdString(golden.string()));
    if (expected.isNull())
        return "no golden image " + golden.string();
    return Differences(actual, expected);
}

} // namespace golden_image
