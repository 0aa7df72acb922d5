#pragma once
// The data folder of a saved report, "<report name>_data" beside the report: one subfolder per
// page with one data file per curve of the page's table. A marker file in the folder lists, one
// path a line relative to the folder, every file the program wrote there; saving the report
// again deletes only those files, so nothing the user put there is lost, and a folder without
// the marker is never emptied.
#include <QString>
#include <QStringList>

// The marker's file name inside the data folder.
inline constexpr const char* kReportDataMarker = ".tremor_report_files";

// The report file's path without its last extension, then "_data": "/a/Report.pdf" gives
// "/a/Report_data"; a name without extension gets "_data" appended.
QString reportDataFolderPath(const QString& strReportFile);

enum class ReportDataFolderState {
    Ready,      // the folder exists, holds no file the program wrote before, and has its marker
    NotOurs,    // the folder holds entries but no marker: left as it is
    Failed      // the folder or its marker could not be made, or a listed file not deleted
};

// Makes the folder ready for a new save: creates it with an empty marker when it does not
// exist (or is empty); when it has a marker, deletes the files listed there that lie inside the
// folder (never following a symbolic link out of it), the page folders left empty, and resets
// the marker.
[[nodiscard]] ReportDataFolderState prepareReportDataFolder(const QString& strFolder);

// Adds files the program wrote inside the folder to its marker; files that do not exist or lie
// outside the folder are not listed. False when the marker cannot be written.
[[nodiscard]] bool addReportDataFiles(const QString& strFolder, const QStringList& vecFiles);
