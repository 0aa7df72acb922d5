// CMainFrame as the report form's host: the project's pages, their pictures and tables, the
// project's file names and the report-variables blob.
#include "app/main_frame.h"

#include "app/project_tree_install.h"
#include "commands/report_building.h"
#include "commands/report_page_table.h"
#include "core/page_state.h"
#include "core/settings.h"
#include "core/shown_unit_factors.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/private_temp_folder.h"
#include "platform/repgen/repgen.h"
#include "plot/plot_view.h"
#include "ui/project_tree.h"

#include <QBuffer>
#include <QImage>
#include <QMessageBox>

#include <algorithm>

namespace {

constexpr unsigned kStrMainFrameReportError = 61206;                 // "Error"
constexpr unsigned kStrDataFileNotCreated = 61230;    // "Could not create file. The data are not saved."
constexpr unsigned kStrInvalidTabIndex = 26497;       // "Invalid tab index"
constexpr unsigned kStrNoPageCaption = 26498;         // "!-!- ERROR -!-!"
constexpr unsigned kStrMainDocument = 26499;          // "Main document"

// The page tabs are shown only while the project has more than one page (CPageTabs); with one
// page the document is the project's single unnamed page.
bool pageTabsShown(const CPageList& pages)
{
    return pages.count() > 1;
}

// The report texts of page nIndex: the stored page's, else the document's.
CPageTitles reportTitlesOf(const CPageList& pages, const CTremorDoc& doc, int nIndex)
{
    const CPageState* pState = pages.pageState(nIndex);
    return pState != nullptr ? pState->pageTitles() : doc.pageTitles();
}

// The client size a page picture is laid out on: the view's; one that has no size yet (never
// shown) is taken as a view as wide as the picture.
QSize reportedViewSize(QSize viewSize)
{
    return viewSize.isEmpty() ? QSize(CMainFrame::kReportPictureWidth, 1000) : viewSize;
}

} // namespace

QRect CMainFrame::frameRect() const
{
    if (!isVisible())
        return {};
    return frameGeometry();
}

int CMainFrame::pageCount() const
{
    if (pageTabsShown(pages))
        return pages.count();
    return pDoc != nullptr && pDoc->pFirstRecord != nullptr ? 1 : 0;
}

QString CMainFrame::pageTitle(int nIndex) const
{
    if (nIndex < 0)
        return loadString(kStrInvalidTabIndex);
    if (pageTabsShown(pages))
        return nIndex < pages.count() ? pages.pageTitle(nIndex) : loadString(kStrInvalidTabIndex);
    if (nIndex == 0 && pDoc != nullptr && pDoc->pFirstRecord != nullptr)
        return loadString(kStrMainDocument);
    return loadString(kStrNoPageCaption);
}

void CMainFrame::runOnPage(int nIndex, const std::function<void()>& work)
{
    if (pDoc == nullptr)
        return;
    CTremorDoc& doc = *pDoc;
    const int nCurrent = pages.activePage();
    // A project that never stored its page gets it stored here, so that it can come back.
    pages.storeCurrentPage(doc, doc.pPlotState);
    if (nIndex == nCurrent || nIndex < 0 || nIndex >= pages.count()) {
        // The page on show is what the user sees.
        work();
        return;
    }
    CProjectTree* pTree = projectTreeOf(*this);
    if (pTree != nullptr)
        pTree->savePageState(pages.pageId(nCurrent));
    // What showing the page fits or pushes is no view the user made there.
    const PageEntry visited = pages.entry(nIndex);
    const bool bUpdatesWereEnabled = updatesEnabled();
    setUpdatesEnabled(false);
    (void)pages.switchToPage(nIndex, doc, doc.pPlotState);
    showCurrentPage();
    const auto comeBack = [&] {
        (void)pages.switchToPage(nCurrent, doc, doc.pPlotState);
        pages.restoreViewOf(pages.indexOfPageId(visited.nPageId), visited);
        showCurrentPage();
        setUpdatesEnabled(bUpdatesWereEnabled);
    };
    try {
        work();
    } catch (...) {
        comeBack();
        throw;
    }
    comeBack();
}

qreal CMainFrame::reportPictureScale(int nViewWidth)
{
    return static_cast<qreal>(kReportPictureWidth) / std::clamp(nViewWidth, kReportPictureWidth / 2, kReportPictureWidth);
}

QSize CMainFrame::reportPictureSize(QSize viewSize)
{
    const QSize view = reportedViewSize(viewSize);
    const qreal dScale = reportPictureScale(view.width());
    return QSize(qRound(view.width() * dScale), qRound(view.height() * dScale));
}

ReportItem CMainFrame::renderPageImage(int nIndex)
{
    ReportItem item;
    runOnPage(nIndex, [&] {
        QByteArray bytes;
        if (auto* pView = qobject_cast<CPlotView*>(centralWidget())) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // Drawn on the view's own client area, so that nothing the view shows falls outside.
            const QSize view = reportedViewSize(pView->size());
            if (!pView->renderPicture(reportPictureSize(view), reportPictureScale(view.width())).save(&buffer, "PNG"))
                bytes.clear();
        }
        if (!bytes.isEmpty())
            item.filePath = writeReportTempFile(privateTempFolder(), QStringLiteral("png"), bytes);
        item.pageName = pageTitle(nIndex);
        const CPageTitles titles = reportTitlesOf(pages, *pDoc, nIndex);
        item.title = titles.graphicTitle();
        item.description = titles.description();
    });
    return item;
}

ReportItem CMainFrame::exportPageTable(int nIndex, const QString& strDataFolder, TableNoteCallback note)
{
    ReportItem item;
    bool bDataFileFailed = false;
    runOnPage(nIndex, [&] {
        item.pageName = pageTitle(nIndex);
        const CPageTitles titles = reportTitlesOf(pages, *pDoc, nIndex);
        item.title = titles.tableTitle();
        item.description = titles.description();
        const ReportTableMode mode = reportTableModeOf(pDoc->displayMode());
        const int nPlotted = fnPlotQuantity ? fnPlotQuantity() : nQuantity;
        // The table beside the picture holds its values in the unit the picture shows.
        const double dFactor = shownOrdinateFactor(CSettings::instance().units, nPlotted);
        const auto* pView = qobject_cast<const CPlotView*>(centralWidget());
        const QString strUnit = pView != nullptr ? pView->ordinateUnit() : QString();
        const std::vector<ReportTableCurve> vecCurves =
            reportTableCurves(pDoc->pFirstRecord, mode, nPlotted, dFactor, note, item);
        const ReportPageTableResult table =
            writeReportPageTable(vecCurves, mode, privateTempFolder(), strDataFolder, item.pageName, strUnit);
        item.filePath = table.strIndexPath;
        bDataFileFailed = table.bDataFileFailed;
    });
    // Once per table, after the page shown before is back.
    if (bDataFileFailed)
        QMessageBox::warning(this, loadString(kStrMainFrameReportError), loadString(kStrDataFileNotCreated));
    return item;
}

void CMainFrame::closeReport()
{
    if (fnCloseReportForm)
        fnCloseReportForm();
    // Every report file this process wrote (pictures, tables, descriptions, variables), whatever
    // its extension; another running copy's files stay.
    (void)clearTemporaryFolder(reportTempFilePattern(QStringLiteral("*")).toStdWString(), 0);
}

ProjectFileNames CMainFrame::projectName(const QString& strExtension) const
{
    if (pDoc == nullptr)
        return {};
    ProjectFileNames names{pDoc->strProjectPath, pDoc->GetPathName()};
    // Only the file name's own extension is replaced: a dot in a folder name, or a name that
    // starts with its only dot, is kept.
    const qsizetype nNameStart =
        std::max(names.reportBase.lastIndexOf(u'/'), names.reportBase.lastIndexOf(u'\\')) + 1;
    const qsizetype nDot = names.reportBase.lastIndexOf(u'.');
    if (!strExtension.isEmpty() && nDot > nNameStart)
        names.reportBase = names.reportBase.left(nDot) + strExtension;
    return names;
}

ReportPageTitles CMainFrame::pageTitles(int nIndex)
{
    ReportPageTitles titles;
    runOnPage(nIndex, [&] {
        if (const CPageState* pState = pages.pageState(nIndex)) {
            const CPageTitles stored = pState->pageTitles();
            titles = {stored.graphicTitle(), stored.tableTitle(), stored.description()};
        }
    });
    return titles;
}

void CMainFrame::setPageTitles(int nIndex, const ReportPageTitles& titles)
{
    runOnPage(nIndex, [&] {
        const CPageTitles pageTitles(titles.graphicTitle, titles.tableTitle, titles.description);
        if (CPageState* pState = pages.pageState(nIndex))
            pState->setPageTitles(pageTitles);
        pDoc->setPageTitles(pageTitles);
    });
}

void CMainFrame::setReportVariablesBlob(const std::vector<std::uint8_t>& blob)
{
    if (pDoc != nullptr)
        pDoc->setReportVariablesBlob(blob);
}

std::vector<std::uint8_t> CMainFrame::reportVariablesBlob() const
{
    return pDoc != nullptr ? pDoc->reportVariablesBlob() : std::vector<std::uint8_t>();
}
