#pragma once
// The report as a PDF document: the entries flow down A4 pages between the header and the
// footer table, pictures scaled to the text width (and down to the page height when taller).
#include "platform/quillet/report_entry.h"
#include "platform/quillet/report_settings.h"

#include <QByteArray>
#include <QList>

// Fills pdf with the document's bytes. Returns an empty text on success, else a one-line error
// (a picture that cannot be read).
[[nodiscard]] QString makePdfReport(const QList<ReportEntry>& entries, const ReportSettings& settings, QByteArray& pdf);
