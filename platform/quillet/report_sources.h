#pragma once
// The files the commands name, read for the layout.
#include <QList>
#include <QString>
#include <QStringList>

// The rows of a table index file, the header first.
struct ReportTable {
    QList<QStringList> vecRows;
    // Per row, the data file its first cell names (the path from the report's folder, as its
    // link suffix "<file://...>" gives it); empty when the row has no link.
    QStringList vecLinks;
};

// A table index file: UTF-8 (byte-order mark optional), one row a line (CR LF or LF), cells
// separated by tabs; the first row is the header. The link suffix of a file name is left out
// of the cell's text. Empty when the file cannot be read.
ReportTable readTableIndex(const QString& strPath);

// A description text: UTF-8 with or without byte-order mark; a file that is not valid UTF-8 is
// read as Windows-1251, the one-byte text the form wrote before. Lines end in LF.
QString readTextFile(const QString& strPath);
