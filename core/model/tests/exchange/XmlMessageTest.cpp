/*
 * Checks CXmlMessage as writer and as reader of the XML that carries designs as base64 text.
 * Writing goes through CreateSendData, or AddDesign followed by WriteXml, and leaves UTF-16 bytes
 * in GetOutput(). Reading goes through Parse, which returns the number of designs or -1 and fills
 * the items behind GetReceived(). The helpers turn written bytes into UTF-8 for searching and make
 * input bytes in a chosen encoding.
 */
#include "model/exchange/XmlMessage.h"

#include "model/exchange/Base64.h"
#include "system/Utf16.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Pattern(std::size_t size)
{
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = BYTE(i * 131 + 7);
    return bytes;
}

// The written document as UTF-8, after its byte-order mark.
std::string Text(const CXmlMessage& message)
{
    const BYTE* out = message.GetOutput();
    // The loop starts at 2 to skip the mark and joins the bytes low one first; an odd last byte
    // would be left out.
    std::u16string wide;
    for (UINT i = 2; i + 1 < message.GetOutputSize(); i += 2)
        wide.push_back(char16_t(out[i] | (out[i + 1] << 8)));
    return platform::utf16ToUtf8(wide);
}

// Gives the first file start tag, up to the first '>'. The document must have a file element, and
// no attribute value in it may contain '>'.
std::string FileElement(const std::string& document)
{
    const auto begin = document.find("<file");
    return document.substr(begin, document.find('>', begin) - begin + 1);
}

// Low byte first, as the mark FF FE says; without the mark the parser has to find the byte order
// itself.
std::vector<BYTE> Utf16(const std::string& utf8, bool mark)
{
    std::vector<BYTE> bytes;
    if (mark)
        bytes = {0xFF, 0xFE};
    for (char16_t c : platform::utf8ToUtf16(utf8)) {
        bytes.push_back(BYTE(c));
        bytes.push_back(BYTE(c >> 8));
    }
    return bytes;
}

int Parse(CXmlMessage& message, const std::string& document)
{
    return message.Parse(reinterpret_cast<const BYTE*>(document.data()), int(document.size()));
}

TEST(XmlMessage, WritesUtf16WithMarkDeclarationAndTrailingNul)
{
    CXmlMessage message;
    const auto design = Pattern(10);
    ASSERT_TRUE(message.CreateSendData(design.data(), UINT(design.size()), u"a.svd", 0, 0, 1.0));
    const BYTE* out = message.GetOutput();
    const UINT size = message.GetOutputSize();
    ASSERT_GE(size, 4u);
    EXPECT_EQ(size % 2, 0u);
    EXPECT_EQ(out[0], 0xFF);
    EXPECT_EQ(out[1], 0xFE);
    // Two zero bytes follow the counted size, so the buffer also ends as a UTF-16 string;
    // GetOutputSize() does not include them.
    EXPECT_EQ(out[size], 0);
    EXPECT_EQ(out[size + 1], 0);
    const std::string text = Text(message);
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 0), 0u) << text;
    EXPECT_NE(text.find("<root>"), std::string::npos);
}

TEST(XmlMessage, WritesOnlyTheTransformationsAskedFor)
{
    // Scale 1.0, rotation 0 and mirror 0 are left out, and if nothing remains the element gets
    // sent="true" instead. A scale has two decimals, 0.755 giving 0.76. Mirror 9 is not 0 and so
    // is written, but it has no name of its own and becomes none.
    const struct {
        double scale;
        int rotate;
        int mirror;
        const char* element;
    } cases[] = {
        {1.5, 0, 0, "<file name=\"d\" scale=\"1.50\">"},
        {1.0, 0, 0, "<file name=\"d\" sent=\"true\">"},
        {1.0, 0, 3, "<file name=\"d\" mirror=\"both\">"},
        {1.0, -90, 0, "<file name=\"d\" rotate=\"-90\">"},
        {0.755, 45, 1, "<file name=\"d\" scale=\"0.76\" rotate=\"45\" mirror=\"horizontal\">"},
        {1.0, 0, 2, "<file name=\"d\" mirror=\"vertical\">"},
        {1.0, 0, 9, "<file name=\"d\" mirror=\"none\">"},
    };
    const auto design = Pattern(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        CXmlMessage message;
        ASSERT_TRUE(message.CreateSendData(design.data(), UINT(design.size()), u"d", c.rotate, c.mirror, c.scale));
        EXPECT_EQ(FileElement(Text(message)), c.element);
    }
}

TEST(XmlMessage, NamesMirrorCodes)
{
    EXPECT_STREQ(CXmlMessage::MirrorToText(0), "none");
    EXPECT_STREQ(CXmlMessage::MirrorToText(1), "horizontal");
    EXPECT_STREQ(CXmlMessage::MirrorToText(2), "vertical");
    EXPECT_STREQ(CXmlMessage::MirrorToText(3), "both");
    EXPECT_STREQ(CXmlMessage::MirrorToText(4), "none");
    EXPECT_STREQ(CXmlMessage::MirrorToText(-1), "none");
}

TEST(XmlMessage, RefusesToSendNothing)
{
    CXmlMessage message;
    const BYTE byte = 1;
    EXPECT_FALSE(message.CreateSendData(nullptr, 10, u"a", 0, 0, 1.0));
    EXPECT_FALSE(message.CreateSendData(&byte, 0, u"a", 0, 0, 1.0));
    EXPECT_EQ(message.GetOutput(), nullptr);
    EXPECT_EQ(message.GetOutputSize(), 0u);
}

TEST(XmlMessage, RefusesNamesXmlCannotCarry)
{
    // Control characters, U+FFFE, U+FFFF and surrogates outside a proper high-low pair cannot
    // stand in XML 1.0. The name with a NUL needs its explicit length, and \xdc00 is split from
    // the b because the hex escape would take it as another digit.
    const std::u16string refused[] = {
        u"a\u0001b", u"\u001f", std::u16string(u"a\0b", 3), u"a\ufffe", u"\uffff",
        u"a\xd800", u"\xdc00" u"b", u"\xdc00\xd800", u"\xd800\xd800\xdc00",
    };
    const auto design = Pattern(5);
    for (const auto& name : refused) {
        SCOPED_TRACE(platform::utf16ToUtf8(name));
        CXmlMessage message;
        EXPECT_FALSE(message.CreateSendData(design.data(), UINT(design.size()), name, 0, 0, 1.0));
        EXPECT_EQ(message.GetOutput(), nullptr);
        EXPECT_EQ(message.GetOutputSize(), 0u);
    }
    // A parser turns a raw tab or line break in an attribute into a blank, so the first name comes
    // back whole only if these are written as character references.
    for (const std::u16string name : {u"tab\there\r\nline", u"\U0001F600 \ufffd"}) {
        CXmlMessage message;
        ASSERT_TRUE(message.CreateSendData(design.data(), UINT(design.size()), name, 0, 0, 1.0));
        // The message reads its own output, so Parse must not discard that output before it is
        // done with it.
        ASSERT_EQ(message.Parse(message.GetOutput(), int(message.GetOutputSize())), 1);
        EXPECT_EQ(message.GetReceived(0)->GetName(), name);
    }
}

TEST(XmlMessage, RoundTripsSeveralDesigns)
{
    CXmlMessage sent;
    const auto big = Pattern(100000);
    const auto small = Pattern(3);
    const std::u16string names[] = {u"Rose \u00e9t\u00e9 <&\">.svd", u"\u6f22\u5b57.svd"};
    // The arguments are not in the order of CreateSendData: here the scale comes before the two
    // integers, there it comes last.
    ASSERT_TRUE(sent.AddDesign(big.data(), UINT(big.size()), names[0], 1.0, 0, 0));
    ASSERT_TRUE(sent.AddDesign(small.data(), UINT(small.size()), names[1], 1.0, 0, 0));
    ASSERT_TRUE(sent.WriteXml());

    CXmlMessage received;
    ASSERT_EQ(received.Parse(sent.GetOutput(), int(sent.GetOutputSize())), 2);
    const CXmlRecvData* first = received.GetReceived(0);
    const CXmlRecvData* second = received.GetReceived(1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(received.GetReceived(2), nullptr);
    EXPECT_EQ(first->GetName(), names[0]);
    EXPECT_EQ(std::vector<BYTE>(first->GetData().begin(), first->GetData().end()), big);
    EXPECT_TRUE(first->GetValue());
    EXPECT_FALSE(first->IsModified());
    EXPECT_EQ(second->GetName(), names[1]);
    EXPECT_EQ(std::vector<BYTE>(second->GetData().begin(), second->GetData().end()), small);
    EXPECT_TRUE(received.GetError().empty());

    // The designs were consumed by the write.
    ASSERT_TRUE(sent.WriteXml());
    // Writing again succeeds, with a document that holds no file element.
    EXPECT_EQ(Text(sent).find("<file"), std::string::npos);
}

TEST(XmlMessage, ReadsFlagsNamesAndErrors)
{
    // The attribute's name decides IsModified() and its text decides GetValue(): modified='yes' is
    // modified with value false, since 'yes' does not count as true while 'TRUE' does. Text
    // outside a file element is ignored, an error may stand beside designs, and a file without
    // data adds no design but is no failure. QUJD is the base64 of ABC.
    const struct {
        const char* document;
        int count;
        bool value;
        bool modified;
        const char16_t* error;
    } cases[] = {
        {"<root><file name='a' modified='TRUE'>QUJD</file></root>", 1, true, true, u""},
        {"<root><file name='a' sent='false'>QUJD</file></root>", 1, false, false, u""},
        {"<root><file name='a' modified='yes'>QUJD</file></root>", 1, false, true, u""},
        {"<root><error>Too many stitches &amp; colours</error></root>", 0, false, false,
         u"Too many stitches & colours"},
        {"<root><error>bad</error><file name='a' sent='true'>QUJD</file></root>", 1, true, false, u"bad"},
        {"<root><file name='a'><![CDATA[QUJD]]></file></root>", 1, false, false, u""},
        {"<root>\n  <file name='a' sent='true'>QUJD</file>\n  </root>", 1, true, false, u""},
        {"<root><file name='a' sent='true'>QUJD</file>not data</root>", 1, true, false, u""},
        {"<root><file name='a'></file></root>", 0, false, false, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        CXmlMessage message;
        ASSERT_EQ(Parse(message, c.document), c.count);
        EXPECT_EQ(message.GetError(), c.error);
        if (c.count == 0)
            continue;
        const CXmlRecvData* item = message.GetReceived(0);
        EXPECT_EQ(item->GetName(), u"a");
        EXPECT_EQ(item->GetValue(), c.value);
        EXPECT_EQ(item->IsModified(), c.modified);
        EXPECT_EQ(std::string(item->GetData().begin(), item->GetData().end()), "ABC");
    }
}

TEST(XmlMessage, AttributesCarryOverToLaterFiles)
{
    CXmlMessage message;
    // The second file has no attributes and takes name, value and flag from the first. The last
    // has a name but neither sent nor modified, so it takes both states from c, not from a.
    ASSERT_EQ(Parse(message, "<root><file name='a' modified='true'>QUJD</file><file>REVG</file>"
                             "<file name='c' sent='false'>R0hJ</file><file name='d'>SktM</file></root>"),
              4);
    const struct {
        const char16_t* name;
        bool value;
        bool modified;
        const char* data;
    } expected[] = {
        {u"a", true, true, "ABC"},
        {u"a", true, true, "DEF"},
        {u"c", false, false, "GHI"},
        {u"d", false, false, "JKL"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const CXmlRecvData* item = message.GetReceived(i);
        EXPECT_EQ(item->GetName(), expected[i].name);
        EXPECT_EQ(item->GetValue(), expected[i].value);
        EXPECT_EQ(item->IsModified(), expected[i].modified);
        EXPECT_EQ(std::string(item->GetData().begin(), item->GetData().end()), expected[i].data);
    }
}

TEST(XmlMessage, ReadsEveryEncodingOnTheWire)
{
    // The accented letter is two bytes in UTF-8 and one unit in UTF-16, so a wrong guess at the
    // encoding would spoil the name.
    const std::string document = "<root><file name='\u00e9' sent='true'>QUJD</file></root>";
    const std::string declared = "<?xml version='1.0' encoding='UTF-16'?>" + document;
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"UTF-16 with mark", Utf16(declared, true)},
        {"UTF-16 with mark, no declaration", Utf16(document, true)},
        {"UTF-16 declared, no mark", Utf16(declared, false)},
        {"UTF-16, neither", Utf16(document, false)},
        {"UTF-8", std::vector<BYTE>(document.begin(), document.end())},
        {"UTF-8 with mark", [&] {
             std::vector<BYTE> b = {0xEF, 0xBB, 0xBF};
             b.insert(b.end(), document.begin(), document.end());
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CXmlMessage message;
        ASSERT_EQ(message.Parse(c.bytes.data(), int(c.bytes.size())), 1);
        EXPECT_EQ(message.GetReceived(0)->GetName(), u"\u00e9");
    }
}

TEST(XmlMessage, RefusesWhatIsNotADocumentOfDesigns)
{
    // A document type is refused whatever it declares, even after a comment, in front of broken
    // markup or ahead of a sound design. Markup that merely breaks off is different: it keeps its
    // designs and their count. The CDATA case has only white space as data and fails, where an
    // empty element is just skipped.
    const char* cases[] = {
        "<root><file name='a'>QU*D</file></root>",
        "<root><file name='a'>QUJ</file></root>",
        "<!DOCTYPE root [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]>"
        "<root><file name='x'>&b;</file></root>",
        "<!DOCTYPE root SYSTEM 'file:///etc/passwd'><root/>",
        // The reader fails before it shows the declaration.
        "<!DOCTYPE>",
        "<!DOCTYPE root SYSTEM>",
        "<!DOCTYPE root [",
        "<!DOCTYPE root [<!ELEMENT>]><root/>",
        "<!DOCTYPE root><root><file name='a' sent='true'>QUJD</file></roo>",
        "<?xml version='1.0'?><!-- c --><!DOCTYPE root [<!ENTITY a 'x'>]><root><file name='a'>QUJD</file>",
        "<root><file name='a'><![CDATA[ \r\n ]]></file></root>",
    };
    for (const char* document : cases) {
        SCOPED_TRACE(document);
        CXmlMessage message;
        EXPECT_EQ(Parse(message, document), -1);
    }
    CXmlMessage message;
    // One real byte, so that the length alone makes the last two calls fail.
    const BYTE byte = '<';
    EXPECT_EQ(message.Parse(nullptr, 10), -1);
    EXPECT_EQ(message.Parse(&byte, 0), -1);
    EXPECT_EQ(message.Parse(&byte, -5), -1);
}

TEST(XmlMessage, ReadsADesignLargerThanTheParsersDefaultTextLimit)
{
    // 7.6 MB of design is more than 10,000,000 characters of base64.
    const auto design = Pattern(7'600'000);
    // 7,600,000 bytes make 2,533,334 groups, or 10,133,336 characters before line breaks.
    const std::string document = "<root><file name='big' sent='true'>" + EncodeBase64(design) + "</file></root>";
    CXmlMessage message;
    ASSERT_EQ(Parse(message, document), 1);
    const auto data = message.GetReceived(0)->GetData();
    EXPECT_TRUE(std::equal(data.begin(), data.end(), design.begin(), design.end()));
}

TEST(XmlMessage, KeepsTheDesignsBeforeAFailure)
{
    std::string document = "<root>";
    const std::string text = EncodeBase64(Pattern(3000));
    for (int i = 0; i < 8; ++i)
        document += "<file name='f" + std::to_string(i) + "' sent='true'>" + text + "</file>";
    // Both documents carry eight good designs first. In one the ninth has text that is not base64,
    // in the other the markup stops inside a tag.
    std::string badText = document + "<file name='bad'>@@@@</file></root>";
    std::string cutShort = document + "<file name='cut' sent=";

    for (const std::string* bytes : {&badText, &cutShort}) {
        CXmlMessage message;
        const int result = Parse(message, *bytes);
        EXPECT_EQ(message.GetReceivedCount(), 8);
        EXPECT_EQ(message.GetReceived(7)->GetName(), u"f7");
        // Bad design data gives -1 and a cut document gives the count of 8, yet the eight stay
        // readable in both, so -1 does not mean that there is nothing to read.
        EXPECT_EQ(result, bytes == &badText ? -1 : 8);
    }
}

TEST(XmlMessage, ParseForgetsThePreviousDocument)
{
    CXmlMessage message;
    ASSERT_EQ(Parse(message, "<root><error>e</error><file name='a'>QUJD</file></root>"), 1);
    // The second document has neither error nor file, so whatever is found afterwards would be
    // left over from the first.
    ASSERT_EQ(Parse(message, "<root/>"), 0);
    EXPECT_EQ(message.GetReceivedCount(), 0);
    EXPECT_TRUE(message.GetError().empty());
}

} // namespace
