/*
 * Tests the binary writer against hand-built little-endian bytes, then the reader against the
 * writer and against broken input. The round-trip test reads back each primitive and both string
 * forms in write order and expects the reader to end exactly at the last byte. The failure tests
 * hold the reader to these rules: a refused field leaves the position and the target unchanged,
 * the error stays set so later reads fail, and count and length prefixes are checked against a cap
 * and the remaining bytes before any item is consumed.
 */
#include "io/binary_reader.h"
#include "io/binary_writer.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <vector>

namespace {

// Each int is cast to char, so 0xFF and 255 both become the byte FF and only the low eight bits of
// a value are kept.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int nValue : values)
        bytes.append(static_cast<char>(nValue));
    return bytes;
}

// Both string forms start with an int32 count: the ANSI form counts bytes of the Windows-1251
// text, the UTF-16 form counts code units, so "Жa" gives 2 in each but 2 and 4 payload bytes.
TEST(BinaryWriter, WritesLittleEndianPrimitivesAndBothStringForms)
{
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    writer.writeInt32(-2);
    writer.writeFloat(1.0f);
    writer.writeDouble(-2.0);
    writer.writeSignedByte(-1);
    writer.writeAnsiString(QStringLiteral("Жa"));
    writer.writeUtf16String(QStringLiteral("Жa"));

    const QByteArray expected = bytesOf({
        0xFE, 0xFF, 0xFF, 0xFF,                         // -2
        0x00, 0x00, 0x80, 0x3F,                         // 1.0f
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, // -2.0
        0xFF,                                           // signed byte -1
        0x02, 0x00, 0x00, 0x00, 0xC6, 0x61,             // Windows-1251 "Жa"
        0x02, 0x00, 0x00, 0x00, 0x16, 0x04, 0x61, 0x00, // UTF-16LE "Жa"
    });
    // Hex text with spaces makes a mismatch show which byte differs.
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
}

TEST(BinaryWriter, AnsiLengthCountsBytesOfTheConvertedText)
{
    // A character outside the code page (and a surrogate pair) becomes one "?".
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    // The QString holds four code units (a, one CJK character, two surrogates), but the converted
    // text has three bytes, so the prefix must be 3, not 4.
    writer.writeAnsiString(QString::fromUtf8("a\u4e2d\U0001F600"));
    EXPECT_EQ(bytes.toHex(' '), bytesOf({0x03, 0x00, 0x00, 0x00, 'a', '?', '?'}).toHex(' '));
}

TEST(BinaryReader, ReadsBackEveryPrimitiveTheWriterWrote)
{
    // The extremes of the float range and a tiny value check that the block read returns every
    // value exactly, not just approximately.
    const std::vector<float> floats = {0.0f, -1.5f, FLT_MAX, -FLT_MAX, FLT_MIN, 3.25e-20f};
    QByteArray bytes;
    CBinaryWriter writer(bytes);
    writer.writeInt32(std::numeric_limits<qint32>::min());
    writer.writeUInt32(0xDEADBEEFu);
    writer.writeInt64(-1234567890123LL);
    writer.writeByte(255);
    writer.writeSignedByte(-7);
    writer.writeFloat(-0.1f);
    writer.writeDouble(0.1);
    writer.writeFloats(floats.data(), static_cast<qsizetype>(floats.size()));
    writer.writeAnsiString(QStringLiteral("Страница №1"));
    writer.writeUtf16String(QStringLiteral("Описание\r\nстрока"));
    writer.writeUtf16String(QString());

    CBinaryReader reader(bytes);
    qint32 nInt = 0;
    quint32 uInt = 0;
    qint64 nLong = 0;
    quint8 uByte = 0;
    qint8 nByte = 0;
    float fValue = 0;
    double dValue = 0;
    std::vector<float> readFloats(floats.size());
    // strEmpty starts as "x" so the test proves that reading an empty UTF-16 string clears the
    // target instead of leaving the old text.
    QString strAnsi, strWide, strEmpty = QStringLiteral("x");
    ASSERT_TRUE(reader.readInt32(nInt));
    ASSERT_TRUE(reader.readUInt32(uInt));
    ASSERT_TRUE(reader.readInt64(nLong));
    ASSERT_TRUE(reader.readByte(uByte));
    ASSERT_TRUE(reader.readSignedByte(nByte));
    ASSERT_TRUE(reader.readFloat(fValue));
    ASSERT_TRUE(reader.readDouble(dValue));
    ASSERT_TRUE(reader.readFloats(readFloats.data(), static_cast<qsizetype>(readFloats.size())));
    // A cap of 100 is well above every string here, so only the round trip is under test.
    ASSERT_TRUE(reader.readAnsiString(strAnsi, 100));
    ASSERT_TRUE(reader.readUtf16String(strWide, 100));
    ASSERT_TRUE(reader.readUtf16String(strEmpty, 100));

    EXPECT_EQ(nInt, std::numeric_limits<qint32>::min());
    EXPECT_EQ(uInt, 0xDEADBEEFu);
    EXPECT_EQ(nLong, -1234567890123LL);
    EXPECT_EQ(uByte, 255);
    EXPECT_EQ(nByte, -7);
    EXPECT_EQ(fValue, -0.1f);
    EXPECT_EQ(dValue, 0.1);
    EXPECT_EQ(readFloats, floats);
    EXPECT_EQ(strAnsi, QStringLiteral("Страница №1"));
    EXPECT_EQ(strWide, QStringLiteral("Описание\r\nстрока"));
    EXPECT_TRUE(strEmpty.isEmpty());
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.failed());
}

TEST(BinaryReader, AShortReadFailsInPlaceAndEveryLaterReadFailsToo)
{
    // One whole int32 (value 1) and two spare bytes, so the second int32 read is two bytes short.
    const QByteArray bytes = bytesOf({1, 0, 0, 0, 9, 9});
    CBinaryReader reader(bytes);
    qint32 nValue = 0;
    ASSERT_TRUE(reader.readInt32(nValue));
    EXPECT_FALSE(reader.readInt32(nValue));
    EXPECT_EQ(reader.error(), BinaryReadError::Truncated);
    // Position 4 shows the failed read consumed neither of the two leftover bytes.
    EXPECT_EQ(reader.position(), 4);
    EXPECT_EQ(nValue, 1);

    quint8 uByte = 0;
    // A byte is still there, yet the read fails because the earlier error is kept.
    EXPECT_FALSE(reader.readByte(uByte)) << "the first failure sticks";
    EXPECT_FALSE(reader.canRead(1));
}

// readCount is called with a cap of 10 items of 4 bytes each; for "items past the end" the count 3
// needs 12 bytes but only 8 follow, so the result is Truncated, while counts that are negative or
// above 10 give BadValue.
TEST(BinaryReader, LengthsAndCountsAreCheckedBeforeAnythingIsRead)
{
    struct Case {
        const char* szName;
        QByteArray bytes;
        BinaryReadError expected; // None: the read succeeds
    };
    const Case cases[] = {
        {"count within cap and bytes", bytesOf({2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), BinaryReadError::None},
        {"negative count", bytesOf({0xFF, 0xFF, 0xFF, 0xFF}), BinaryReadError::BadValue},
        {"count above cap", bytesOf({11, 0, 0, 0}), BinaryReadError::BadValue},
        {"items past the end", bytesOf({3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), BinaryReadError::Truncated},
        {"huge count", bytesOf({0xFF, 0xFF, 0xFF, 0x7F}), BinaryReadError::BadValue},
        {"no count at all", bytesOf({2, 0}), BinaryReadError::Truncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CBinaryReader reader(c.bytes);
        // -5 matches no count in the table, so finding -5 after a failure shows the target was not
        // written.
        qint32 nCount = -5;
        const bool bRead = reader.readCount(nCount, 10, 4);
        EXPECT_EQ(bRead, c.expected == BinaryReadError::None);
        EXPECT_EQ(reader.error(), c.expected);
        if (!bRead) {
            EXPECT_EQ(nCount, -5) << "the target keeps its value";
            EXPECT_EQ(reader.position(), 0) << "the reader stays before the refused field";
        }
    }
}

// With a cap of 8 the ANSI limit is in bytes and the UTF-16 limit in code units ("at cap" reads 8
// units from 16 bytes); a negative UTF-16 count reads as an empty string, while a negative ANSI
// length is refused.
TEST(BinaryReader, StringLengthsAreRefusedWhenNegativeAboveTheCapOrPastTheEnd)
{
    struct Case {
        const char* szName;
        QByteArray bytes;
        bool bUtf16;
        bool bRead;
        QString strExpected;
    };
    const Case cases[] = {
        {"ANSI negative", bytesOf({0xFE, 0xFF, 0xFF, 0xFF}), false, false, {}},
        {"ANSI above cap", bytesOf({9, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'}), false, false, {}},
        {"ANSI past end", bytesOf({4, 0, 0, 0, 'a', 'b'}), false, false, {}},
        {"ANSI empty", bytesOf({0, 0, 0, 0}), false, true, {}},
        {"UTF-16 zero count", bytesOf({0, 0, 0, 0}), true, true, {}},
        {"UTF-16 negative count means empty", bytesOf({0xFF, 0xFF, 0xFF, 0xFF}), true, true, {}},
        {"UTF-16 above cap", bytesOf({9, 0, 0, 0}), true, false, {}},
        {"UTF-16 past end", bytesOf({2, 0, 0, 0, 'a', 0}), true, false, {}},
        {"UTF-16 at cap", bytesOf({8, 0, 0, 0, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 'e', 0, 'f', 0, 'g', 0, 'h', 0}),
         true, true, QStringLiteral("abcdefgh")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CBinaryReader reader(c.bytes);
        QString strText;
        const bool bRead = c.bUtf16 ? reader.readUtf16String(strText, 8) : reader.readAnsiString(strText, 8);
        EXPECT_EQ(bRead, c.bRead);
        EXPECT_EQ(strText, c.strExpected);
    }
}

// The -1 length yields an empty string and consumes only its four count bytes, so the second
// string's count 1 and byte 0xC6 (Ж in Windows-1251) are read next.
TEST(BinaryReader, OptionalAnsiStringOfNoLengthIsEmptyAndConsumesOnlyItsCount)
{
    const QByteArray bytes = bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0xC6});
    CBinaryReader reader(bytes);
    QString strFirst = QStringLiteral("x"), strSecond;
    ASSERT_TRUE(reader.readOptionalAnsiString(strFirst, 10));
    ASSERT_TRUE(reader.readOptionalAnsiString(strSecond, 10));
    EXPECT_TRUE(strFirst.isEmpty());
    EXPECT_EQ(strSecond, QStringLiteral("Ж"));
}

// Ten bytes hold two and a half floats; a request for 3 (12 bytes) is refused whole, without
// reading the first two.
TEST(BinaryReader, FloatBlockLongerThanTheBytesIsRefused)
{
    const QByteArray bytes(10, '\0');
    CBinaryReader reader(bytes);
    float values[3] = {};
    EXPECT_FALSE(reader.readFloats(values, 3));
    EXPECT_EQ(reader.error(), BinaryReadError::Truncated);
    EXPECT_EQ(reader.position(), 0);
}

} // namespace
