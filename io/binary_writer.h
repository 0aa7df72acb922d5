#pragma once
// Writes the binary forms of the project files and their blocks into memory, as CBinaryReader
// reads them: little-endian int32, float32, double and bytes, ANSI strings (Windows-1251) and
// UTF-16LE strings, never wchar_t. Writing into memory cannot fail part-way; the file that
// finally takes the bytes is written in one step and checked there.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>

class CBinaryWriter {
public:
    // Appends to target, which must outlive the writer.
    explicit CBinaryWriter(QByteArray& target) : bytesOut(target) {}

    qsizetype size() const { return bytesOut.size(); }
    QByteArray& bytes() { return bytesOut; }

    void writeInt32(qint32 nValue);
    void writeUInt32(quint32 uValue);
    void writeInt64(qint64 nValue);
    void writeByte(quint8 uValue);
    void writeSignedByte(qint8 nValue);
    void writeFloat(float fValue);
    void writeDouble(double dValue);
    // nCount float32 values in one block.
    void writeFloats(const float* pValues, qsizetype nCount);
    void writeBytes(QByteArrayView bytes);

    // int32 byte count L of the text's Windows-1251 form, then those L bytes. A character the
    // code page lacks becomes "?", so L is the number of characters (a surrogate pair is one).
    void writeAnsiString(QStringView text);
    // int32 count N of UTF-16 code units, then the 2N bytes of the units, little-endian.
    void writeUtf16String(QStringView text);

private:
    QByteArray& bytesOut;
};
