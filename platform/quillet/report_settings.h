#pragma once
// What the "-v" file gives the report program: the values of the report variables and the
// header and footer tables, each a list of rows of cell texts.
#include <QList>
#include <QString>
#include <QStringList>

struct ReportSettings {
    // Name (with its "$") and value, in the file's order.
    QList<std::pair<QString, QString>> vecVariables;
    QList<QStringList> vecHeader;
    QList<QStringList> vecFooter;
};

// Reads a report template document (the report library's parts of it). An empty path gives
// empty settings. Returns an empty text on success, else a one-line error.
[[nodiscard]] QString readReportSettings(const QString& strPath, ReportSettings& settings);

// The text with "$PageNo" and "$PageCount" set to the page's numbers and every known variable
// replaced by its value; unknown "$" tokens stay.
QString substituteVariables(const QString& strText, const ReportSettings& settings, int nPageNo, int nPageCount);
