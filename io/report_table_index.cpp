#include "io/report_table_index.h"

#include "core/file_helpers.h"
#include "core/finite_values.h"
#include "core/round_trip_text.h"
#include "core/string_resources.h"
#include "io/number_text.h"
#include "io/single_acceleration_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace {

QString numberText(double d)
{
    return QString::asprintf("%g", d);
}

// A time of a record (a float widened); a double beyond the float range as an infinity, which
// the TH step does not take for a time.
float reportTimeFloat(double dTime)
{
    if (fitsFloat(dTime))
        return static_cast<float>(dTime);
    return dTime < 0.0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

// An ordinate in the picture's unit as the TH export writes a sample: the float it reads back
// as, in "%g" where six digits keep that float, else in the digits that do. A value that a
// large unit factor took beyond the float range is written as "%g" of itself.
void appendReportOrdinate(std::string& strOut, double dValue)
{
    if (fitsFloat(dValue))
        appendGeneralOrRoundTrip(strOut, static_cast<float>(dValue));
    else
        numtext::appendG(strOut, dValue);
}

// The data file of one curve as a new file: "<name>.txt", else "<name>(1).txt", ... Empty when
// none can be created.
QString writeDataFile(const QString& strPageFolder, const QString& strName, const QByteArray& bytes)
{
    const QString strBase = strPageFolder + u'/' + escapeFileName(strName);
    QString strPath = strBase + QStringLiteral(".txt");
    for (int n = 1; n < 10000; ++n) {
        if (!fileExists(strPath)) {
            if (writeNewReportFile(strPath, bytes))
                return strPath;
            if (!fileExists(strPath))
                return {};
        }
        strPath = strBase + u'(' + QString::number(n) + QStringLiteral(").txt");
    }
    return {};
}

} // namespace

bool writeNewReportFile(const QString& strPath, const QByteArray& bytes)
{
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const bool bWritten = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!bWritten)
        QFile::remove(strPath);
    return bWritten;
}

QByteArray reportTextBytes(const QString& strText)
{
    QString strCrLf = strText;
    strCrLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    strCrLf.replace(u'\n', QStringLiteral("\r\n"));
    return QByteArray("\xEF\xBB\xBF") + strCrLf.toUtf8();
}

QStringList reportTableHeader(ReportTableMode mode, const QString& strOrdinateUnit)
{
    static constexpr unsigned kSpectra[] = {61343, 61344, 61345, 61346, 61347, 61348, 61349};
    static constexpr unsigned kTimeSeries[] = {61350, 61351, 61352, 61353, 61354, 61362, 61355};
    // ZPA of spectra; MIN. and MAX. of time series.
    static constexpr unsigned kOrdinateColumns[] = {61348, 61354, 61362};
    QStringList vecTexts;
    for (unsigned nId : mode == ReportTableMode::Spectra ? kSpectra : kTimeSeries) {
        QString strText = loadString(nId);
        if (!strOrdinateUnit.isEmpty() && std::find(std::begin(kOrdinateColumns), std::end(kOrdinateColumns), nId)
                                              != std::end(kOrdinateColumns))
            strText += QStringLiteral(", ") + strOrdinateUnit;
        vecTexts.append(strText);
    }
    return vecTexts;
}

double reportTableStep(const std::vector<double>& vecX)
{
    const std::size_t n = vecX.size();
    if (n < 2)
        return 0.0;
    const double dStep = vecX[1] - vecX[0];
    const double dLast = vecX[n - 1];
    // The duration over the number of steps, not the last time over it: a record that starts
    // at 100 s must not show a step a hundred times its own.
    if (std::fabs(static_cast<double>(n) * dStep - dLast) > 1.0)
        return (dLast - vecX[0]) / static_cast<double>(n - 1);
    return dStep;
}

QString reportDataFileText(ReportTableMode mode, const ReportTableCurve& curve)
{
    QString strText;
    const std::size_t n = std::min(curve.vecX.size(), curve.vecY.size());
    if (mode == ReportTableMode::Spectra) {
        for (std::size_t i = 0; i < n; ++i)
            strText += numberText(curve.vecX[i]) + u'\t' + numberText(curve.vecY[i]) + u'\n';
        return strText;
    }
    // Laid out as a TH file and written as the TH export writes one: the record's step (its
    // duration over its number of steps, not the difference of its first two single-precision
    // times, which for a record from 100 s at 0.0005 s is 0.00050354) and each ordinate as the
    // float it reads back as.
    std::string strData;
    numtext::appendInt(strData, static_cast<long long>(n));
    strData += ' ';
    strData += thHeaderStep(n >= 2 ? reportTimeFloat(curve.vecX.front()) : 0.0f,
                            n >= 2 ? reportTimeFloat(curve.vecX[n - 1]) : 0.0f, static_cast<int>(n))
                   .strText;
    strData += '\n';
    for (std::size_t i = 0; i < n; ++i) {
        appendReportOrdinate(strData, curve.vecY[i]);
        strData += '\n';
    }
    return QString::fromStdString(strData);
}

ReportTableResult writeReportTable(const QString& strIndexPath, ReportTableMode mode,
                                   const std::vector<ReportTableCurve>& vecCurves,
                                   const QString& strPageFolder, const QString& strOrdinateUnit)
{
    ReportTableResult result;
    QString strTable = reportTableHeader(mode, strOrdinateUnit).join(u'\t') + u'\n';
    // Links are relative to the folder that holds the report and its data folder.
    const QDir reportFolder = QFileInfo(QFileInfo(strPageFolder).absolutePath()).absolutePath();
    for (const ReportTableCurve& curve : vecCurves) {
        QString strName = curve.strName;
        if (!strPageFolder.isEmpty()) {
            const QString strDataPath = writeDataFile(strPageFolder, curve.strName,
                                                      reportTextBytes(reportDataFileText(mode, curve)));
            if (strDataPath.isEmpty()) {
                result.vecFailedDataFiles.append(strPageFolder + u'/' + escapeFileName(curve.strName)
                                                 + QStringLiteral(".txt"));
            } else {
                result.vecDataFiles.append(strDataPath);
                strName += QStringLiteral("<file://") + reportFolder.relativeFilePath(strDataPath) + u'>';
            }
        }
        const std::size_t n = std::min(curve.vecX.size(), curve.vecY.size());
        QStringList vecCells{strName};
        if (mode == ReportTableMode::Spectra) {
            double dZpa = curve.dZpa;
            if (dZpa < 0.0 && n > 0)
                dZpa = curve.vecY[n - 1];
            result.vecZpa.push_back(dZpa);
            vecCells << numberText(n > 0 ? curve.vecX.front() : 0.0) << numberText(n > 0 ? curve.vecX[n - 1] : 0.0)
                     << QString::number(n) << (curve.bDampingGiven ? numberText(curve.dDamping) : QString())
                     << numberText(dZpa)
                     << (curve.strNote.isEmpty() ? QStringLiteral("-") : curve.strNote);
        } else {
            // The run-time's single-precision start values of the original table.
            double dMin = 9.0e30f;
            double dMax = -9.0e30f;
            for (std::size_t i = 0; i < n; ++i) {
                dMin = std::min(dMin, curve.vecY[i]);
                dMax = std::max(dMax, curve.vecY[i]);
            }
            result.vecZpa.push_back(curve.dZpa);
            vecCells << numberText(reportTableStep(curve.vecX)) << numberText(n > 0 ? curve.vecX[n - 1] : 0.0)
                     << QString::number(n) << numberText(dMin) << numberText(dMax) << curve.strNote;
        }
        strTable += vecCells.join(u'\t') + u'\n';
    }
    result.bIndexWritten = writeNewReportFile(strIndexPath, reportTextBytes(strTable));
    return result;
}
