#include "ops/seismic_margin_report.h"

#include "io/message_format.h"
#include "ops/seismic_margin.h"
#include "ops/seismic_margin_strings.h"
#include "platform/code_page.h"

#include <QString>

#include <algorithm>
#include <array>
#include <climits>

namespace {

// The narrowest name column.
constexpr int kMinNameWidth = 21;

struct NameClass {
    // The longest name of the class.
    int nUpTo;
    // The header's first (blank) field and its name field.
    int nHeaderBlank;
    int nHeaderName;
    int nRowName;
};

// The blank field of class D is 12 wide in the fixed-frequency header and 3 wide in the
// per-frequency header.
constexpr std::array<NameClass, 4> kClasses{{{21, 3, 23, 20}, {33, 3, 35, 32}, {48, 3, 50, 47}, {INT_MAX, 12, 64, 70}}};
constexpr int kPerFrequencyHeaderBlank = 3;
constexpr int kTitleWidth = 12;

QString padded(const QString& strText, int nWidth)
{
    return strText.leftJustified(nWidth, QLatin1Char(' '));
}

QString value(float fValue)
{
    return QString::asprintf("%12.6f", static_cast<double>(fValue));
}

template <typename Row>
const NameClass& nameClass(const std::vector<Row>& rows)
{
    int nWidth = kMinNameWidth;
    for (const Row& row : rows)
        nWidth = std::max(nWidth, static_cast<int>(row.strName.size()));
    return *std::find_if(kClasses.begin(), kClasses.end(), [nWidth](const NameClass& c) { return nWidth <= c.nUpTo; });
}

template <typename Row>
int clippedRowCount(const std::vector<Row>& rows)
{
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.bClipped; }));
}

// The title names the reference and its multiplier and says whether the peaks were clipped:
// with a clipping chosen, a peak that could not be clipped is not said to be.
QString titleLine(const CSMAResults& results)
{
    const int nRows = static_cast<int>(results.fixedRows.size() + results.spectrumRows.size());
    const int nClipped = clippedRowCount(results.fixedRows) + clippedRowCount(results.spectrumRows);
    const double dMultiplier = results.multiplier;
    if (results.clippingType != sma::kNoClipping && nClipped == 0 && nRows > 0)
        return formatStringId(kStrSmaTitleNoneClipped, results.referenceName, dMultiplier);
    if (results.clippingType != sma::kNoClipping && nClipped < nRows)
        return formatStringId(kStrSmaTitleSomeNotClipped, results.referenceName, dMultiplier);
    const QString strTitle =
        results.clippingType == sma::kNoClipping
            ? QStringLiteral("Референтный спектр: %1 с множителем %2\n")
            : QStringLiteral("Референтный спектр: %1 с множителем %2. Проводилась подрезка спектра.\n");
    return strTitle.arg(results.referenceName, QString::asprintf("%f", dMultiplier));
}

// The end of a row: its Beta when the table has the column, or, for a spectrum whose peak was
// not clipped although a clipping was chosen, the note that says so in its place.
QString rowEnd(const CSMAResults& results, bool bClipped, float fBeta)
{
    if (results.clippingType != sma::kNoClipping && !bClipped)
        return QStringLiteral("  ") + loadString(kStrSmaRowNotClipped);
    return results.clippingType == sma::kClipAm ? value(fBeta) : QString();
}

} // namespace

QStringList seismicMarginReportLines(const CSMAResults& results)
{
    const bool bBeta = results.clippingType == sma::kClipAm;
    QStringList lines{titleLine(results)};
    const QString strNameTitle = QStringLiteral("Имя спектра");
    const QString strBlank = QStringLiteral(" ");

    if (!results.fixedRows.empty()) {
        const NameClass& c = nameClass(results.fixedRows);
        QString strHeader = padded(strBlank, c.nHeaderBlank) + padded(strNameTitle, c.nHeaderName);
        for (const char* szTitle : {"FS_2", "FS_12", "FS_33"})
            strHeader += padded(QLatin1String(szTitle), kTitleWidth);
        if (bBeta)
            strHeader += padded(QStringLiteral("Beta"), kTitleWidth);
        lines.push_back(strHeader + QLatin1Char('\n'));
        for (const SMAFixedRow& row : results.fixedRows) {
            const QString strLine =
                padded(row.strName, c.nRowName) + value(row.fFs2) + value(row.fFs12) + value(row.fFs33);
            lines.push_back(strLine + rowEnd(results, row.bClipped, row.fBeta) + QLatin1Char('\n'));
        }
        return lines;
    }

    const NameClass& c = nameClass(results.spectrumRows);
    QString strHeader = padded(strBlank, kPerFrequencyHeaderBlank) + padded(strNameTitle, c.nHeaderName);
    if (!results.spectrumRows.empty())
        for (const float f : results.spectrumRows.front().frequencies)
            strHeader += padded(QString::asprintf("FS_%.1f", static_cast<double>(f)), kTitleWidth);
    if (bBeta)
        strHeader += padded(QStringLiteral("Beta"), kTitleWidth);
    lines.push_back(strHeader + QLatin1Char('\n'));
    for (const SMASpectrumRow& row : results.spectrumRows) {
        QString strLine = padded(row.strName, c.nRowName);
        for (const float fFs : row.fs)
            strLine += value(fFs);
        lines.push_back(strLine + rowEnd(results, row.bClipped, row.fBeta) + QLatin1Char('\n'));
    }
    return lines;
}

QByteArray seismicMarginReportBytes(const CSMAResults& results)
{
    QString strText = seismicMarginReportLines(results).join(QString());
    strText.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return toAnsi(strText);
}
