#pragma once
// The report as an RTF document, which Word and LibreOffice open also under a ".doc" name: the
// same entries and page as the PDF, the header and footer tables as the document's own header
// and footer with page-number fields, so that the numbers stay right when the reader reflows.
#include "platform/quillet/report_entry.h"
#include "platform/quillet/report_settings.h"

#include <QByteArray>
#include <QList>

// Fills rtf with the document's bytes (7-bit text). Returns an empty text on success, else a
// one-line error (a picture that cannot be read).
[[nodiscard]] QString makeRtfReport(const QList<ReportEntry>& entries, const ReportSettings& settings, QByteArray& rtf);
