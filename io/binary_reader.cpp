/*
 * Implements CBinaryReader's reads over a borrowed byte view: every typed read goes through
 * take(), which checks the bytes that remain, advances nPosition and returns a pointer into the
 * data, or nullptr once any read has failed. Values are decoded little-endian whatever the host's
 * byte order, and floats and doubles are taken from their bit patterns. Count and string reads
 * test the announced length against the caller's cap and the bytes left before taking anything.
 * When they refuse a length they step back over its word, so a failed reader rests where the bad
 * field begins.
 */
#include "io/binary_reader.h"

#include "platform/code_page.h"

#include <QtEndian>

#include <bit>
#include <cstring>

// Only the first error is kept. A kind of None is turned into BadValue, so calling fail always
// leaves the reader failed.
void CBinaryReader::fail(BinaryReadError kind)
{
    if (errorKind == BinaryReadError::None)
        errorKind = kind == BinaryReadError::None ? BinaryReadError::BadValue : kind;
}

const char* CBinaryReader::take(qsizetype nBytes)
{
    // Once the reader has failed, every read stops here without moving, which is what makes the
    // first error stick.
    if (failed())
        return nullptr;
    // A negative size counts as truncation too, so skip(-1) cannot move the position backwards.
    if (nBytes < 0 || nBytes > remaining()) {
        fail(BinaryReadError::Truncated);
        return nullptr;
    }
    const char* pBytes = data.data() + nPosition;
    nPosition += nBytes;
    return pBytes;
}

bool CBinaryReader::readInt32(qint32& nValue)
{
    const char* pBytes = take(4);
    if (pBytes == nullptr)
        return false;
    nValue = qFromLittleEndian<qint32>(pBytes);
    return true;
}

bool CBinaryReader::readUInt32(quint32& uValue)
{
    const char* pBytes = take(4);
    if (pBytes == nullptr)
        return false;
    uValue = qFromLittleEndian<quint32>(pBytes);
    return true;
}

bool CBinaryReader::readInt64(qint64& nValue)
{
    const char* pBytes = take(8);
    if (pBytes == nullptr)
        return false;
    nValue = qFromLittleEndian<qint64>(pBytes);
    return true;
}

bool CBinaryReader::readByte(quint8& uValue)
{
    const char* pBytes = take(1);
    if (pBytes == nullptr)
        return false;
    uValue = static_cast<quint8>(*pBytes);
    return true;
}

bool CBinaryReader::readSignedByte(qint8& nValue)
{
    const char* pBytes = take(1);
    if (pBytes == nullptr)
        return false;
    nValue = static_cast<qint8>(*pBytes);
    return true;
}

bool CBinaryReader::readFloat(float& fValue)
{
    const char* pBytes = take(4);
    if (pBytes == nullptr)
        return false;
    // bit_cast reinterprets the 32-bit pattern as a float, so a NaN or infinity in the file comes
    // through as such, and the caller decides whether to accept it.
    fValue = std::bit_cast<float>(qFromLittleEndian<quint32>(pBytes));
    return true;
}

bool CBinaryReader::readDouble(double& dValue)
{
    const char* pBytes = take(8);
    if (pBytes == nullptr)
        return false;
    dValue = std::bit_cast<double>(qFromLittleEndian<quint64>(pBytes));
    return true;
}

bool CBinaryReader::readFloats(float* pOut, qsizetype nCount)
{
    // Dividing remaining() instead of multiplying nCount keeps the test free of overflow: with 10
    // bytes left, 3 floats gives 10 / 4 = 2 < 3 and fails Truncated before pOut is touched.
    if (nCount < 0 || nCount > remaining() / 4) {
        fail(nCount < 0 ? BinaryReadError::BadValue : BinaryReadError::Truncated);
        return false;
    }
    const char* pBytes = take(nCount * 4);
    if (pBytes == nullptr)
        return false;
    // On a little-endian host the file layout already matches memory, so one memcpy suffices; pOut
    // must hold nCount floats.
    if constexpr (std::endian::native == std::endian::little) {
        if (nCount > 0)
            std::memcpy(pOut, pBytes, static_cast<std::size_t>(nCount) * 4);
    } else {
        for (qsizetype i = 0; i < nCount; ++i)
            pOut[i] = std::bit_cast<float>(qFromLittleEndian<quint32>(pBytes + 4 * i));
    }
    return true;
}

bool CBinaryReader::readBytes(qsizetype nBytes, QByteArrayView& bytes)
{
    const char* pBytes = take(nBytes);
    if (pBytes == nullptr)
        return false;
    bytes = QByteArrayView(pBytes, nBytes);
    return true;
}

bool CBinaryReader::skip(qsizetype nBytes)
{
    return take(nBytes) != nullptr;
}

bool CBinaryReader::readCount(qint32& nCount, qint32 nMax, qsizetype nMinItemBytes)
{
    qint32 nRead = 0;
    if (!readInt32(nRead))
        return false;
    if (nRead < 0 || nRead > nMax) {
        // Stepping back over the count word leaves the reader at the start of the refused field.
        nPosition -= 4;
        fail(BinaryReadError::BadValue);
        return false;
    }
    // With nMinItemBytes 8 and 20 bytes left after the count, at most 2 items fit, so a count of 3
    // fails Truncated.
    if (nMinItemBytes > 0 && nRead > remaining() / nMinItemBytes) {
        nPosition -= 4;
        fail(BinaryReadError::Truncated);
        return false;
    }
    nCount = nRead;
    return true;
}

bool CBinaryReader::readAnsiString(QString& strText, qint32 nMaxBytes)
{
    qint32 nLength = 0;
    if (!readCount(nLength, nMaxBytes, 1))
        return false;
    QByteArrayView bytes;
    if (!readBytes(nLength, bytes))
        return false;
    strText = fromAnsi(bytes);
    return true;
}

bool CBinaryReader::readOptionalAnsiString(QString& strText, qint32 nMaxBytes)
{
    qint32 nLength = 0;
    if (!readInt32(nLength))
        return false;
    // A length of 0 or below consumes only the four length bytes. A positive one is rewound and
    // read again by readAnsiString, so that its cap and remaining-bytes checks apply.
    if (nLength <= 0) {
        strText.clear();
        return true;
    }
    nPosition -= 4;
    return readAnsiString(strText, nMaxBytes);
}

bool CBinaryReader::readUtf16String(QString& strText, qint32 nMaxUnits)
{
    qint32 nUnits = 0;
    if (!readInt32(nUnits))
        return false;
    if (nUnits <= 0) {
        strText.clear();
        return true;
    }
    // The cap is tested only for positive counts, since a count of 0 or below has already given an
    // empty text.
    if (nUnits > nMaxUnits) {
        nPosition -= 4;
        fail(BinaryReadError::BadValue);
        return false;
    }
    if (nUnits > remaining() / 2) {
        nPosition -= 4;
        fail(BinaryReadError::Truncated);
        return false;
    }
    QByteArrayView bytes;
    // The byte count is formed in qsizetype, and the tests above ensure that 2 * nUnits bytes
    // remain.
    if (!readBytes(qsizetype(nUnits) * 2, bytes))
        return false;
    strText = fromUtf16Le(bytes);
    return true;
}
