// Projects of many pages in the main window, offscreen: a binary project of 1 000 or 8 000 pages
// (each a spectrum of 60 points, about 0.9 kB of file a page, as the program writes them) opened
// as File > Open opens it, until the page tabs are laid out and drawn; and closed again as File >
// New closes it. The window's wait should grow no faster than the page count.
//   OpenPages/N:    from a project of one page: the file read, its pages put into the frame's
//                   page list, the tabs made and the tab bar painted.
//   ReplacePages/N: the same file opened over itself: the open project's pages go, the file's
//                   come.
//   ClosePages/N:   the project emptied back to one page, the tab bar hidden.
//   WalkToNewPage/N: from the first page, the new page that File > Add project makes for the
//                   added project: every page is entered in turn up to the last, and a new page
//                   follows it.
#include "app/main_frame.h"
#include "app/page_tabs.h"
#include "bench/gui/offscreen_main.h"
#include "commands/document_file_dialogs.h"
#include "commands/project_commands.h"
#include "core/page_list.h"
#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "io/binary_project_file.h"
#include "platform/profile_store.h"
#include "ui/page_tab_strip.h"

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolBar>

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr int kSpectrumPoints = 60;

CRecord* pageSpectrum(int nPage)
{
    auto* pRecord = new CRecord(CRecord::kSpectra);
    pRecord->allocate(kSpectrumPoints, 2);
    pRecord->strShortName = QStringLiteral("Floor response %1").arg(nPage + 1);
    pRecord->curveNames[0] = QStringLiteral("FRS %1").arg(nPage + 1);
    pRecord->pVisible[0] = 1;
    for (int j = 0; j < kSpectrumPoints; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const float fFrequency = 0.1f * std::pow(1.12f, static_cast<float>(j));
        pRecord->ppX[0][k] = fFrequency;
        pRecord->ppY[0][k] = 2.0f + std::sin(0.3f * static_cast<float>(j + nPage));
    }
    return pRecord;
}

// The file of a project of nPages pages, written once per page count by the program's writer.
const QString& projectFile(int nPages)
{
    static QTemporaryDir folder;
    static std::map<int, QString> files;
    QString& strPath = files[nPages];
    if (!strPath.isEmpty())
        return strPath;
    CPageList pages;
    CTremorDoc doc;
    doc.pPageList = &pages;
    for (int i = 0; i < nPages; ++i) {
        if (i > 0)
            pages.newPageAtEnd(doc, nullptr);
        doc.pFirstRecord = pageSpectrum(i);
    }
    QByteArray bytes;
    const QString strFile = folder.filePath(QStringLiteral("pages%1.trp").arg(nPages));
    QFile file(strFile);
    if (buildBinaryProject(doc, bytes) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        strPath = strFile;
    doc.pPageList = nullptr;
    return strPath;
}

class NoFileDialogs : public DocumentFileDialogs {
public:
    FileDialogResult runFileDialog(const FileDialogRequest&) override { return {}; }
    bool confirmOverwrite(const QString&) override { return false; }
};

// The main window with its page commands and tabs, shown; settings kept in a folder of the run.
class PageWindow {
public:
    PageWindow()
    {
        CProfileStore::setApplication(std::make_unique<CProfileStore>(profileFolder.filePath(QStringLiteral("p.ini"))));
        CSettings::instance() = CSettings();
        doc.pPlotState = &plot;
        bCreated = frame.create();
        frame.setDocument(&doc);
        pTabs = installPageCommands(frame, doc);
        frame.resize(1400, 900);
        frame.show();
        QApplication::processEvents();
    }
    ~PageWindow()
    {
        frame.close();
        CProfileStore::setApplication(nullptr);
    }

    void open(const QString& strPath)
    {
        doc.SetModifiedFlag(false);
        openProjectCommand(doc, dialogs, strPath);
        settle();
    }
    // From page 0 the walk to a new page at the end.
    void showFirstPage()
    {
        pTabs->commands().switchToTab(0, false);
        settle();
    }
    void walkToNewPage()
    {
        pTabs->commands().appendNewPage();
        settle();
    }
    void close()
    {
        doc.SetModifiedFlag(false);
        newDocument(doc);
        settle();
    }
    bool isCreated() const { return bCreated; }
    int pageCount() { return frame.pageList().count(); }
    bool tabsShown() const { return frame.tabsBar() != nullptr && frame.tabsBar()->isVisible(); }

private:
    // The layout the changes asked for, and the tab bar drawn.
    void settle()
    {
        QApplication::processEvents();
        if (tabsShown())
            benchmark::DoNotOptimize(frame.tabBar()->grab());
    }

    QTemporaryDir profileFolder;
    CTremorDoc doc;
    CPlotStateHolder plot;
    CMainFrame frame;
    NoFileDialogs dialogs;
    CPageTabs* pTabs = nullptr;
    bool bCreated = false;
};

// Made on first use, closed before the application object goes.
std::unique_ptr<PageWindow>& shownWindow()
{
    static std::unique_ptr<PageWindow> pWindow;
    return pWindow;
}

PageWindow& window()
{
    if (!shownWindow())
        shownWindow() = std::make_unique<PageWindow>();
    return *shownWindow();
}

// The project of nPages pages, with the window made; empty, the benchmark skipped with an error,
// when either cannot be had.
QString projectOfPages(benchmark::State& state, int nPages)
{
    const QString& strPath = projectFile(nPages);
    if (strPath.isEmpty() || !window().isCreated()) {
        state.SkipWithError("the project or the window could not be made");
        return QString();
    }
    return strPath;
}

void OpenPages(benchmark::State& state)
{
    const int nPages = static_cast<int>(state.range(0));
    const QString strPath = projectOfPages(state, nPages);
    if (strPath.isEmpty())
        return;
    for (auto _ : state) {
        window().open(strPath);
        state.PauseTiming();
        if (window().pageCount() != nPages || !window().tabsShown())
            state.SkipWithError("the pages did not open");
        window().close();
        state.ResumeTiming();
    }
    state.counters["pages"] = nPages;
}

void ReplacePages(benchmark::State& state)
{
    const int nPages = static_cast<int>(state.range(0));
    const QString strPath = projectOfPages(state, nPages);
    if (strPath.isEmpty())
        return;
    window().open(strPath);
    for (auto _ : state) {
        window().open(strPath);
        if (window().pageCount() != nPages || !window().tabsShown())
            state.SkipWithError("the pages did not open");
    }
    window().close();
    state.counters["pages"] = nPages;
}

void WalkToNewPage(benchmark::State& state)
{
    const int nPages = static_cast<int>(state.range(0));
    const QString strPath = projectOfPages(state, nPages);
    if (strPath.isEmpty())
        return;
    for (auto _ : state) {
        state.PauseTiming();
        window().open(strPath);
        window().showFirstPage();
        state.ResumeTiming();
        window().walkToNewPage();
        if (window().pageCount() != nPages + 1)
            state.SkipWithError("no new page");
    }
    window().close();
    state.counters["pages"] = nPages;
}

void ClosePages(benchmark::State& state)
{
    const int nPages = static_cast<int>(state.range(0));
    const QString strPath = projectOfPages(state, nPages);
    if (strPath.isEmpty())
        return;
    for (auto _ : state) {
        state.PauseTiming();
        window().open(strPath);
        state.ResumeTiming();
        window().close();
        if (window().pageCount() != 1 || window().tabsShown())
            state.SkipWithError("the pages did not close");
    }
    state.counters["pages"] = nPages;
}

} // namespace

BENCHMARK(OpenPages)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReplacePages)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ClosePages)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WalkToNewPage)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv, [] { shownWindow().reset(); });
}
