#pragma once
// The name of a curve as every export uses it for file names and for the spectrum names of VM
// files.
#include <QString>

class CRecord;

// The name of curve nIndex with each of backslash, slash, colon, asterisk, question mark,
// double quote, less-than, greater-than and vertical bar replaced by "_"; an empty text for an
// index outside the record's curve names. A name that would still be no usable file name (an
// empty name, "." or "..", which name a folder) becomes "_" for each of its characters, or
// "_" when empty, so an export never writes to the folder itself or above it.
QString fileSafeCurveName(const CRecord& record, int nIndex);

// The same for a bare name.
QString fileSafeName(const QString& strName);
