#include "fuzz_support.h"

#include "commands/accel_import_flow.h"
#include "commands/spectrum_import_flow.h"
#include "core/console_output.h"
#include "core/page_list.h"
#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/dat_spectrum_format.h"
#include "io/import_context.h"
#include "io/single_column_history.h"
#include "io/spectrum_import_dialog_texts.h"
#include "io/text_lines.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& fuzzFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "fuzz: no temporary folder\n");
        std::abort();
    }
    return folder;
}

} // namespace

void prepareFuzzProcess()
{
    setInterfaceLanguage(kLanguageEnglish);
    setConsoleSink([](const QString&) {});
    fuzzFolder();
}

QString fuzzFolderPath()
{
    return fuzzFolder().path();
}

QString writeFuzzInput(const QString& strName, const std::uint8_t* pData, std::size_t nSize)
{
    const QString strPath = fuzzFolder().filePath(strName);
    // A new file each time: overwriting one in place makes ext4 flush it at every close, which
    // slows the fuzzer several times over.
    QFile::remove(strPath);
    QFile file(strPath);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const qint64 nWritten = file.write(reinterpret_cast<const char*>(pData), static_cast<qint64>(nSize));
    return nWritten == static_cast<qint64>(nSize) ? strPath : QString();
}

FuzzImportQuestions::FuzzImportQuestions()
{
    unscriptedCoincidentMode = 2;
    unscriptedStep = 0.01;
}

std::optional<int> FuzzImportQuestions::confirmCommentLines(const QString& strPath)
{
    asked.push_back("comment lines");
    return commentLinesFromPickerIndex(commentLinesPickerIndex(commentLinesView(strPath).nCounted));
}

namespace {

// The input as the one file of an import into an empty document with the fuzz answers.
template <class Import>
void importInput(const std::uint8_t* pData, std::size_t nSize, Import import)
{
    const QString strPath = writeFuzzInput(QStringLiteral("input.txt"), pData, nSize);
    if (strPath.isEmpty())
        return;
    FuzzImportQuestions questions;
    CTremorDoc doc;
    import(doc, questions, strPath);
}

} // namespace

void importSpectrumInput(int nFileType, const std::uint8_t* pData, std::size_t nSize)
{
    importInput(pData, nSize, [nFileType](CTremorDoc& doc, FuzzImportQuestions& questions, const QString& strPath) {
        questions.spectrumFileType = nFileType;
        ImportContext context{doc, questions, singleColumnHistoryReader(questions)};
        importSpectrumFiles(context, {strPath}, false);
    });
}

void importAccelerogramInput(int nFileType, const std::uint8_t* pData, std::size_t nSize)
{
    importInput(pData, nSize, [nFileType](CTremorDoc& doc, FuzzImportQuestions& questions, const QString& strPath) {
        questions.accelFileType = nFileType;
        importAccelerogramFiles(doc, questions, {strPath}, false);
    });
}

void addExistingRecords(CTremorDoc& doc)
{
    FuzzImportQuestions questions;
    ImportContext context{doc, questions, {}};
    const CTextLines text = CTextLines::fromBytes("0.5 0.1 0.2\n1 0.3 0.4\n10 0.5 0.6\n50 0.2 0.3\n",
                                                  QStringLiteral("existing.dat"));
    importDatSpectrum(context, text, false, 5.0, CRecord::kSpectra, false);
    importDatSpectrum(context, text, true, 2.0, CRecord::kSpectra, false);
}

namespace {

// A document wired to a page list and a plot state of its own; no frame and no questions, so
// that messages go to the (discarded) Messages pane.
struct ProjectDocument {
    ProjectDocument()
    {
        doc.pPageList = &pageList;
        doc.pPlotState = &plotState;
    }
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    // Destroyed after the document, which keeps pointers to them.
    CPlotStateHolder plotState;
    CPageList pageList;
    CTremorDoc doc;
};

} // namespace

void openAndMergeProject(QByteArrayView bytes, ProjectParser parse)
{
    {
        ProjectDocument opened;
        CProjectContent content;
        if (parse(bytes, content).status != ProjectReadStatus::Refused)
            content.commitOpen(opened.doc);
    }
    ProjectDocument merged;
    addExistingRecords(merged.doc);
    CProjectContent content;
    // Adding takes a whole file and one damaged only in its pages, as the program does.
    const ProjectReadResult result = parse(bytes, content);
    if (result.status == ProjectReadStatus::Read ||
        (result.status == ProjectReadStatus::PartlyRead && result.damage == ProjectDamage::InPages))
        content.commitMerge(merged.doc);
}
