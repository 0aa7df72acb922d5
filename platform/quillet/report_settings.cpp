#include "platform/quillet/report_settings.h"

#include "platform/repgen/repgen.h"

#include <pugixml.hpp>

#include <algorithm>

namespace {

// The report library's parts of a template document, read by the library itself: every variable
// with a value (the page numbers, which only this program knows, are left to it) and the cells
// of the header and footer tables.
void readLibraryParts(const QString& strPath, ReportSettings& settings)
{
    const std::wstring strFile = strPath.toStdWString();
    CReportVariables variables;
    if (variables.load(strFile)) {
        for (int i = 0; i < variables.variablesCount(); ++i) {
            const CReportVariableItem item = variables.variableOfIndex(i);
            if (item.type() == RVI_Invalid || item.type() == RVI_Numbering)
                continue;
            settings.vecVariables.append({QString::fromStdWString(item.name()), QString::fromStdWString(item.value())});
        }
    }
    const auto readTable = [&strFile](HFT_Type nType) {
        QList<QStringList> rows;
        CHeaderFooterTable table;
        if (!table.load(nType, strFile))
            return rows;
        const RP_Size size = table.size();
        for (int r = 0; r < size.nRows; ++r) {
            QStringList cells;
            for (int c = 0; c < size.nColumns; ++c)
                cells.append(QString::fromStdWString(table.cellValue(r, c)));
            rows.append(cells);
        }
        return rows;
    };
    settings.vecHeader = readTable(HFT_Header);
    settings.vecFooter = readTable(HFT_Footer);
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
    readLibraryParts(strPath, settings);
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
