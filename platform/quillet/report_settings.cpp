#include "platform/quillet/report_settings.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// The report library's parts of a template document: the top-level elements
// <report_variables> with one <variable name="$Author" value="..."/> per variable, and
// <header_table> and <footer_table> with <row> elements of <cell> elements whose text is the
// cell's text. Kept in this one function so that it can give way to the library's own reader.
void readLibraryParts(const pugi::xml_document& document, ReportSettings& settings)
{
    const auto readTable = [&document](const char* szName) {
        QList<QStringList> rows;
        for (const pugi::xml_node row : document.child(szName).children("row")) {
            QStringList cells;
            for (const pugi::xml_node cell : row.children("cell"))
                cells.append(QString::fromUtf8(cell.text().get()));
            rows.append(cells);
        }
        return rows;
    };
    for (const pugi::xml_node variable : document.child("report_variables").children("variable"))
        settings.vecVariables.append({QString::fromUtf8(variable.attribute("name").value()),
                                      QString::fromUtf8(variable.attribute("value").value())});
    settings.vecHeader = readTable("header_table");
    settings.vecFooter = readTable("footer_table");
}

} // namespace

QString readReportSettings(const QString& strPath, ReportSettings& settings)
{
    settings = {};
    if (strPath.isEmpty())
        return {};
    pugi::xml_document document;
    if (!document.load_file(strPath.toStdString().c_str()))
        return QStringLiteral("cannot read the variables file %1").arg(strPath);
    readLibraryParts(document, settings);
    return {};
}

QString substituteVariables(const QString& strText, const ReportSettings& settings, int nPageNo, int nPageCount)
{
    QList<std::pair<QString, QString>> vecAll = settings.vecVariables;
    vecAll.append({QStringLiteral("$PageNo"), QString::number(nPageNo)});
    vecAll.append({QStringLiteral("$PageCount"), QString::number(nPageCount)});
    // Longest names first, so that "$PageNo" is not taken for a variable "$Page" and its "No".
    std::stable_sort(vecAll.begin(), vecAll.end(),
                     [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    QString strResult;
    for (qsizetype i = 0; i < strText.size();) {
        const auto found = std::find_if(vecAll.cbegin(), vecAll.cend(), [&](const auto& variable) {
            return !variable.first.isEmpty() && QStringView(strText).mid(i).startsWith(variable.first);
        });
        if (strText[i] == u'$' && found != vecAll.cend()) {
            strResult += found->second;
            i += found->first.size();
        } else {
            strResult += strText[i++];
        }
    }
    return strResult;
}
