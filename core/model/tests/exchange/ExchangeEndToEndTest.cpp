// The whole exchange with the digitizing application: a document written, sent over its pipe,
// answered by the peer on ours, and read back.

#include "model/exchange/InputPipe.h"
#include "model/exchange/XmlMessage.h"
#include "testing/DigitizerPeer.h"
#include "testing/FakeOwner.h"
#include "testing/TimelessClock.h"

#include <gtest/gtest.h>

namespace {

using testing_support::DigitizerPeer;

// Runs a real CInputPipe against a scripted DigitizerPeer, with a CFakeOwner taking the window
// messages the pipe sends.
class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The peer is up before the pipe starts, and the owner is set before serving begins, so
        // that no answer arrives without a receiver.
        ASSERT_TRUE(peer.start());
        ASSERT_TRUE(pipe.Start());
        pipe.SetOwner(owner.Handle());
        pipe.StartServing();
    }
    void TearDown() override
    {
        pipe.Stop();
        peer.stop();
    }

    // Sends one design and returns the parsed answer.
    int Exchange(const std::vector<BYTE>& design, const std::u16string& name, double scale, CXmlMessage& answer)
    {
        CXmlMessage message;
        EXPECT_TRUE(message.CreateSendData(design.data(), UINT(design.size()), name, 0, 0, scale));
        // Drops the messages of the previous exchange, so that Find cannot come upon an old
        // answer.
        owner.messages.clear();
        pipe.SetSendData(message.GetOutput(), message.GetOutputSize());
        owner.ServeUntil(WM_PIPE_RECEIVED);
        const auto* record = owner.Find(WM_PIPE_RECEIVED)->payload.get<tagPipeReceived>();
        return answer.Parse(record->data.data(), record->length);
    }

    // Declared first and so destroyed last: the pipe and the peer keep a valid clock until they
    // are gone.
    CTimelessClock clock;
    platform::ScopedClock current{clock};
    DigitizerPeer peer;
    CFakeOwner owner;
    CInputPipe pipe;
};

TEST_F(ExchangeTest, DesignsComeBackAsThePeerIsScripted)
{
    const std::vector<BYTE> design = {1, 2, 3, 4, 5};
    // The answers are used up in this order, one for each design sent below.
    peer.script(DigitizerPeer::Answer::Modified);
    peer.script(DigitizerPeer::Answer::Sent);
    peer.script(DigitizerPeer::Answer::Error, "Too many stitches & colours");

    CXmlMessage modified;
    ASSERT_EQ(Exchange(design, u"Rose.svd", 1.5, modified), 1);
    EXPECT_EQ(modified.GetReceived(0)->GetName(), u"Rose.svd");
    EXPECT_TRUE(modified.GetReceived(0)->GetValue());
    EXPECT_TRUE(modified.GetReceived(0)->IsModified());
    const auto changed = modified.GetReceived(0)->GetData();
    // The peer marks its change by appending 0xAA to the design it got.
    EXPECT_EQ(std::vector<BYTE>(changed.begin(), changed.end()), (std::vector<BYTE>{1, 2, 3, 4, 5, 0xAA}));

    CXmlMessage sent;
    ASSERT_EQ(Exchange(design, u"Tulip.svd", 1.0, sent), 1);
    EXPECT_TRUE(sent.GetReceived(0)->GetValue());
    EXPECT_FALSE(sent.GetReceived(0)->IsModified());
    const auto same = sent.GetReceived(0)->GetData();
    EXPECT_EQ(std::vector<BYTE>(same.begin(), same.end()), design);

    CXmlMessage error;
    // 0 is the number of designs in the answer; a failed parse would give -1.
    ASSERT_EQ(Exchange(design, u"Daisy.svd", 1.0, error), 0);
    EXPECT_EQ(error.GetError(), u"Too many stitches & colours");

    // What the peer was asked, as it arrived.
    const auto documents = peer.documents();
    ASSERT_EQ(documents.size(), 3u);
    // What the peer received is read with the same parser, which shows that the name survived the
    // trip.
    CXmlMessage first;
    ASSERT_EQ(first.Parse(documents[0].data(), int(documents[0].size())), 1);
    EXPECT_EQ(first.GetReceived(0)->GetName(), u"Rose.svd");
    EXPECT_TRUE(CInputPipe::IsDigitizerPipeAvailable());
}

} // namespace
