#pragma once
// Reads the binary forms of the project files (.trp, backups) and of the blocks inside them
// from bytes held in memory: little-endian int32, float32, double and bytes, ANSI strings
// (Windows-1251) and UTF-16LE strings, never wchar_t.
//
// Nothing is read past the end of the bytes: every read checks the bytes that remain first,
// and every length or count read from the file is checked against a cap the caller gives and
// against the bytes that remain before anything is allocated. The first failure sticks: the
// reader stays at the position of the failed read, every later read fails too, and error()
// tells what went wrong, so a block reader may run a series of reads and test once.
//
// The reader does not own the bytes; they must outlive it.
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

enum class BinaryReadError {
    None,
    // The bytes ended before the value (or the items a count announced) did.
    Truncated,
    // A length or count below 0 or above its cap, or a value the caller refused (fail()).
    BadValue,
};

class CBinaryReader {
public:
    explicit CBinaryReader(QByteArrayView data) : data(data) {}

    qsizetype position() const { return nPosition; }
    qsizetype size() const { return data.size(); }
    qsizetype remaining() const { return data.size() - nPosition; }
    bool atEnd() const { return nPosition >= data.size(); }
    // True when nBytes more bytes can be read (and no read has failed).
    bool canRead(qsizetype nBytes) const { return !failed() && nBytes >= 0 && nBytes <= remaining(); }
    // The bytes from the current position to the end.
    QByteArrayView remainingBytes() const { return data.sliced(nPosition); }

    bool failed() const { return errorKind != BinaryReadError::None; }
    BinaryReadError error() const { return errorKind; }
    // Marks the reader failed, for a value a block reader cannot accept; the first error stays.
    void fail(BinaryReadError kind = BinaryReadError::BadValue);

    [[nodiscard]] bool readInt32(qint32& nValue);
    [[nodiscard]] bool readUInt32(quint32& uValue);
    [[nodiscard]] bool readInt64(qint64& nValue);
    [[nodiscard]] bool readByte(quint8& uValue);
    [[nodiscard]] bool readSignedByte(qint8& nValue);
    [[nodiscard]] bool readFloat(float& fValue);
    [[nodiscard]] bool readDouble(double& dValue);
    // nCount float32 values into pOut in one block.
    [[nodiscard]] bool readFloats(float* pOut, qsizetype nCount);
    // A view of the next nBytes bytes (valid while the reader's bytes are).
    [[nodiscard]] bool readBytes(qsizetype nBytes, QByteArrayView& bytes);
    [[nodiscard]] bool skip(qsizetype nBytes);

    // An int32 count of items that follow, each at least nMinItemBytes long: refused when it is
    // negative or above nMax (BadValue) or when that many items cannot fit in the bytes that
    // remain (Truncated). nMinItemBytes of 0 checks the cap only.
    [[nodiscard]] bool readCount(qint32& nCount, qint32 nMax, qsizetype nMinItemBytes);

    // ANSI string: int32 byte count L, then L bytes of Windows-1251 text. A negative L or one
    // above nMaxBytes is refused.
    [[nodiscard]] bool readAnsiString(QString& strText, qint32 nMaxBytes);
    // The same, except that a count of 0 or below is an empty text followed by nothing (the
    // form of some optional paths).
    [[nodiscard]] bool readOptionalAnsiString(QString& strText, qint32 nMaxBytes);
    // UTF-16 string: int32 count N of UTF-16LE code units, then 2N bytes; a count of 0 or
    // below is an empty text followed by nothing. A count above nMaxUnits is refused.
    [[nodiscard]] bool readUtf16String(QString& strText, qint32 nMaxUnits);

private:
    // Takes the next nBytes bytes, or fails with Truncated.
    const char* take(qsizetype nBytes);

    QByteArrayView data;
    qsizetype nPosition = 0;
    BinaryReadError errorKind = BinaryReadError::None;
};
