// Writes the seeds that the program's own writers make into the corpus folders: a project of
// spectra, an accelerogram and a plot template as .trp and .trpx (and again with a second page),
// its curves as VM export and drag texts and in the curve text formats, the template file and a
// backup list.
// Usage: fuzz_seed_writer <fuzz/corpus folder>
#include "fuzz_support.h"

#include "commands/accel_import_flow.h"
#include "core/page_list.h"
#include "core/plot_state_holder.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "io/binary_project_file.h"
#include "io/dat_spectrum_format.h"
#include "io/korund_rs_format.h"
#include "io/plot_template_format.h"
#include "io/report_template_file.h"
#include "io/single_acceleration_format.h"
#include "io/time_acceleration_format.h"
#include "io/varnik_rs_format.h"
#include "io/vm_export.h"
#include "io/vm_format.h"
#include "io/xml_project_file.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Writes bytes to strCorpus/strTarget/strName, creating the target folder first and overwriting
// any file already there. A failed open or a short write is reported on stderr and gives false; an
// empty array is written as an empty file and counts as success.
bool writeSeed(const QString& strCorpus, const QString& strTarget, const QString& strName, const QByteArray& bytes)
{
    QDir(strCorpus).mkpath(strTarget);
    QFile file(strCorpus + QLatin1Char('/') + strTarget + QLatin1Char('/') + strName);
    const bool bWritten = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    if (!bWritten)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
    return bWritten;
}

// The whole file, or an empty array when it cannot be opened. An unreadable file therefore ends up
// as an empty seed rather than a failure.
QByteArray fileBytes(const QString& strPath)
{
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One entry for every curve of every record in the chain from pFirst, in chain order and then
// curve order, each with its optional part left empty.
CurveSelection allCurves(const CRecord* pFirst)
{
    CurveSelection selection;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (int nCurve = 0; nCurve < p->nCurveCount; ++nCurve)
            selection.push_back({CurveRef{p->nId, nCurve}, std::nullopt});
    return selection;
}

} // namespace

// Exits with 2 on wrong usage, with 1 when the sample records are missing or any seed could not be
// built or written, and with 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString strCorpus = QString::fromLocal8Bit(argv[1]);
    // The same process set-up as the fuzz drivers, done before any document is made.
    prepareFuzzProcess();

    CPlotStateHolder plotState;
    CPageList pageList;
    CTremorDoc doc;
    doc.pPageList = &pageList;
    doc.pPlotState = &plotState;
    addExistingRecords(doc);
    // A short accelerogram text: a first line followed by eight sample values. It is imported
    // below through the program's own accelerogram flow.
    const QByteArray th = "8 0.01\n0\n0.1\n0.3\n-0.2\n0.05\n-0.1\n0.02\n0\n";
    FuzzImportQuestions questions;
    importAccelerogramFiles(doc, questions, {writeFuzzInput(QStringLiteral("written.th"),
                                                            reinterpret_cast<const std::uint8_t*>(th.constData()),
                                                            static_cast<std::size_t>(th.size()))},
                            false);
    // The first record of the chain is used as the spectra and the third as the accelerogram. If
    // the chain holds fewer than three records, none of the seeds can be made and the run ends
    // with 1.
    const CRecord* pSpectra = doc.pFirstRecord;
    const CRecord* pAccel = pSpectra != nullptr && pSpectra->pNext != nullptr ? pSpectra->pNext->pNext : nullptr;
    if (pAccel == nullptr) {
        std::fprintf(stderr, "the sample records were not read\n");
        return 1;
    }

    // A template on the first record's spectra display, added to the process-wide list. The
    // template file and the report template written below are both built from that list.
    auto spTemplate = std::make_shared<CPlotTemplate>(doc.pFirstRecord, CTremorDoc::kDisplaySpectra, 0, true);
    spTemplate->setName(QStringLiteral("Floor 3"));
    CPlotTemplateList::instance().append(spTemplate);

    // bAll comes last in every && so that one failure does not skip the seeds after it. A build
    // that fails writes no seed for its format.
    bool bAll = true;
    QByteArray bytes;
    bAll = buildBinaryProject(doc, bytes) && writeSeed(strCorpus, QStringLiteral("trp"), QStringLiteral("written.trp"), bytes) && bAll;
    // Emptied so the next build starts from no bytes.
    bytes.clear();
    bAll = buildXmlProject(doc, bytes) && writeSeed(strCorpus, QStringLiteral("trpx"), QStringLiteral("written.trpx"), bytes) && bAll;

    QString strDefaultName;
    const CurveSelection selection = allCurves(doc.pFirstRecord);
    bAll = writeSeed(strCorpus, QStringLiteral("vm"), QStringLiteral("written_export.vm"),
                     QByteArray::fromStdString(vmFileBytes(vmExportText(doc.pFirstRecord, selection, strDefaultName)))) && bAll;
    bAll = writeSeed(strCorpus, QStringLiteral("vm"), QStringLiteral("written_drag.vm"),
                     QByteArray::fromStdString(buildDragText(doc.pFirstRecord, selection))) && bAll;

    // Each curve text writer is given the record and curve 0. Its text is stored as Latin-1 bytes,
    // so characters outside Latin-1 do not survive.
    bAll = writeSeed(strCorpus, QStringLiteral("normal_dat"), QStringLiteral("written.dat"), datCurveText(*pSpectra, 0).toLatin1()) && bAll;
    bAll = writeSeed(strCorpus, QStringLiteral("varnik_rs"), QStringLiteral("written.rs"), varnikCurveText(*pSpectra, 0).toLatin1()) && bAll;
    bAll = writeSeed(strCorpus, QStringLiteral("korund_rs"), QStringLiteral("written.rs"), korundCurveText(*pSpectra, 0).toLatin1()) && bAll;
    bAll = writeSeed(strCorpus, QStringLiteral("single_acceleration"), QStringLiteral("written.th"), thCurveText(*pAccel, 0).toLatin1()) && bAll;
    bAll = writeSeed(strCorpus, QStringLiteral("time_acceleration"), QStringLiteral("written.dat"),
                     timeAccelerationCurveText(*pAccel, 0).toLatin1()) && bAll;

    // The template file is saved in the fuzz folder first, then its bytes are read back into the
    // corpus. If the save fails, the seed is not written.
    const QString strTemplates = fuzzFolderPath() + QStringLiteral("/written.trpt");
    bAll = savePlotTemplateFile(strTemplates, CPlotTemplateList::instance()) &&
           writeSeed(strCorpus, QStringLiteral("plot_template"), QStringLiteral("written.trpt"), fileBytes(strTemplates)) && bAll;

    // A report template with two fields changed from their defaults, written together with the
    // process-wide template list.
    ReportTemplate report;
    report.nDescriptionPosition = 2;
    report.bInsertPageDescription = true;
    bAll = writeSeed(strCorpus, QStringLiteral("report_template"), QStringLiteral("written.rptx"),
                     reportTemplateBytes(report, &CPlotTemplateList::instance())) && bAll;

    // The same project with a second page holding the accelerogram imported once more: the pages
    // of both project files.
    pageList.appendNewPage(doc, &plotState);
    importAccelerogramFiles(doc, questions, {writeFuzzInput(QStringLiteral("written_page2.th"),
                                                            reinterpret_cast<const std::uint8_t*>(th.constData()),
                                                            static_cast<std::size_t>(th.size()))},
                            false);
    // The same two builds as before, now on the document that has two pages.
    bytes.clear();
    bAll = buildBinaryProject(doc, bytes) &&
           writeSeed(strCorpus, QStringLiteral("trp"), QStringLiteral("written_two_pages.trp"), bytes) && bAll;
    bytes.clear();
    bAll = buildXmlProject(doc, bytes) &&
           writeSeed(strCorpus, QStringLiteral("trpx"), QStringLiteral("written_two_pages.trpx"), bytes) && bAll;

    // The store's list names files that must exist; the seed keeps the names the fuzz folder gave.
    CBackupManager::Setup setup;
    // The store's files and list live in a store subfolder of the fuzz folder.
    setup.strFolder = fuzzFolderPath() + QStringLiteral("/store");
    CBackupManager store(setup);
    // backupPathFor with an empty name chooses the path. Opening it for writing creates the empty
    // file, which is closed when the temporary QFile goes; registerBackup then records it.
    const QString strBackup = store.backupPathFor(QString());
    QFile(strBackup).open(QIODevice::WriteOnly);
    bAll = store.registerBackup(strBackup, QString()) &&
           writeSeed(strCorpus, QStringLiteral("backup_list"), QStringLiteral("written.txt"), fileBytes(store.listFilePath())) && bAll;
    // Reached only with the sample records read; the result reflects every seed above.
    return bAll ? 0 : 1;
}
