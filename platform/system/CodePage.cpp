/*
 * Converts text between code pages and UTF-16 with iconv. Both directions cut the input at the
 * characters that iconv would refuse but which keep their value, convert the runs between them and
 * copy those characters over directly. Converter::convert does the work for a run, and its callers
 * decide how bad input is skipped and replaced: lossy mode puts in a substitute, the other mode
 * gives up with nullopt. The ansi functions apply the process-wide code page in lossy mode.
 */
#include "system/CodePage.h"

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <string>

namespace platform {

namespace {

// Relaxed access is enough, as the number stands alone and no other data is published with it.
std::atomic<unsigned> g_ansiCodePage{CODE_PAGE_WESTERN};

// Naming the byte order keeps iconv from writing a byte order mark or looking for one.
constexpr const char* UTF16_NATIVE = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
constexpr char16_t REPLACEMENT = 0xFFFD;
constexpr std::size_t NO_CONVERSION = std::size_t(-1);

std::string iconvName(unsigned codePage)
{
    if (codePage == CODE_PAGE_UTF8)
        return "UTF-8";
    return "CP" + std::to_string(codePage);
}

// Windows-1252 leaves five bytes unassigned and maps them to the C1 controls of the same value;
// glibc refuses them, so they are passed through around iconv.
bool passesThrough(unsigned codePage, char32_t c)
{
    // One test serves both directions, because byte and UTF-16 unit have the same value here.
    return codePage == CODE_PAGE_WESTERN && (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D);
}

// iconv descriptors keep conversion state and are not thread-safe: one per call.
class Converter {
public:
    Converter(const char* to, const std::string& from) : m_cd(::iconv_open(to, from.c_str())) {}
    Converter(const std::string& to, const char* from) : m_cd(::iconv_open(to.c_str(), from)) {}
    ~Converter()
    {
        if (valid())
            ::iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Converts one run of input and appends the output to out. At an undefined input sequence
    // `skip` says how many input bytes to drop (0 fails) and `replace` appends what stands in.
    template <typename Out, typename Skip, typename Replace>
    bool convert(std::string_view in, Out& out, Skip skip, Replace replace)
    {
        // iconv takes a non-const pointer but does not write to the input.
        char* inPtr = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        bool flushed = false;
        while (!flushed) {
            char buffer[512];
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            // With the input used up, one more call without input writes out whatever state the
            // conversion still holds. An empty run goes straight to this step.
            const bool flushing = inLeft == 0;
            const std::size_t r = flushing ? ::iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft)
                                           : ::iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            // Saved at once, because the append below may allocate and change errno.
            const int error = errno;
            const auto* produced = reinterpret_cast<const typename Out::value_type*>(buffer);
            // Appended before the result is examined: iconv may have converted a good part before
            // it stopped, and the buffer is reused in the next round.
            out.append(produced, (sizeof buffer - outLeft) / sizeof(typename Out::value_type));
            if (r != NO_CONVERSION) {
                flushed = flushing;
                continue;
            }
            // Only the buffer was full. It has been emptied, and inPtr already stands after what
            // was converted.
            if (error == E2BIG)
                continue;
            // EILSEQ is a sequence that cannot be converted, EINVAL one cut off at the end of the
            // input. Both can be skipped; other errors, or one while flushing, cannot.
            if ((error != EILSEQ && error != EINVAL) || flushing)
                return false;
            const std::size_t dropped = skip(std::string_view(inPtr, inLeft));
            if (dropped == 0)
                return false;
            replace(out);
            inPtr += dropped;
            inLeft -= dropped;
        }
        return true;
    }

private:
    iconv_t m_cd;
};

std::string_view asBytes(std::u16string_view text)
{
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

} // namespace

std::optional<std::u16string> toUtf16(unsigned codePage, std::string_view bytes, Conversion mode)
{
    Converter converter(UTF16_NATIVE, iconvName(codePage));
    if (!converter.valid())
        return std::nullopt;
    const bool lossy = mode == Conversion::Lossy;
    // Drops a single byte and tries again from the next, so one broken sequence can give several
    // replacements: a UTF-8 text ending in E2 82 yields two.
    const auto skip = [lossy](std::string_view) -> std::size_t { return lossy ? 1 : 0; };
    const auto replace = [](std::u16string& out) { out.push_back(REPLACEMENT); };

    std::u16string out;
    out.reserve(bytes.size());
    std::size_t start = 0;
    // Runs one step past the last byte so that the final run is converted too. In Windows-1252 the
    // bytes 'a', 0x81, 'b' give the run "a", then U+0081 copied, then the run "b".
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        const bool atEnd = i == bytes.size();
        const auto byte = atEnd ? 0 : static_cast<unsigned char>(bytes[i]);
        if (!atEnd && !passesThrough(codePage, byte))
            continue;
        if (!converter.convert(bytes.substr(start, i - start), out, skip, replace))
            return std::nullopt;
        if (!atEnd)
            out.push_back(byte);
        start = i + 1;
    }
    return out;
}

std::optional<std::string> fromUtf16(unsigned codePage, std::u16string_view text, Conversion mode)
{
    Converter converter(iconvName(codePage), UTF16_NATIVE);
    if (!converter.valid())
        return std::nullopt;
    const bool lossy = mode == Conversion::Lossy;
    // A surrogate pair is one character: drop both halves for one '?'.
    const auto skip = [lossy](std::string_view rest) -> std::size_t {
        // A zero makes convert fail, which is how strict mode reports a character the code page
        // lacks.
        if (!lossy || rest.size() < sizeof(char16_t))
            return 0;
        // second stays 0 when no unit follows, so a high surrogate at the end counts as a lone one
        // and drops 2 bytes, not 4.
        char16_t first = 0, second = 0;
        // Copied because the rest is a view of chars, which promises no alignment for char16_t.
        std::memcpy(&first, rest.data(), sizeof first);
        if (rest.size() >= 2 * sizeof(char16_t))
            std::memcpy(&second, rest.data() + sizeof first, sizeof second);
        const bool pair = first >= 0xD800 && first <= 0xDBFF && second >= 0xDC00 && second <= 0xDFFF;
        return pair ? 2 * sizeof(char16_t) : sizeof(char16_t);
    };
    const auto replace = [](std::string& out) { out.push_back('?'); };

    std::string out;
    // Only a first guess, since UTF-8 can need up to three bytes for a unit; the string grows as
    // needed.
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && !passesThrough(codePage, text[i]))
            continue;
        if (!converter.convert(asBytes(text.substr(start, i - start)), out, skip, replace))
            return std::nullopt;
        if (!atEnd)
            out.push_back(static_cast<char>(text[i]));
        start = i + 1;
    }
    return out;
}

unsigned ansiCodePage()
{
    return g_ansiCodePage.load(std::memory_order_relaxed);
}

void setAnsiCodePage(unsigned codePage)
{
    g_ansiCodePage.store(codePage, std::memory_order_relaxed);
}

std::u16string ansiToUtf16(std::string_view bytes)
{
    // Bad bytes cannot make this fail, but a code page that iconv does not know gives an empty
    // string, which looks the same as empty input.
    return toUtf16(ansiCodePage(), bytes, Conversion::Lossy).value_or(std::u16string());
}

std::string utf16ToAnsi(std::u16string_view text)
{
    return fromUtf16(ansiCodePage(), text, Conversion::Lossy).value_or(std::string());
}

} // namespace platform
