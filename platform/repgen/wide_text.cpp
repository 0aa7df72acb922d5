/*
 * Converts by hand. Decoding reads a sequence length from each lead byte, assembles the code point
 * from the continuation bytes and checks it. Encoding writes each code point as one to four bytes.
 * Neither direction fails: whatever cannot be carried becomes U+FFFD.
 */
#include "platform/repgen/wide_text.h"

namespace detail {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c)
{
    // Continuation bytes have the bit form 10xxxxxx.
    return (c & 0xC0) == 0x80;
}
} // namespace

std::wstring wideFromUtf8(const std::string& strUtf8)
{
    std::wstring result;
    result.reserve(strUtf8.size());
    const size_t nSize = strUtf8.size();
    size_t i = 0;
    while (i < nSize) {
        const auto c = static_cast<unsigned char>(strUtf8[i]);
        int nMore = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (c < 0x80) {
            code = c;
        } else if ((c & 0xE0) == 0xC0) {
            // Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
            nMore = 1, code = c & 0x1F, minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            nMore = 2, code = c & 0x0F, minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            nMore = 3, code = c & 0x07, minimum = 0x10000;
        } else {
            // A stray continuation byte, or a byte from 0xF8 up, becomes one U+FFFD on its own.
            result.push_back(static_cast<wchar_t>(kReplacement));
            ++i;
            continue;
        }
        size_t j = i + 1;
        // The loop stops early at a byte that is not a continuation. That byte is then read again
        // as the next lead, so an ASCII character after a cut sequence survives and the cut part
        // becomes a single U+FFFD.
        for (; j < nSize && j <= i + static_cast<size_t>(nMore) && isContinuation(static_cast<unsigned char>(strUtf8[j])); ++j)
            code = (code << 6) | (static_cast<unsigned char>(strUtf8[j]) & 0x3F);
        // An overlong form, a surrogate or a value past U+10FFFF is refused like a cut sequence.
        if (j != i + 1 + static_cast<size_t>(nMore) || code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = kReplacement;
        result.push_back(static_cast<wchar_t>(code));
        i = j;
    }
    return result;
}

std::string utf8FromWide(const std::wstring& str)
{
    std::string result;
    result.reserve(str.size());
    for (const wchar_t wc : str) {
        auto code = static_cast<char32_t>(wc);
        // A negative wchar_t converts to a value above 0x10FFFF, so it is replaced too.
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            code = kReplacement;
        if (code < 0x80) {
            result.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            // Example: 0xE9 gives 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
            result.push_back(static_cast<char>(0xC0 | (code >> 6)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (code >> 12)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (code >> 18)));
            result.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return result;
}

} // namespace detail
