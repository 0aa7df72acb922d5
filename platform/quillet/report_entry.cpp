/*
 * Removes page breaks that would open an empty page, keeping a single break between two content
 * entries however many stood there.
 */
#include "platform/quillet/report_entry.h"

QList<ReportEntry> withoutEmptyPages(const QList<ReportEntry>& entries)
{
    QList<ReportEntry> result;
    bool bBreakPending = false;
    for (const ReportEntry& entry : entries) {
        if (entry.kind == ReportEntryKind::PageBreak) {
            // [Break, Text, Break, Break, Image, Break] gives [Text, Break, Image].
            bBreakPending = !result.isEmpty();
            continue;
        }
        if (bBreakPending)
            result.append({ReportEntryKind::PageBreak, {}});
        bBreakPending = false;
        result.append(entry);
    }
    return result;
}
