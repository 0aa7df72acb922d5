/*
 * Turns the records shown on one page into a report table. reportTableModeOf picks spectra or time
 * series from the display mode. reportTableCurves then walks the record list and keeps each
 * visible curve of that kind and quantity, with its ordinates scaled and its note text.
 * writeReportPageTable takes those curves, reserves a fresh temporary name for the index file and
 * writes the table there. A saved report also gets a page folder under the data folder, named by
 * reportPageFolderName, for its data files, and those files are recorded in the data folder.
 */
#include "commands/report_page_table.h"

#include "commands/report_building.h"
#include "core/file_helpers.h"
#include "core/record.h"
#include "io/report_data_folder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cfloat>
#include <cmath>

ReportTableMode reportTableModeOf(int nDisplayMode)
{
    // Only display mode 0 means spectra; any other value, such as 2, gives time series.
    return nDisplayMode == 0 ? ReportTableMode::Spectra : ReportTableMode::TimeSeries;
}

std::vector<ReportTableCurve> reportTableCurves(CRecord* pFirst, ReportTableMode mode, int nQuantity,
                                                double dOrdinateFactor, const TableNoteCallback& note,
                                                const ReportItem& item)
{
    const int nKind = mode == ReportTableMode::Spectra ? CRecord::kSpectra : CRecord::kAccelerograms;
    std::vector<ReportTableCurve> vecCurves;
    for (CRecord* pRecord = pFirst; pRecord != nullptr; pRecord = pRecord->pNext) {
        if (pRecord->nKind != nKind)
            continue;
        const int nCurves = pRecord->completeCurveCount();
        for (int c = 0; c < nCurves; ++c) {
            const auto i = static_cast<std::size_t>(c);
            // Hidden curves and curves of another quantity are left out of the table.
            if (pRecord->pVisible[i] == 0 || pRecord->pQuantity[i] != nQuantity)
                continue;
            if (mode == ReportTableMode::Spectra)
                (void)pRecord->zpa(c);
            const std::size_t nPoints = static_cast<std::size_t>(std::max(0, pRecord->pNumPoints[i]));
            const std::vector<float>& vecX = pRecord->ppX[i];
            const std::vector<float>& vecY = pRecord->ppY[i];
            // Rows are bounded by the declared count (negative counts as 0) and both arrays, e.g.
            // 100 declared, 80 X and 90 Y values give 80 rows.
            const std::size_t n = std::min({nPoints, vecX.size(), vecY.size()});
            ReportTableCurve curve;
            curve.strName = pRecord->curveName(c);
            curve.strNote = note ? note(pRecord->curveComment(c), item) : QString();
            curve.vecX.assign(vecX.begin(), vecX.begin() + static_cast<std::ptrdiff_t>(n));
            curve.vecY.reserve(n);
            for (std::size_t k = 0; k < n; ++k)
                curve.vecY.push_back(static_cast<double>(vecY[k]) * dOrdinateFactor);
            curve.dDamping = pRecord->pDamping[i];
            // A damping of -1, within FLT_EPSILON, marks a curve whose damping was not given.
            curve.bDampingGiven = !(std::fabs(pRecord->pDamping[i] + 1.0f) < FLT_EPSILON);
            // Not known yet stays below 0 whatever the factor.
            curve.dZpa = static_cast<double>(pRecord->pZpa[i]) * dOrdinateFactor;
            vecCurves.push_back(std::move(curve));
        }
    }
    return vecCurves;
}

QString reportPageFolderName(const QString& strPageName)
{
    const QString strName = escapeFileName(strPageName);
    // A name of dots only gets a leading underscore, so "." becomes "_." and never names the
    // current or parent folder; an empty name becomes "_".
    if (strName.count(u'.') == strName.size())
        return u'_' + strName;
    return strName;
}

ReportPageTableResult writeReportPageTable(const std::vector<ReportTableCurve>& vecCurves, ReportTableMode mode,
                                           const QString& strTempFolder, const QString& strDataFolder,
                                           const QString& strPageName, const QString& strOrdinateUnit)
{
    ReportPageTableResult result;
    QString strPageFolder;
    // Without a data folder there is no page folder, and an empty folder is passed on to
    // writeReportTable.
    if (!strDataFolder.isEmpty()) {
        strPageFolder = strDataFolder + u'/' + reportPageFolderName(strPageName);
        createFolder(strPageFolder, false);
    }
    // The name is taken exclusively with the naming of every report temporary file, then the
    // table is written in its place: the name carries this process's id, so no other running
    // copy can take it meanwhile.
    const QString strIndexPath = writeReportTempFile(strTempFolder, QStringLiteral("TMP"), QByteArray());
    // The empty reserved file is removed so writeReportTable creates it itself; if reserving or
    // removing fails, the result keeps an empty index path.
    if (strIndexPath.isEmpty() || !QFile::remove(strIndexPath))
        return result;
    const ReportTableResult table = writeReportTable(strIndexPath, mode, vecCurves, strPageFolder, strOrdinateUnit);
    // The index path is reported only when the index was written; failed data files are flagged
    // separately.
    if (table.bIndexWritten)
        result.strIndexPath = strIndexPath;
    result.bDataFileFailed = !table.vecFailedDataFiles.isEmpty();
    // A marker that cannot be written only means a later save leaves these files in place.
    if (!table.vecDataFiles.isEmpty())
        (void)addReportDataFiles(strDataFolder, table.vecDataFiles);
    return result;
}
