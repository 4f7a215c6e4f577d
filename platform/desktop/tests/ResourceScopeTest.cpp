/*
 * Checks that loadString and loadPicture read from the innermost living ResourceScope, and that
 * the enclosing scope's resources return when it ends, by leaving the block or by a throw.
 */
#include "desktop/ResourceScope.h"

#include <gtest/gtest.h>

#include <stdexcept>

using platform::ResourceScope;
using platform::StringEntry;
using platform::Strings;

namespace {

const StringEntry HOST[] = {{10403, u"Untitled"}};
const StringEntry LIBRARY[] = {{10001, u"Information"}};

QImage Square(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(ResourceScope, TheLibrarysTextsAndPicturesAreCurrentUntilEveryWayOut)
{
    const Strings host(HOST);
    const Strings library(LIBRARY);
    const platform::PictureSource hostPictures = [](UINT id) { return id == 1 ? Square(4) : QImage(); };
    const ResourceScope outer(host, &hostPictures);
    EXPECT_EQ(platform::loadPicture(1).width(), 4);
    {
        // Without a picture source of its own, the inner scope yields null pictures and does not
        // fall back to the host's.
        const ResourceScope inner(library);
        EXPECT_EQ(platform::loadString(10001), u"Information");
        EXPECT_EQ(platform::loadString(10403), u""); // the host's table is not seen
        EXPECT_TRUE(platform::loadPicture(1).isNull());
    }
    EXPECT_EQ(platform::loadString(10403), u"Untitled");
    EXPECT_EQ(platform::loadPicture(1).width(), 4);

    // A throw out of an export's body restores the host's resources too.
    const platform::PictureSource libraryPictures = [](UINT) { return Square(2); };
    try {
        const ResourceScope inner(library, &libraryPictures);
        EXPECT_EQ(platform::loadPicture(7).width(), 2);
        // Unwinding destroys the inner scope before the handler is entered, so the host is current
        // again afterwards.
        throw std::runtime_error("export failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(platform::loadString(10403), u"Untitled");
    EXPECT_EQ(platform::loadPicture(1).width(), 4);
    // The library's source answers any id, the host's just 1, so a null picture for 2 proves which
    // one is in use.
    EXPECT_TRUE(platform::loadPicture(2).isNull());
}
