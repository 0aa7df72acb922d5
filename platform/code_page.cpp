/*
 * Converts between text and Windows-1251 bytes, one character per byte, and between text and
 * little-endian UTF-16, two bytes per code unit. Bytes become characters by direct arithmetic or a
 * table lookup. The reverse direction searches the same range and table, so the two directions
 * stay each other's inverse on the code page.
 */
#include "platform/code_page.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char16_t kFirstCyrillic = 0x0410;
constexpr unsigned char kFirstCyrillicByte = 0xC0;

} // namespace

char16_t charFromAnsi(unsigned char uByte)
{
    // ASCII passes unchanged in both directions.
    if (uByte < 0x80)
        return uByte;
    // Arithmetic range: byte 0xC5 gives 0x0410 + 5 = 0x0415.
    if (uByte >= kFirstCyrillicByte)
        return static_cast<char16_t>(kFirstCyrillic + (uByte - kFirstCyrillicByte));
    return kUpperHalf[uByte - 0x80];
}

unsigned char ansiFromChar(char16_t ch)
{
    if (ch < 0x80)
        return static_cast<unsigned char>(ch);
    // The reverse of that range, covering the 64 characters from 0x0410 to 0x044F.
    if (ch >= kFirstCyrillic && ch < kFirstCyrillic + 64)
        return static_cast<unsigned char>(kFirstCyrillicByte + (ch - kFirstCyrillic));
    // A linear search over the 64 table entries; the first match at index i gives the byte 0x80 +
    // i.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == ch)
            return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

QString fromAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* pOut = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        pOut[i] = QChar(charFromAnsi(static_cast<unsigned char>(bytes[i])));
    return text;
}

QByteArray toAnsi(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // The low half of a pair is skipped. The high surrogate is then looked up, matches no
        // table entry and yields a single '?'.
        if (QChar::isHighSurrogate(ch) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        bytes.append(static_cast<char>(ansiFromChar(ch)));
    }
    return bytes;
}

QByteArray toUtf16Le(QStringView text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // Low byte first: 0x041A is written as 0x1A, 0x04.
        bytes[2 * i] = static_cast<char>(ch & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(ch >> 8);
    }
    return bytes;
}

QString fromUtf16Le(QByteArrayView bytes)
{
    // Integer division drops an odd last byte.
    const qsizetype nUnits = bytes.size() / 2;
    QString text(nUnits, Qt::Uninitialized);
    QChar* pOut = text.data();
    for (qsizetype i = 0; i < nUnits; ++i) {
        const auto uLow = static_cast<unsigned char>(bytes[2 * i]);
        const auto uHigh = static_cast<unsigned char>(bytes[2 * i + 1]);
        pOut[i] = QChar(static_cast<char16_t>(uLow | (uHigh << 8)));
    }
    return text;
}
