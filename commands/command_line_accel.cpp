#include "commands/command_line_accel.h"

#include "commands/accel_import_flow.h"
#include "core/added_records.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/import_context.h"
#include "io/message_format.h"
#include "io/vm_import.h"

#include <QStringList>

#include <cctype>
#include <charconv>
#include <string>

namespace {
constexpr unsigned kStrIncorrectDataType = 61317; // %s path

// Leading blanks, an optional sign and the number that follows, as the C library's conversion
// reads them; 0 when there is none.
template <typename T>
T leadingNumber(const QString& strItem)
{
    const std::string text = strItem.trimmed().toStdString();
    std::size_t nStart = 0;
    if (nStart < text.size() && text[nStart] == '+')
        ++nStart;
    T value = 0;
    const auto result = std::from_chars(text.data() + nStart, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0;
}

// Accelerogram file types of the import dialog are numbered from 1; those of the command line
// from 0.
bool readEntry(CTremorDoc& doc, AccelImportQuestions& questions, ImportContext& context,
               const CommandLineAccelEntry& entry)
{
    switch (entry.nDataType) {
    case 0:
    case 1:
    case 2:
        (void)importAccelerogramFile(context, questions, entry.nDataType + 1, entry.strPath);
        return true;
    case 3:
        (void)importVmAccelerograms(context, entry.strPath, false);
        return true;
    default:
        doc.flushMessage(formatStringId(kStrIncorrectDataType, entry.strPath));
        return false;
    }
}

void scaleRecord(CRecord& record, float fFactor)
{
    for (std::vector<float>& curve : record.ppY)
        for (float& fValue : curve)
            fValue *= fFactor;
    CTremorDoc::updateRecordRanges(&record);
}
} // namespace

std::vector<CommandLineAccelEntry> parseCommandLineAccelerograms(const QString& strCommandLine, bool bScaled)
{
    std::vector<CommandLineAccelEntry> entries;
    const QString strSwitch = bScaled ? QStringLiteral("-accelm") : QStringLiteral("-accel:");
    const qsizetype nSwitch = strCommandLine.indexOf(strSwitch);
    if (nSwitch < 0)
        return entries;
    const qsizetype nStart = nSwitch + (bScaled ? 9 : 8);
    if (nStart >= strCommandLine.size())
        return entries;
    const qsizetype nEnd = strCommandLine.indexOf(QLatin1Char('"'), nStart + 1);
    if (nEnd < 0)
        return entries;
    const QStringList items = strCommandLine.mid(nStart, nEnd - nStart).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const qsizetype nPerEntry = bScaled ? 3 : 2;
    for (qsizetype i = 0; i + nPerEntry <= items.size(); i += nPerEntry) {
        CommandLineAccelEntry entry;
        entry.strPath = items.at(i);
        entry.nDataType = leadingNumber<int>(items.at(i + 1));
        if (bScaled)
            entry.fFactor = static_cast<float>(leadingNumber<double>(items.at(i + 2)));
        entries.push_back(entry);
    }
    return entries;
}

void openAccelerogramsFromCommandLine(CTremorDoc& doc, AccelImportQuestions& questions, const QString& strCommandLine,
                                      bool bScaled)
{
    if (strCommandLine.isEmpty())
        return;
    const std::vector<CommandLineAccelEntry> entries = parseCommandLineAccelerograms(strCommandLine, bScaled);
    if (entries.empty())
        return;
    ImportContext context{doc, questions, {}};
    CAddedRecords added(doc);
    for (const CommandLineAccelEntry& entry : entries) {
        CRecord* pBefore = lastRecordOfChain(doc.pFirstRecord);
        if (!readEntry(doc, questions, context, entry))
            continue;
        CRecord* pFirstAdded = pBefore != nullptr ? pBefore->pNext : doc.pFirstRecord;
        // The VM import settles the units of its records itself (by the names in the file, or
        // asked once): asking again at the end would divide their values a second time.
        if (entry.nDataType == 3)
            for (CRecord* p = pFirstAdded; p != nullptr; p = p->pNext)
                added.leaveOut(p);
        if (!bScaled || pFirstAdded == nullptr)
            continue;
        // A VM file adds several records: each of them takes the factor.
        for (CRecord* p = pFirstAdded; p != nullptr; p = p->pNext)
            scaleRecord(*p, entry.fFactor);
        doc.SetModifiedFlag(true);
    }
    added.defineUnits(doc, questions, [](CRecord* pRecord) { CTremorDoc::updateRecordRanges(pRecord); });
}
