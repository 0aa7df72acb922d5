#pragma once
// One command of a report's content as the context keeps it, in the order the commands came.
#include <QList>
#include <QString>

enum class ReportEntryKind { Image, Caption, Table, Text, Space, PageBreak };

struct ReportEntry {
    ReportEntryKind kind = ReportEntryKind::Caption;
    // Image, Table, Text: the absolute path of the copy in the context; Caption: the text;
    // Space: the height in points; PageBreak: empty.
    QString strValue;
};

// The entries with every page break dropped that would start an empty page: one at the
// start, one right after another, and one at the end.
QList<ReportEntry> withoutEmptyPages(const QList<ReportEntry>& entries);
