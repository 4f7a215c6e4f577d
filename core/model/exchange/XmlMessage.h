#pragma once
// The XML document that carries designs over the two pipes of the exchange with the
// digitizing application: built for sending, parsed on arrival.
//
// Outgoing: UTF-16 with a byte-order mark, a root element "root" and one "file" element per
// design with its name, the transformation asked for, and the design's bytes as base64 text.
// Incoming: UTF-16 or UTF-8, with or without a mark; "file" elements with a "modified" or
// "sent" flag, and an optional "error" element. A document type declaration is refused.

#include "model/exchange/XmlRecvData.h"
#include "system/types.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

class CXmlMessage {
public:
    static constexpr int MIRROR_NONE = 0;
    static constexpr int MIRROR_HORIZONTAL = 1;
    static constexpr int MIRROR_VERTICAL = 2;
    static constexpr int MIRROR_BOTH = 3;

    CXmlMessage();
    ~CXmlMessage();
    CXmlMessage(const CXmlMessage&) = delete;
    CXmlMessage& operator=(const CXmlMessage&) = delete;

    // One design, written at once. False for no data, a failed conversion or a failed write.
    bool CreateSendData(const BYTE* data, UINT size, const std::u16string& name, int rotate, int mirror,
                        double scale);
    // Adds a design to the next document. False for no data.
    bool AddDesign(const BYTE* data, UINT size, const std::u16string& name, double scale, int rotate,
                   int mirror);
    // Writes the document of every design added, then forgets the designs. False (and no
    // output) when writing fails or a name holds what XML cannot carry (a control character
    // other than tab, CR and LF, U+FFFE, U+FFFF, an unpaired surrogate).
    bool WriteXml();
    void ClearSend();

    // The written document (UTF-16, followed by one NUL character not counted in the size).
    const BYTE* GetOutput() const { return m_output.empty() ? nullptr : m_output.data(); }
    UINT GetOutputSize() const { return m_outputSize; }

    // Reads a document: the number of designs received, or -1 for no input, a document type
    // declaration or a design whose text is not base64 (the designs before it are kept).
    int Parse(const BYTE* xml, int size);
    void ClearReceived();

    const std::u16string& GetError() const { return m_error; }
    int GetReceivedCount() const { return int(m_received.size()); }
    const CXmlRecvData* GetReceived(int index) const;

    // "none", "horizontal", "vertical" or "both"; "none" for any other code too.
    static const char* MirrorToText(int mirror);

    struct tagDesign {
        std::u16string name;
        double scale = 1.0;
        int rotate = 0;
        int mirror = MIRROR_NONE;
        std::string text; // base64 of the design's bytes
    };

private:
    std::vector<tagDesign> m_designs;
    UINT m_outputSize = 0;
    std::vector<BYTE> m_output;
    std::u16string m_error;
    std::vector<std::unique_ptr<CXmlRecvData>> m_received;
};
