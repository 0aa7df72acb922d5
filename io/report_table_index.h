#pragma once
// The table of one report page: an index file (one row per listed curve, read by the report
// program's "-tb") and, when the report is saved, one data file per curve in the page's data
// folder. Every file is UTF-8 with a byte-order mark and lines ending in CR LF, so Cyrillic
// names survive and the files open alike on every system; numbers are printed as "%g" in the
// C locale (the samples of a time series' data file where six digits keep them, see
// reportDataFileText).
#include <QString>
#include <QStringList>

#include <vector>

// 0 spectra, 1 time series: which columns the table has and how a data file is laid out.
enum class ReportTableMode { Spectra = 0, TimeSeries = 1 };

// One curve of the table, copied out of its record.
struct ReportTableCurve {
    QString strName;
    QString strNote;            // empty: "-" in spectra tables
    std::vector<double> vecX;   // Hz for spectra, s for time series
    std::vector<double> vecY;   // in the unit the page's picture shows
    double dDamping = 0.0;      // percent
    bool bDampingGiven = true;  // false: the damping cell stays empty
    double dZpa = -1.0;         // below 0: not known yet, the last ordinate is shown
};

struct ReportTableResult {
    bool bIndexWritten = false;
    // The data files that could not be created (full paths); their rows carry no link.
    QStringList vecFailedDataFiles;
    // The data files written (full paths), for the data folder's list of the program's files.
    QStringList vecDataFiles;
    // Per curve, the ZPA the table shows (spectra), so the caller can keep a value it did
    // not know before.
    std::vector<double> vecZpa;
};

// The seven header texts of the mode, in the interface language. With strOrdinateUnit (the
// unit the picture shows the ordinates in) the ordinate columns name it: "ZPA, g", "MIN., g",
// "MAX., g".
QStringList reportTableHeader(ReportTableMode mode, const QString& strOrdinateUnit = QString());

// The data file text of one curve (without byte-order mark). Time series: laid out and written
// as the TH export writes a curve (thCurveText): a first line of the point count and the step
// (thHeaderStep: the curve's duration over its number of steps, 0 below two points), then one
// ordinate per line, in "%g" where its six digits read back as the same float, else in the
// digits that do.
QString reportDataFileText(ReportTableMode mode, const ReportTableCurve& curve);

// The time step the table shows: x[1] - x[0], or the duration (last - first) over n - 1 when
// n·step and the last abscissa differ by more than 1 s (a record that does not start at 0, or
// whose first two times do not give its step); 0 below two points.
double reportTableStep(const std::vector<double>& vecX);

// Writes the index file at strIndexPath as a new file (never over an existing one). With a
// non-empty strPageFolder (the page's folder inside the report's data folder, which must exist
// and whose parent's parent holds the report) each curve also gets a data file there, named by
// escapeFileName of the curve name, "(1)", "(2)", ... before ".txt" while the name is taken, and
// its row's name gets "<file://data/page/name.txt>" with the path from the report's folder.
// strOrdinateUnit names the ordinates' unit in the header (reportTableHeader).
[[nodiscard]] ReportTableResult writeReportTable(const QString& strIndexPath, ReportTableMode mode,
                                                 const std::vector<ReportTableCurve>& vecCurves,
                                                 const QString& strPageFolder,
                                                 const QString& strOrdinateUnit = QString());

// The texts as UTF-8 with byte-order mark, every "\n" written as CR LF. Shared with the page
// description files.
QByteArray reportTextBytes(const QString& strText);

// Creates the file only when no entry of that name exists (exclusive creation), so two writers
// never share one file and nothing of another's is overwritten; a file not written whole is
// removed again.
[[nodiscard]] bool writeNewReportFile(const QString& strPath, const QByteArray& bytes);
