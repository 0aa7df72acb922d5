/*
 * Builds the two projects the save-loop program writes over one another, and makes one save of a
 * document per call. fillProject chains kRecords newly allocated accelerogram records onto the
 * document's first-record link, each of kPoints evenly timed samples whose values and names depend
 * on the variant. modeName and modeNamed turn a Mode into the program's first argument and back.
 * saveOnce dispatches on the Mode to the binary or XML project writer, or to writeBackup into the
 * store. fillProject expects an empty document, as it writes its first record straight into
 * doc.pFirstRecord.
 */
#include "io/save_loop/save_loop_project.h"

#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/backup_manager.h"
#include "io/binary_project_file.h"
#include "io/document_services.h"
#include "io/xml_project_file.h"

namespace saveloop {

namespace {

// Sample j of every record stands at j × 0.005 s, so the last of the 100000 samples stands near
// 499.995 s.
constexpr float kTimeStep = 0.005f;

} // namespace

void fillProject(CTremorDoc& doc, Variant variant)
{
    const bool bA = variant == Variant::A;
    const float fAmplitude = bA ? 1.0f : 2.5f;
    // ppLink always points at the link the next record goes into: first the document's head, then
    // the pNext of the record just added, so the records keep the order r = 0, 1, 2 and the
    // document's chain holds every one of them.
    CRecord** ppLink = &doc.pFirstRecord;
    for (int r = 0; r < kRecords; ++r) {
        auto* pRecord = new CRecord(CRecord::kAccelerograms);
        pRecord->allocate(kPoints, 2);
        // Names differ only by the variant letter, e.g. "A accelerogram 1" against "B accelerogram
        // 1"; holdsTheSameProject in the main program compares the first record's short name to
        // tell A from B.
        pRecord->strShortName = QStringLiteral("%1 accelerogram %2").arg(bA ? u'A' : u'B').arg(r + 1);
        pRecord->curveNames[0] = pRecord->strShortName;
        pRecord->pDamping[0] = 0.0f;
        pRecord->pVisible[0] = 1;
        // For r = 1, j = 2 the value is amplitude × (1 + 15 % 97) = amplitude × 16, so 16 in A and
        // 40 in B; the factor runs from 1 to 97.
        for (int j = 0; j < kPoints; ++j) {
            const auto i = static_cast<std::size_t>(j);
            const float fTime = kTimeStep * static_cast<float>(j);
            pRecord->ppX[0][i] = fTime;
            // Never zero, so that the two variants differ at every point.
            pRecord->ppY[0][i] = fAmplitude * static_cast<float>(1 + (7 * j + r) % 97);
        }
        *ppLink = pRecord;
        ppLink = &pRecord->pNext;
    }
}

QString modeName(Mode mode)
{
    switch (mode) {
    case Mode::Binary:
        return QStringLiteral("trp");
    case Mode::Xml:
        return QStringLiteral("trpx");
    case Mode::Backup:
        return QStringLiteral("backup");
    case Mode::Autosave:
        return QStringLiteral("autosave");
    }
    // Returned only for a value outside the four enumerators, since each of them returns inside
    // the switch.
    return {};
}

std::optional<Mode> modeNamed(const QString& strName)
{
    // Compares each mode's name exactly and case-sensitively, so "TRP" or any unknown word gives
    // nullopt, which the main program turns into its usage message.
    for (const Mode mode : {Mode::Binary, Mode::Xml, Mode::Backup, Mode::Autosave}) {
        if (modeName(mode) == strName)
            return mode;
    }
    return std::nullopt;
}

bool saveOnce(Mode mode, CTremorDoc& doc, const QString& strProjectFile, CBackupManager* pStore)
{
    switch (mode) {
    case Mode::Binary:
        return writeBinaryProject(doc, strProjectFile, true);
    case Mode::Xml:
        return writeXmlProject(doc, strProjectFile);
    case Mode::Backup:
    case Mode::Autosave:
        // The backup modes set the project path on the document itself, so the backup is made as
        // the backup of that project file; the Binary and Xml writers take the path as an argument
        // instead.
        doc.strProjectPath = strProjectFile;
        // Without a store the save fails rather than dereferencing a null pointer.
        return pStore != nullptr && writeBackup(doc, *pStore);
    }
    return false;
}

} // namespace saveloop
