#pragma once
// What the report form may ask of its host (the main frame): the frame's place on the screen,
// the project's pages with their captions and report titles, a picture and a table of a page,
// the project's file names and the report-variables blob the project keeps. The form knows
// nothing else of the program, so it is tested against a host of the test's own.
#include "commands/report_building.h"
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The three report texts stored with a page.
struct ReportPageTitles {
    QString graphicTitle;
    QString tableTitle;
    QString description;
};

struct ProjectFileNames {
    // The project file's path with its extension replaced by the one asked for.
    QString reportBase;
    // The document's path name (where a file dialog starts).
    QString documentPath;
};

// The text of a table row's "Note" column from the curve's comment and the table item being
// built.
using TableNoteCallback = std::function<QString(const QString& strComment, const ReportItem& item)>;

class ReportSourceManager {
public:
    // The main window's rectangle on the screen; an empty rectangle while it is not shown.
    virtual QRect frameRect() const = 0;
    virtual int pageCount() const = 0;
    virtual QString pageTitle(int nIndex) const = 0;
    // The page drawn as a PNG picture in the program's private temporary folder.
    virtual ReportItem renderPageImage(int nIndex) = 0;
    // The page's table index file in the private temporary folder; with a non-empty data folder
    // (the saved report's "<name>_data") every listed curve also gets a data file in the page's
    // subfolder, and the files are added to the folder's list of the program's files.
    virtual ReportItem exportPageTable(int nIndex, const QString& strDataFolder, TableNoteCallback note) = 0;
    // Closes the report form and removes this running copy's report temporary files.
    virtual void closeReport() = 0;
    virtual ProjectFileNames projectName(const QString& strExtension) const = 0;
    virtual ReportPageTitles pageTitles(int nIndex) = 0;
    virtual void setPageTitles(int nIndex, const ReportPageTitles& titles) = 0;
    // Stores the blob in the project and marks it modified (nothing without a document).
    virtual void setReportVariablesBlob(const std::vector<std::uint8_t>& blob) = 0;
    virtual std::vector<std::uint8_t> reportVariablesBlob() const = 0;

protected:
    ~ReportSourceManager() = default;
};
