// The report program writing a PDF of 10 pages, each with a picture and a table, from a job
// already in its context: one start, as "-cp" runs after the form has sent the content.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Each of the 10 pages in the job uses the same picture and table, so only the page count varies
// the size of the report.
constexpr int kPages = 10;
constexpr int kTableRows = 20;

// Returns true only if the program at QUILLET_PATH ends within 120000 ms (two minutes), exits
// normally and returns code 0; a timeout or crash counts as failure.
bool runQuillet(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(QUILLET_PATH), arguments);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A plot-sized picture with lines, as the form renders a page.
void writePicture(const QString& strPath)
{
    // The 200 segments, each 6 px wide, span the full 1200 px width, and the i*i modulo 800 makes
    // them jump across the height.
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 200; ++i)
        painter.drawLine(i * 6, 800 - (i * i) % 800, i * 6 + 6, 800 - ((i + 1) * (i + 1)) % 800);
    painter.end();
    image.save(strPath);
}

void writeTable(const QString& strPath)
{
    QByteArray bytes = "\xEF\xBB\xBF" "File name\tFmin, Hz\tFmax, Hz\tNT\tD, %\tZPA\tNote\r\n";
    for (int i = 0; i < kTableRows; ++i)
        bytes += QStringLiteral("Спектр %1\t0.5\t50\t200\t5\t0.31\t-\r\n").arg(i).toUtf8();
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void BM_QuilletPdfOfTenPages(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString strContext = dir.filePath(QStringLiteral("context"));
    writePicture(dir.filePath(QStringLiteral("page.png")));
    writeTable(dir.filePath(QStringLiteral("table.TMP")));
    // The job is set up once, before timing; each page adds the picture, a title numbered from 1,
    // "-ss 20", the table and "-pb".
    QStringList job{QStringLiteral("--context"), strContext, QStringLiteral("--reset-context")};
    for (int nPage = 0; nPage < kPages; ++nPage)
        job << QStringLiteral("-i") << dir.filePath(QStringLiteral("page.png")) << QStringLiteral("-t")
            << QStringLiteral("Рисунок %1").arg(nPage + 1) << QStringLiteral("-ss") << QStringLiteral("20")
            << QStringLiteral("-tb") << dir.filePath(QStringLiteral("table.TMP")) << QStringLiteral("-pb");
    if (!runQuillet(job)) {
        state.SkipWithError("the job could not be set up");
        return;
    }
    // Each timed iteration runs only "-cp" against the context set up above, writing to the same
    // PDF path every time.
    const QStringList write{QStringLiteral("--context"), strContext, QStringLiteral("-cp"),
                            dir.filePath(QStringLiteral("report.pdf"))};
    for (auto _ : state)
        if (!runQuillet(write))
            state.SkipWithError("the report was not written");
}
// Real time is needed because the work is done in a child process, whose CPU time this process
// does not count.
BENCHMARK(BM_QuilletPdfOfTenPages)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
