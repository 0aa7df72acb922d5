/*
 * Checks the conversions between QString and single-byte text (fromAnsi, toAnsi, charFromAnsi) and
 * between QString and UTF-16 little endian (toUtf16Le, fromUtf16Le).
 */
#include "platform/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryByteSurvivesTheRoundTrip)
{
    QByteArray allBytes;
    // All 256 byte values in order, so every byte is converted once.
    for (int i = 0; i < 256; ++i)
        allBytes.append(static_cast<char>(i));

    const QString text = fromAnsi(allBytes);

    // One character per byte, with none merged or dropped.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), allBytes);
}

TEST(CodePage, EveryByteHasItsOwnCharacter)
{
    QString seen;
    for (int i = 0; i < 256; ++i) {
        // Each byte must give a character that no earlier byte gave; this is what lets every byte
        // come back unchanged.
        const QChar ch(charFromAnsi(static_cast<unsigned char>(i)));
        EXPECT_FALSE(seen.contains(ch)) << "byte " << i;
        seen += ch;
    }
}

TEST(CodePage, CyrillicMapsToWindows1251)
{
    struct Case {
        const char16_t* szText;
        QByteArray bytes;
    };
    // Each text must become exactly these bytes and come back from them unchanged. Plain ASCII, as
    // in the last case, passes through as it is.
    const Case cases[] = {
        {u"АБВ", QByteArray("\xC0\xC1\xC2")},
        {u"абвгдеёжз", QByteArray("\xE0\xE1\xE2\xE3\xE4\xE5\xB8\xE6\xE7")},
        {u"яЯЁ", QByteArray("\xFF\xDF\xA8")},
        {u"ВНИМАНИЕ :", QByteArray("\xC2\xCD\xC8\xCC\xC0\xCD\xC8\xC5 :")},
        {u"№ 5 «x» – €", QByteArray("\xB9 5 \xABx\xBB \x96 \x88")},
        {u"ЂЃЉЊЌЋЏђљњќћџЎўЈҐЄЇІіґєїјЅѕ",
         QByteArray("\x80\x81\x8A\x8C\x8D\x8E\x8F\x90\x9A\x9C\x9D\x9E\x9F\xA1\xA2\xA3\xA5\xAA\xAF\xB2\xB3\xB4\xBA\xBF\xBC\xBD\xBE")},
        {u"m/s2 0.5", QByteArray("m/s2 0.5")},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.szText);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toAnsi(text), c.bytes);
        EXPECT_EQ(fromAnsi(c.bytes), text);
    }
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // Greek alpha, a CJK character and a character beyond the BMP (one mark for the pair).
    const QString text = QString::fromUtf16(u"a\u03B1\u4E2D\U0001F600b");

    // The ASCII letters on both sides keep their own bytes.
    EXPECT_EQ(toAnsi(text), QByteArray("a???b"));
}

TEST(CodePage, Utf16LittleEndianIsWrittenUnitByUnit)
{
    const QString text = QString::fromUtf16(u"A\u0416\r\n");

    const QByteArray bytes = toUtf16Le(text);

    // Each UTF-16 unit becomes two bytes, low byte first; for example U+0416 becomes 0x16 and then
    // 0x04.
    EXPECT_EQ(bytes, QByteArray("A\0\x16\x04\r\0\n\0", 8));
    EXPECT_EQ(fromUtf16Le(bytes), text);
    // An odd trailing byte is dropped: three bytes give the one full unit 'A', and the lone 'B' is
    // ignored.
    EXPECT_EQ(fromUtf16Le(QByteArray("A\0B", 3)), QStringLiteral("A"));
}
