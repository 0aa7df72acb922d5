#pragma once
// The table of one report page as the host writes it: the curves of the page's records that
// the table lists, copied out of the document, and the index and data files written from them.
// Kept apart from the frame so that it is tested on a record chain without a window.
#include "commands/report_source_manager.h"
#include "io/report_table_index.h"

#include <QString>

#include <vector>

class CRecord;

// 0 display mode (spectra) gives a spectra table, any other a time-series table.
ReportTableMode reportTableModeOf(int nDisplayMode);

// The curves a page's table lists, in chain order and curve order: visible (an inactive curve is
// drawn dashed and is in the legend, so it is listed too), of the plotted quantity (0
// acceleration, 1 velocity, 2 displacement) and in records of the table's kind. A spectrum whose
// ZPA was not known yet keeps the value the table shows (its last ordinate) in its record from
// now on. note gives the "Note" column from the curve's comment and the item being built.
// The ordinates and the ZPA are copied in the unit the page's picture shows them in: the held
// values times dOrdinateFactor (shownOrdinateFactor). A damping not given (-1) is copied as not
// given.
std::vector<ReportTableCurve> reportTableCurves(CRecord* pFirst, ReportTableMode mode, int nQuantity,
                                                double dOrdinateFactor, const TableNoteCallback& note,
                                                const ReportItem& item);

// The folder name of a page inside the report's data folder: the caption through escapeFileName,
// and one that is empty or only dots ("..") made a plain name, so that no caption leads out of
// the data folder.
QString reportPageFolderName(const QString& strPageName);

struct ReportPageTableResult {
    // The index file in strTempFolder; empty when it could not be written.
    QString strIndexPath;
    // Some data file could not be created: its row carries no link.
    bool bDataFileFailed = false;
};

// Writes the page's table index file as a new report temporary file ("TMP") in strTempFolder.
// With a non-empty strDataFolder (the saved report's data folder, which exists) the page folder
// "<data folder>/<reportPageFolderName(item.pageName)>" is created, every curve gets its data
// file there and the files written are added to the data folder's list of the program's files.
// strOrdinateUnit, the unit the picture's ordinate shows, is named in the header.
ReportPageTableResult writeReportPageTable(const std::vector<ReportTableCurve>& vecCurves, ReportTableMode mode,
                                           const QString& strTempFolder, const QString& strDataFolder,
                                           const QString& strPageName, const QString& strOrdinateUnit);
