#include "commands/command_line_accel.h"

#include "commands/accel_import_flow.h"
#include "core/added_records.h"
#include "core/c_locale_chars.h"
#include "core/command_line.h"
#include "core/leading_number.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/accel_import_strings.h"
#include "io/held_added_lines.h"
#include "io/import_context.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "io/vm_import.h"
#include "ops/scale_spectrum_strings.h"

#include <QStringList>

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {
constexpr unsigned kStrIncorrectDataType = 61317; // %s path
constexpr unsigned kStrIncorrectScaleFactor = 25448; // %s path
// The data type of the accelerograms of a VM file.
constexpr int kCommandLineVmAccelerograms = 3;
// The data type of an entry whose data type item is empty: reported as unknown.
constexpr int kNoDataType = -1;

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
        // Announced as the import command announces each of its files.
        doc.flushMessage(formatStringId(kStrImportAccelFromFile, entry.strPath));
        (void)importAccelerogramFile(context, questions, entry.nDataType + 1, entry.strPath);
        return true;
    case kCommandLineVmAccelerograms:
        (void)importVmAccelerograms(context, entry.strPath, false);
        return true;
    default:
        doc.flushMessage(formatStringId(kStrIncorrectDataType, entry.strPath));
        return false;
    }
}

// The factor as a float. A magnitude beyond the float range becomes an infinity of its sign
// here rather than through a conversion the language leaves undefined; the entry is refused.
float narrowedFactor(double dFactor)
{
    if (std::isfinite(dFactor) && std::fabs(dFactor) > FLT_MAX)
        return dFactor > 0.0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(dFactor);
}

// The factor of an item that is one number and nothing else (blanks around it allowed), in the
// "C" locale; NaN, which refuses the entry, for an item that is no number ("abc" would scale
// the file to zeros) or a number followed by more ("9,81" would scale it by 9).
float factorOfItem(const QString& strItem)
{
    qsizetype nUsed = 0;
    const double dFactor = parseLeadingDouble(strItem, &nUsed);
    if (nUsed == 0)
        return std::numeric_limits<float>::quiet_NaN();
    for (qsizetype i = nUsed; i < strItem.size(); ++i)
        if (!isCSpace(strItem.at(i).unicode()))
            return std::numeric_limits<float>::quiet_NaN();
    return narrowedFactor(dFactor);
}

// An empty item, or one of blanks only: no data type and no factor.
bool isBlankItem(const QString& strItem)
{
    return strItem.trimmed().isEmpty();
}

// A path is no number. An entry refused for an empty item in a list of triples may have had
// that item put in by a doubled separator, which pushed the entry's own remaining items (its
// data type and factor, or its factor) along: up to nPushed numbers from nFrom on are taken as
// the refused entry's own. Empty items are no path either and pass over whatever their number,
// so that a second doubled separator does not make the entry's own items a path and the next
// path's data type a factor. The index of the next path.
qsizetype afterPushedItems(const QStringList& items, qsizetype nFrom, int nPushed)
{
    qsizetype i = nFrom;
    for (int nNumbers = 0; i < items.size(); ++i) {
        if (isBlankItem(items.at(i)))
            continue;
        if (nNumbers == nPushed || std::isnan(factorOfItem(items.at(i))))
            break;
        ++nNumbers;
    }
    return i;
}

// Whether every value of the records from pFirst on stays a finite float when scaled.
bool scaledValuesFit(const CRecord* pFirst, float fFactor)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        for (const std::vector<float>& curve : p->ppY)
            for (const float fValue : curve)
                if (!std::isfinite(fValue * fFactor))
                    return false;
    return true;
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
    const QString strList = strCommandLine.mid(nStart, nEnd - nStart);
    // Empty items are dropped in the pairs of the first form. In the triples of the second an
    // empty item stands in its place, so that an empty factor ("a.dat;1;;b.th;0;2") refuses its
    // own file rather than taking the next path for a factor; separators at the list's ends
    // are still dropped.
    QStringList items = strList.split(QLatin1Char(';'), bScaled ? Qt::KeepEmptyParts : Qt::SkipEmptyParts);
    while (!items.isEmpty() && isBlankItem(items.constFirst()))
        items.removeFirst();
    while (!items.isEmpty() && isBlankItem(items.constLast()))
        items.removeLast();
    const qsizetype nPerEntry = bScaled ? 3 : 2;
    for (qsizetype i = 0; i < items.size();) {
        // A doubled separator between two entries: no path is empty or blanks only, and the
        // next item is the path (read as one, the next path would be the data type and its data
        // type the factor).
        if (isBlankItem(items.at(i))) {
            ++i;
            continue;
        }
        CommandLineAccelEntry entry;
        entry.strPath = items.at(i);
        // A path that ends the list without its data type (and factor) names no file: the list
        // was cut short, and nothing is read or reported for it.
        if (i + 1 >= items.size())
            break;
        if (bScaled && isBlankItem(items.at(i + 1))) {
            // An empty data type is no data type: read as 0 it would take the file for a TH
            // file and scale it by what was meant as its type.
            entry.nDataType = kNoDataType;
            entries.push_back(entry);
            i = afterPushedItems(items, i + 2, 2);
            continue;
        }
        entry.nDataType = leadingNumber<int>(items.at(i + 1));
        if (bScaled) {
            entry.fFactor = i + 2 < items.size() ? factorOfItem(items.at(i + 2)) : std::numeric_limits<float>::quiet_NaN();
            if (i + 2 < items.size() && isBlankItem(items.at(i + 2))) {
                entries.push_back(entry);
                i = afterPushedItems(items, i + 3, 1);
                continue;
            }
        }
        entries.push_back(entry);
        i += nPerEntry;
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
    // A file's records may still be refused by its factor or by the units settled at the end:
    // the line that names a file added waits until its records have stayed.
    CHeldAddedLines heldLines;
    ImportContext context{doc, questions, {}};
    context.pHeldAddedLines = &heldLines;
    CAddedRecords added(doc);
    for (CommandLineAccelEntry entry : entries) {
        // Held by its absolute path from here on (records' source files, messages).
        entry.strPath = absoluteCommandLinePath(entry.strPath);
        if (bScaled && !std::isfinite(entry.fFactor)) {
            doc.flushMessage(formatStringId(kStrIncorrectScaleFactor, entry.strPath));
            continue;
        }
        CRecord* pBefore = lastRecordOfChain(doc.pFirstRecord);
        if (!readEntry(doc, questions, context, entry))
            continue;
        CRecord* pFirstAdded = pBefore != nullptr ? pBefore->pNext : doc.pFirstRecord;
        if (pFirstAdded == nullptr) {
            // A file that gives nothing is named, as the import command names it, whatever its
            // reader said (a file that does not exist makes its reader say nothing); the VM
            // import names such a file itself.
            if (entry.nDataType != kCommandLineVmAccelerograms)
                doc.flushMessage(formatStringId(kStrFileLoadFailed, entry.strPath));
            continue;
        }
        if (bScaled && !scaledValuesFit(pFirstAdded, entry.fFactor)) {
            // The entry's records are the end of the chain: cut them off.
            if (pBefore != nullptr)
                pBefore->pNext = nullptr;
            else
                doc.pFirstRecord = nullptr;
            deleteRecordChain(pFirstAdded);
            doc.flushMessage(formatStringId(kStrScaleOverflow, entry.strPath));
            continue;
        }
        // The VM import settles the units of its records itself (by the names in the file, or
        // asked once): asking again at the end would divide their values a second time.
        if (entry.nDataType == kCommandLineVmAccelerograms)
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
    heldLines.writeKept(doc);
}
