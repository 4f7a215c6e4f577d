// Feeds arbitrary bytes to the parser of the exchange's XML message.

#include "model/exchange/XmlMessage.h"

#include <climits>
#include <cstddef>
#include <cstdint>

// Parses the input once and reads the sizes of every received item's data and name, whatever count
// Parse returned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Parse takes an int length, which a larger size would not fit.
    if (size > INT_MAX)
        return 0;
    CXmlMessage message;
    const int count = message.Parse(data, int(size));
    for (int i = 0; i < message.GetReceivedCount(); ++i) {
        const CXmlRecvData* item = message.GetReceived(i);
        volatile std::size_t sink = item->GetData().size() + item->GetName().size();
        (void)sink;
    }
    (void)count;
    return 0;
}
