#pragma once
// The program's 8-bit text is Windows-1251 whatever the interface language: text files of
// spectra, clipboard text, the generator library's messages and the console's printf-style
// messages were all written on systems with that ANSI code page. Wide text in files is UTF-16
// little-endian, written code unit by code unit (wchar_t is 4 bytes here).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Windows-1251 bytes to text. Every one of the 256 bytes has a character; the byte 0x98,
// which the code page leaves unassigned, becomes U+0098 as on Windows, so that any byte
// string survives fromAnsi followed by toAnsi.
QString fromAnsi(QByteArrayView bytes);

// Text to Windows-1251 bytes. A character the code page does not hold becomes '?' (one per
// character; a surrogate pair counts as one character).
QByteArray toAnsi(QStringView text);

// One byte to its character and back; ansiFromChar returns '?' for a character outside the
// code page.
char16_t charFromAnsi(unsigned char uByte);
unsigned char ansiFromChar(char16_t ch);

// UTF-16 little-endian code units without byte-order mark or terminating zero.
QByteArray toUtf16Le(QStringView text);
// Reads UTF-16 little-endian code units; an odd last byte is ignored.
QString fromUtf16Le(QByteArrayView bytes);
