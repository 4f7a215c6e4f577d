/*
 * Builds the outgoing XML document from queued designs and parses an incoming one into received
 * designs, on libxml2's streaming writer and reader. For sending, AddDesign encodes and queues,
 * then WriteXml writes the queue into a library buffer, copies the result and empties the queue.
 * For receiving, Parse walks the nodes once, remembering the open elements and the latest
 * attributes, and turns the text inside "file" elements into stored designs. The sending and
 * receiving states are separate, so clearing one leaves the other alone.
 */
#include "model/exchange/XmlMessage.h"

#include "model/exchange/Base64.h"
#include "system/Utf16.h"

#include <charconv>
#include <iterator>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>
#include <string_view>

namespace {

constexpr char ENCODING[] = "UTF-16";
constexpr char ELEMENT_ROOT[] = "root";
constexpr char ELEMENT_FILE[] = "file";
constexpr char ELEMENT_ERROR[] = "error";
constexpr char ATTRIBUTE_NAME[] = "name";
constexpr char ATTRIBUTE_SCALE[] = "scale";
constexpr char ATTRIBUTE_ROTATE[] = "rotate";
constexpr char ATTRIBUTE_MIRROR[] = "mirror";
constexpr char ATTRIBUTE_SENT[] = "sent";
constexpr char ATTRIBUTE_MODIFIED[] = "modified";
constexpr char TRUE_TEXT[] = "true";

// Indexed by the MIRROR_ codes, so the order must follow their values 0 to 3.
constexpr const char* MIRROR_TEXTS[] = {"none", "horizontal", "vertical", "both"};

// No network, no DTD loading, entities left unsubstituted, and quiet. A design's text may pass
// the parser's default limit of 10,000,000 characters; the delivery cap bounds the input.
constexpr int READER_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;

// A double is at most 309 digits before the point.
constexpr std::size_t NUMBER_ROOM = 400;

// These deleters let unique_ptr release the library's objects with its own functions on every
// return path.
struct ReaderDeleter {
    void operator()(xmlTextReaderPtr reader) const { xmlFreeTextReader(reader); }
};
struct WriterDeleter {
    void operator()(xmlTextWriterPtr writer) const { xmlFreeTextWriter(writer); }
};
struct BufferDeleter {
    void operator()(xmlBufferPtr buffer) const { xmlBufferFree(buffer); }
};

void InitXmlLibrary()
{
    // The library's one-time set-up is not safe to race; every use passes here first.
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

// Marks a document whose parse fails inside or after a document type declaration: the reader
// may stop before it shows the declaration as a node.
void NoteDocumentTypeError(void* documentType, xmlErrorPtr error)
{
    if (!error || error->domain != XML_FROM_PARSER || !error->ctxt)
        return;
    // inSubset is set while the parser is within the declaration; intSubset stays on the document
    // afterwards, which covers errors later in the text.
    const auto* parser = static_cast<const xmlParserCtxt*>(error->ctxt);
    if (parser->inSubset != 0 || (parser->myDoc && parser->myDoc->intSubset))
        *static_cast<bool*>(documentType) = true;
}

const xmlChar* Xml(const char* text)
{
    return reinterpret_cast<const xmlChar*>(text);
}

// The view borrows the library's string, which for a reader lasts only until it moves on; anything
// kept longer must be copied. Null becomes an empty view.
std::string_view View(const xmlChar* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// "%1.2f" and "%d" without the locale's decimal point.
std::string FormatScale(double scale)
{
    // Two decimals, always with a point: 1.5 gives "1.50". An empty result means the number did
    // not fit, and WriteDesign treats that as failure.
    char text[NUMBER_ROOM];
    const auto result = std::to_chars(text, text + sizeof text, scale, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
}

std::string FormatInt(int value)
{
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Whether XML can carry the text: every character is one of XML's (no C0 control but tab, LF
// and CR; no U+FFFE or U+FFFF) and every surrogate is paired.
bool IsXmlText(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        // A low surrogate seen here has no high one before it, because a valid pair is stepped
        // over whole below: D83D DE00 passes, DE00 alone does not.
        if (c == 0xFFFE || c == 0xFFFF || (c >= 0xDC00 && c <= 0xDFFF))
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

bool WriteAttribute(xmlTextWriterPtr writer, const char* name, const std::string& value)
{
    return xmlTextWriterWriteAttribute(writer, Xml(name), Xml(value.c_str())) >= 0;
}

bool WriteDesign(xmlTextWriterPtr writer, const CXmlMessage::tagDesign& design)
{
    if (xmlTextWriterStartElement(writer, Xml(ELEMENT_FILE)) < 0)
        return false;
    // The name is checked before conversion, so that what XML cannot carry stops the document
    // instead of reaching the writer.
    if (!IsXmlText(design.name) || !WriteAttribute(writer, ATTRIBUTE_NAME, platform::utf16ToUtf8(design.name)))
        return false;
    bool transformed = false;
    // The comparison is exact: 1.001 is still written, as "1.00", and counts as a transformation.
    if (design.scale != 1.0) {
        const std::string scale = FormatScale(design.scale);
        if (scale.empty() || !WriteAttribute(writer, ATTRIBUTE_SCALE, scale))
            return false;
        transformed = true;
    }
    if (design.rotate != 0) {
        if (!WriteAttribute(writer, ATTRIBUTE_ROTATE, FormatInt(design.rotate)))
            return false;
        transformed = true;
    }
    if (design.mirror != CXmlMessage::MIRROR_NONE) {
        if (!WriteAttribute(writer, ATTRIBUTE_MIRROR, CXmlMessage::MirrorToText(design.mirror)))
            return false;
        transformed = true;
    }
    // The "sent" flag appears only on a design with no scale, rotation or mirror attribute.
    if (!transformed && !WriteAttribute(writer, ATTRIBUTE_SENT, TRUE_TEXT))
        return false;
    // Base64 needs no escaping; written raw, its line ends stay CR LF.
    if (xmlTextWriterWriteRaw(writer, Xml(design.text.c_str())) < 0)
        return false;
    return xmlTextWriterEndElement(writer) >= 0;
}

bool WriteDocument(xmlTextWriterPtr writer, const std::vector<CXmlMessage::tagDesign>& designs)
{
    if (xmlTextWriterSetIndent(writer, 1) < 0 || xmlTextWriterStartDocument(writer, nullptr, ENCODING, nullptr) < 0
        || xmlTextWriterStartElement(writer, Xml(ELEMENT_ROOT)) < 0)
        return false;
    for (const auto& design : designs) {
        if (!WriteDesign(writer, design))
            return false;
    }
    // The flush pushes what the writer still holds into the buffer, from which WriteXml takes the
    // document.
    return xmlTextWriterEndElement(writer) >= 0 && xmlTextWriterEndDocument(writer) >= 0
        && xmlTextWriterFlush(writer) >= 0;
}

// The parser finds UTF-16 by its mark or by a declaration; UTF-16 with neither is named here.
const char* UnmarkedUtf16(const BYTE* xml, int size)
{
    if (size < 2)
        return nullptr;
    const bool markOrDeclaration = (xml[0] == 0xFF && xml[1] == 0xFE) || (xml[0] == 0xFE && xml[1] == 0xFF)
        || (size >= 4 && xml[0] == '<' && xml[1] == 0 && xml[2] == '?' && xml[3] == 0)
        || (size >= 4 && xml[0] == 0 && xml[1] == '<' && xml[2] == 0 && xml[3] == '?');
    if (markOrDeclaration)
        return nullptr;
    // A document opens with an ASCII character, so the place of the zero byte tells the byte
    // order: 3C 00 is little-endian, 00 3C big-endian. With no zero byte the parser is left to
    // detect the encoding.
    if (xml[0] != 0 && xml[1] == 0)
        return "UTF-16LE";
    if (xml[0] == 0 && xml[1] != 0)
        return "UTF-16BE";
    return nullptr;
}

} // namespace

CXmlMessage::CXmlMessage() = default;
CXmlMessage::~CXmlMessage() = default;

const char* CXmlMessage::MirrorToText(int mirror)
{
    if (mirror < 0 || mirror >= int(std::size(MIRROR_TEXTS)))
        return MIRROR_TEXTS[MIRROR_NONE];
    return MIRROR_TEXTS[mirror];
}

bool CXmlMessage::CreateSendData(const BYTE* data, UINT size, const std::u16string& name, int rotate, int mirror,
                                 double scale)
{
    // Designs queued earlier by AddDesign are dropped, so the document holds just this one.
    ClearSend();
    return AddDesign(data, size, name, scale, rotate, mirror) && WriteXml();
}

bool CXmlMessage::AddDesign(const BYTE* data, UINT size, const std::u16string& name, double scale, int rotate,
                            int mirror)
{
    if (!data || size == 0)
        return false;
    // The bytes are encoded here, so the caller's buffer need not outlive the call.
    m_designs.push_back({name, scale, rotate, mirror, EncodeBase64({data, size})});
    return true;
}

bool CXmlMessage::WriteXml()
{
    // The old output goes first, so a failure at any later step leaves none behind.
    m_output.clear();
    m_outputSize = 0;
    InitXmlLibrary();
    const std::unique_ptr<xmlBuffer, BufferDeleter> buffer(xmlBufferCreate());
    bool written = false;
    if (buffer) {
        // The writer writes into the buffer, so it is scoped to be freed before the buffer is read
        // and released.
        std::unique_ptr<xmlTextWriter, WriterDeleter> writer(xmlNewTextWriterMemory(buffer.get(), 0));
        written = writer && WriteDocument(writer.get(), m_designs);
    }
    // The queue is emptied whether or not writing succeeded; a retry must add the designs again.
    m_designs.clear();
    if (!written)
        return false;
    const int length = xmlBufferLength(buffer.get());
    const xmlChar* content = xmlBufferContent(buffer.get());
    if (length <= 0 || !content)
        return false;
    m_output.assign(content, content + length);
    // Appends the two zero bytes of the terminator: a document of 100 bytes is stored as 102, with
    // a reported size of 100.
    m_output.resize(m_output.size() + sizeof(char16_t), 0);
    m_outputSize = UINT(length);
    return true;
}

void CXmlMessage::ClearSend()
{
    m_output.clear();
    m_outputSize = 0;
    m_designs.clear();
}

int CXmlMessage::Parse(const BYTE* xml, int size)
{
    ClearReceived();
    if (!xml || size <= 0)
        return -1;
    InitXmlLibrary();
    const std::unique_ptr<xmlTextReader, ReaderDeleter> reader(xmlReaderForMemory(
        reinterpret_cast<const char*>(xml), size, nullptr, UnmarkedUtf16(xml, size), READER_OPTIONS));
    if (!reader)
        return -1;
    bool documentType = false;
    // The handler gets the address of the local flag, which the return value consults after the
    // loop.
    xmlTextReaderSetStructuredErrorHandler(reader.get(), NoteDocumentTypeError, &documentType);

    // Element names from the root down to the current node, so text knows its parent.
    std::vector<std::string> open;
    // Attributes carry over: a "file" that lacks one keeps what an earlier element set.
    std::u16string name;
    std::string flag;
    bool modified = false;

    // Both the end of the document and a parse error end the loop, so designs read before an error
    // still count unless a document type was noted.
    while (xmlTextReaderRead(reader.get()) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        const int depth = xmlTextReaderDepth(reader.get());
        if (depth < 0)
            break;
        if (type == XML_READER_TYPE_DOCUMENT_TYPE)
            return -1;
        if (type == XML_READER_TYPE_ELEMENT) {
            // Cutting the list to this depth drops elements already closed: at a second "file" of
            // depth 1, only "root" stays before the new name is added.
            open.resize(std::size_t(depth));
            open.emplace_back(View(xmlTextReaderConstLocalName(reader.get())));
            // This moves the reader onto the attributes, which is why type and depth were taken
            // beforehand. If an element has both flags, the later one wins.
            while (xmlTextReaderMoveToNextAttribute(reader.get()) == 1) {
                const std::string_view attribute = View(xmlTextReaderConstLocalName(reader.get()));
                const std::string_view value = View(xmlTextReaderConstValue(reader.get()));
                if (attribute == ATTRIBUTE_NAME) {
                    name = platform::utf8ToUtf16(value);
                } else if (attribute == ATTRIBUTE_MODIFIED) {
                    flag = value;
                    modified = true;
                } else if (attribute == ATTRIBUTE_SENT) {
                    flag = value;
                    modified = false;
                }
            }
            continue;
        }
        // Whitespace between elements is layout, not data.
        if (type != XML_READER_TYPE_TEXT && type != XML_READER_TYPE_CDATA)
            continue;
        if (depth == 0 || std::size_t(depth) > open.size())
            continue;
        // Text at depth 2 belongs to the element at index 1, such as "file" inside "root". The
        // check above keeps the index in range.
        const std::string& parent = open[std::size_t(depth) - 1];
        const std::string_view text = View(xmlTextReaderConstValue(reader.get()));
        if (parent == ELEMENT_FILE) {
            auto data = DecodeBase64(text);
            // Text that decodes to nothing is refused like invalid base64. Designs already stored
            // remain, although the result is -1.
            if (!data || data->empty())
                return -1;
            const bool value = platform::equalsIgnoringAsciiCase(platform::utf8ToUtf16(flag), u"true");
            // The name is copied, not moved, because a later "file" without one reuses it.
            m_received.push_back(std::make_unique<CXmlRecvData>(std::move(*data), name, value, modified));
        } else if (parent == ELEMENT_ERROR) {
            // A later "error" text replaces an earlier one, and neither changes the returned
            // count.
            m_error = platform::utf8ToUtf16(text);
        }
    }
    return documentType ? -1 : int(m_received.size());
}

void CXmlMessage::ClearReceived()
{
    m_received.clear();
    m_error.clear();
}

// The object stays owned by the message; the pointer is good until the next Parse or
// ClearReceived.
const CXmlRecvData* CXmlMessage::GetReceived(int index) const
{
    if (index < 0 || std::size_t(index) >= m_received.size())
        return nullptr;
    return m_received[std::size_t(index)].get();
}
