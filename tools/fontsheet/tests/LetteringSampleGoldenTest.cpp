// The lettering sample of the built fonts at 96 dpi against its golden image: a changed
// glyph, size or joint in any of its fonts changes the picture.

#include "FontSheet.h"
#include "testing/BuiltDataFiles.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(LetteringSample, MatchesItsGoldenImage)
{
    const QImage actual = fontsheet::LetteringSample(testing_support::builtDataFiles()).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(actual.isNull());
    if (const char* out = std::getenv("TAVELNOR_GOLDEN_OUT"))
        actual.save(QString::fromUtf8(out));
    const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "lettering_sample_96dpi.png";
    const QImage expected = QImage(QString::fromStdString(golden.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << golden;
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_TRUE(actual == expected) << "set TAVELNOR_GOLDEN_OUT to see the picture drawn";
}
