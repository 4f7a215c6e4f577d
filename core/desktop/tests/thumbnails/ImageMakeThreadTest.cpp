/*
 * Exercises the thumbnail worker in two ways: its static image builder is called directly on a
 * design read back from disk, and its thread is driven by requests whose replies reach a fake
 * owner as messages. A thread test starts the worker, gives it the owner's handle, posts a request
 * and then serves the owner's messages until the reply is there. A subclass that can halt the
 * worker just before it replies fixes the timing, so replacing, cancelling and stopping are tested
 * without sleeps.
 */
#include "desktop/thumbnails/ImageMakeThread.h"

#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "model/stitch/EmbData.h"
#include "system/FileReplace.h"

#include "testing/DesignWriter.h"
#include "testing/FakeOwner.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <tuple>

namespace fs = std::filesystem;

namespace {

// Differs from the white, the greys and the badge corner looked for below, so a pixel of this
// colour shows that the frame was left uncovered there.
constexpr QRgb FRAME = qRgb(10, 200, 30);

// A worker that stops between its read and its reply while held.
class CHeldImageMakeThread final : public CImageMakeThread {
public:
    // Stopping has to happen here: by the time the base destructor runs, the events and the
    // override that the thread may still be using are gone.
    ~CHeldImageMakeThread() override { Stop(); }
    // Set by the test's thread and read by the worker's, hence atomic.
    std::atomic<bool> hold{false};
    // Auto reset lets one event serve item after item: a wait that succeeds uses up the signal, so
    // the next wait needs a new one.
    platform::Event entered{platform::Event::Reset::Auto};
    platform::Event release{platform::Event::Reset::Auto};

protected:
    void BeforeReply() override
    {
        // Looked at once per item. Clearing it while an item is held does not free that item; it
        // lets later ones pass.
        if (!hold)
            return;
        // Signalled before the wait, so the test may set the release before the worker gets there;
        // the event stays set until the wait takes it.
        entered.set();
        release.wait(platform::WAIT_FOREVER);
    }
};

std::shared_ptr<tagThumbnailSettings> Settings(int width, bool information)
{
    auto settings = std::make_shared<tagThumbnailSettings>();
    settings->width = width;
    settings->showInformation = information;
    settings->frame = QImage(width, 128, QImage::Format_RGB32);
    settings->frame.fill(FRAME);
    settings->badges = [](UINT id) {
        QImage badge(56, 26, QImage::Format_RGB32);
        badge.fill(Qt::white);
        // For id 340 the corner's blue is 340 & 0xFF = 84.
        badge.setPixel(0, 0, qRgb(0, 0, id & 0xFF)); // tells the badge by its corner
        return badge;
    };
    return settings;
}

fs::path WriteDesign(const fs::path& folder, const char* name)
{
    testing_support::SvdFixture f;
    f.words = {0x0101, 0x0202, 0x1080};
    f.extents = {0, 20, 20, 0};
    // EXPECT and not ASSERT, which needs a function returning void; after a failed write the path
    // is still returned.
    EXPECT_EQ(platform::replaceFile(folder / name, testing_support::BuildSvd(f)), platform::FileError::None);
    return folder / name;
}

std::vector<int> ReplyIndexes(const CFakeOwner& owner)
{
    std::vector<int> indexes;
    for (const auto& m : owner.messages) {
        // Messages with another payload are passed over, so the result holds the replies alone, in
        // order of arrival.
        if (const auto* reply = m.payload.get<tagThumbnailReply>())
            indexes.push_back(reply->index);
    }
    return indexes;
}

} // namespace

TEST(ImageMakeThread, MakeImageLaysOutFrameSquareEdgesAndInformation)
{
    const fs::path folder = testing_support::freshFolder("ThumbnailMakeImage");
    CEmbFile file;
    CEmbData design;
    ASSERT_TRUE(file.ReadFile(WriteDesign(folder, "a.svd"), design));
    for (const bool information : {false, true}) {
        SCOPED_TRACE(information);
        const int width = information ? 256 : 128;
        const QImage image = CImageMakeThread::MakeImage(design, EMB_FILE_SVD, *Settings(width, information), std::nullopt);
        ASSERT_EQ(image.size(), QSize(width, 128));
        EXPECT_EQ(image.pixel(0, 0), FRAME);
        EXPECT_EQ(image.pixel(9, 60), qRgb(0x99, 0x99, 0x99)); // left edge
        EXPECT_EQ(image.pixel(60, 9), qRgb(0x7F, 0x7F, 0x7F)); // top edge
        EXPECT_EQ(image.pixel(12, 12), qRgb(255, 255, 255)); // the square's corner
        // The stitches start at the design's centre, the middle of the square.
        int dark = 0;
        // The window is 20 x 20 pixels about the square's centre. Some of its 400 pixels must be
        // dark, but under 100: stitches are there and do not fill it.
        for (int y = 54; y < 74; ++y)
            for (int x = 54; x < 74; ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 0);
        EXPECT_LT(dark, 100);
        // With information the badge of svd (340) lies below the three 15-pixel lines.
        const QRgb badgeCorner = information ? image.pixel(123, 10 + 45) : FRAME;
        EXPECT_EQ(badgeCorner, information ? qRgb(0, 0, 340 & 0xFF) : FRAME);
    }
}

TEST(ImageMakeThread, AnswersEachRequestWithItsPictureOrNone)
{
    const fs::path folder = testing_support::freshFolder("ThumbnailAnswers");
    WriteDesign(folder, "a.svd");
    CFakeOwner owner;
    CImageMakeThread worker;
    ASSERT_TRUE(worker.Start());
    worker.Owner().SetOwnerAndNotify(owner.Handle(), true);
    const auto settings = Settings(128, false);
    for (const auto& [name, index, drawn] : {std::tuple {"a.svd", 0, true}, std::tuple {"missing.svd", 1, false}}) {
        SCOPED_TRACE(name);
        // Without this, at(0) below would still be the reply of the previous pass.
        owner.messages.clear();
        // The name is widened character by character, which is right for ASCII names like these.
        worker.Request({folder, std::u16string(name, name + std::strlen(name)), std::nullopt, settings, index, 7});
        // A file that cannot be read is answered too, with a null image, so this wait ends in both
        // passes.
        owner.ServeUntil(WM_THUMBNAIL_READY);
        const auto* reply = owner.messages.at(0).payload.get<tagThumbnailReply>();
        ASSERT_NE(reply, nullptr);
        EXPECT_EQ(reply->index, index);
        EXPECT_EQ(reply->generation, 7u);
        EXPECT_EQ(owner.messages.at(0).wParam, WPARAM(index));
        EXPECT_EQ(reply->image.isNull(), !drawn);
    }
}

TEST(ImageMakeThread, ANewerRequestReplacesOneNotTakenAndACancelledItemIsNotAnswered)
{
    const fs::path folder = testing_support::freshFolder("ThumbnailMailbox");
    WriteDesign(folder, "a.svd");
    CFakeOwner owner;
    CHeldImageMakeThread worker;
    ASSERT_TRUE(worker.Start());
    worker.Owner().SetOwnerAndNotify(owner.Handle(), true);
    const auto settings = Settings(128, false);
    // Must come before the request, or the worker could run past its halt before the flag is set.
    worker.hold = true;
    worker.Request({folder, u"a.svd", std::nullopt, settings, 0, 1});
    ASSERT_TRUE(worker.entered.wait(platform::WAIT_FOREVER));
    // The window thread never waits: both go into the mailbox, the second replacing the first.
    worker.Request({folder, u"a.svd", std::nullopt, settings, 1, 1});
    worker.Request({folder, u"a.svd", std::nullopt, settings, 2, 1});
    worker.release.set();
    // The second signal means that item 0 has passed its halt and the worker now holds item 2,
    // taken from the mailbox; item 1 was overwritten there.
    ASSERT_TRUE(worker.entered.wait(platform::WAIT_FOREVER));
    // A place change: the item in progress is abandoned.
    worker.Cancel();
    // Cleared before the release, so that the request of generation 2 is not held as well; nothing
    // would release it.
    worker.hold = false;
    worker.release.set();
    worker.Request({folder, u"a.svd", std::nullopt, settings, 0, 2});
    while (ReplyIndexes(owner).size() < 2) {
        owner.Window().waiting().wait(platform::WAIT_FOREVER);
        owner.Window().deliver();
    }
    // The first 0 is the item of generation 1, the second that of generation 2. Neither the
    // replaced item 1 nor the cancelled item 2 appears.
    EXPECT_EQ(ReplyIndexes(owner), (std::vector<int> {0, 0}));
    EXPECT_EQ(owner.messages.at(1).payload.get<tagThumbnailReply>()->generation, 2u);
}

TEST(ImageMakeThread, StopEndsAHeldItemWithoutAReply)
{
    const fs::path folder = testing_support::freshFolder("ThumbnailStop");
    WriteDesign(folder, "a.svd");
    CFakeOwner owner;
    auto worker = std::make_unique<CHeldImageMakeThread>();
    ASSERT_TRUE(worker->Start());
    worker->Owner().SetOwnerAndNotify(owner.Handle(), true);
    worker->hold = true;
    worker->Request({folder, u"a.svd", std::nullopt, Settings(128, false), 0, 1});
    ASSERT_TRUE(worker->entered.wait(platform::WAIT_FOREVER));
    // The held item waits without a time limit, so it must be released for the thread to be able
    // to end.
    worker->release.set();
    worker.reset(); // stops while the item may still be in its reply
    // Delivers whatever was posted before the stop; even then no reply may come out.
    owner.Window().deliver();
    EXPECT_TRUE(ReplyIndexes(owner).empty());
}
