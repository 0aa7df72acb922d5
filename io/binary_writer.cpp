/*
 * Implements CBinaryWriter by appending little-endian bytes to the target QByteArray, with floats
 * and doubles written as their bit patterns, so CBinaryReader reads back the same values on any
 * host. Strings carry an int32 length word ahead of their bytes.
 */
#include "io/binary_writer.h"

#include "platform/code_page.h"

#include <QtEndian>

#include <bit>
#include <cstring>

void CBinaryWriter::writeInt32(qint32 nValue)
{
    char bytes[4];
    qToLittleEndian(nValue, bytes);
    bytesOut.append(bytes, 4);
}

void CBinaryWriter::writeUInt32(quint32 uValue)
{
    char bytes[4];
    qToLittleEndian(uValue, bytes);
    bytesOut.append(bytes, 4);
}

void CBinaryWriter::writeInt64(qint64 nValue)
{
    char bytes[8];
    qToLittleEndian(nValue, bytes);
    bytesOut.append(bytes, 8);
}

void CBinaryWriter::writeByte(quint8 uValue)
{
    bytesOut.append(static_cast<char>(uValue));
}

void CBinaryWriter::writeSignedByte(qint8 nValue)
{
    bytesOut.append(static_cast<char>(nValue));
}

void CBinaryWriter::writeFloat(float fValue)
{
    writeUInt32(std::bit_cast<quint32>(fValue));
}

void CBinaryWriter::writeDouble(double dValue)
{
    char bytes[8];
    qToLittleEndian(std::bit_cast<quint64>(dValue), bytes);
    bytesOut.append(bytes, 8);
}

void CBinaryWriter::writeFloats(const float* pValues, qsizetype nCount)
{
    if (nCount <= 0)
        return;
    const qsizetype nStart = bytesOut.size();
    // One resize covers the whole block, then the floats are copied or byte-swapped into place. A
    // count of 0 or below writes nothing at all.
    bytesOut.resize(nStart + nCount * 4);
    char* pOut = bytesOut.data() + nStart;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(pOut, pValues, static_cast<std::size_t>(nCount) * 4);
    } else {
        for (qsizetype i = 0; i < nCount; ++i)
            qToLittleEndian(std::bit_cast<quint32>(pValues[i]), pOut + 4 * i);
    }
}

void CBinaryWriter::writeBytes(QByteArrayView bytes)
{
    bytesOut.append(bytes.data(), bytes.size());
}

void CBinaryWriter::writeAnsiString(QStringView text)
{
    const QByteArray ansi = toAnsi(text);
    // The length word is the size of the encoded bytes, not of the QString, which is what
    // readAnsiString takes.
    writeInt32(static_cast<qint32>(ansi.size()));
    bytesOut.append(ansi);
}

void CBinaryWriter::writeUtf16String(QStringView text)
{
    // The length counts UTF-16 code units, half the number of bytes that follow.
    writeInt32(static_cast<qint32>(text.size()));
    bytesOut.append(toUtf16Le(text));
}
