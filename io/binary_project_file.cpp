#include "io/binary_project_file.h"

#include "core/console_output.h"
#include "core/main_frame_link.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/plot_state_provider.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/axis_settings_block.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/link_paths.h"
#include "io/linked_point_budget.h"
#include "io/plot_template_format.h"
#include "io/project_file_io.h"
#include "io/project_io_strings.h"
#include "io/record_block.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kSignature[] = "Tremor";
constexpr qsizetype kSignatureBytes = 6;

// File versions that added fields of the header.
constexpr int kFirstVersionWithLabels = 4;
constexpr int kFirstVersionWithGraphicTitle = 10;
constexpr int kFirstVersionWithTemplates = 11;
constexpr int kFirstVersionWithLegend = 12;
constexpr int kFirstVersionWithDescription = 13;
constexpr int kFirstVersionWithTimeLabels = 13;
constexpr int kFirstVersionWithAxisSettings = 18;
constexpr int kFirstVersionWithTimeRanges = 19;
constexpr int kFirstVersionWithReportBlob = 20;
// Versions up to this one hold four more labels after the English acceleration label.
constexpr int kLastVersionWithOldLabels = 20;

// The writer writes every label and title in full, however long (a page description of a few
// thousand characters is ordinary), so the reader takes any that fits in the file: these caps
// are far above any typed text, and a count that runs past the end of the bytes is damage
// whatever its size. (Older readers took at most 2047 bytes or characters and refused the
// program's own files beyond that.)
constexpr qint32 kMaxLabelBytes = 1 << 20;
constexpr qint32 kMaxTitleUnits = 1 << 20;
// A stored label of this many characters or fewer leaves the document's label as it is.
constexpr int kShortestLabelKept = 3;
// Far above any report template.
constexpr qint32 kMaxReportBlobBytes = 1 << 28;

// Windows-1251 has no superscript digits, yet the unit tables show "sec2" as "sec²" and the
// axis labels are built from them ("Acceleration, m/sec²"). A label field holds such a digit
// as "^" and the digit, which the code page holds and any reader of the file shows as a power,
// and "^2" or "^3" read back (not followed by a further digit, as in "10^23") is the
// superscript again: the program's labels come back as they were written.
struct LabelSuperscript {
    char16_t cSuperscript;
    char16_t cDigit;
};
constexpr LabelSuperscript kLabelSuperscripts[] = {{u'\u00B2', u'2'}, {u'\u00B3', u'3'}};
constexpr char16_t kLabelPowerSign = u'^';

QString labelForAnsiField(const QString& strLabel)
{
    QString strStored = strLabel;
    for (const LabelSuperscript& superscript : kLabelSuperscripts)
        strStored.replace(QChar(superscript.cSuperscript), QString(QChar(kLabelPowerSign)) + QChar(superscript.cDigit));
    return strStored;
}

QString labelFromAnsiField(const QString& strStored)
{
    QString strLabel;
    strLabel.reserve(strStored.size());
    const qsizetype nSize = strStored.size();
    for (qsizetype i = 0; i < nSize; ++i) {
        if (strStored[i] == kLabelPowerSign && i + 1 < nSize && !(i + 2 < nSize && strStored[i + 2].isDigit())) {
            const auto found = std::find_if(std::begin(kLabelSuperscripts), std::end(kLabelSuperscripts),
                                            [cDigit = strStored[i + 1]](const LabelSuperscript& superscript) {
                                                return cDigit == superscript.cDigit;
                                            });
            if (found != std::end(kLabelSuperscripts)) {
                strLabel += QChar(found->cSuperscript);
                ++i;
                continue;
            }
        }
        strLabel += strStored[i];
    }
    return strLabel;
}

bool readLabel(CBinaryReader& reader, std::optional<QString>& strLabel)
{
    QString strRead;
    if (!reader.readAnsiString(strRead, kMaxLabelBytes))
        return false;
    if (strRead.size() > kShortestLabelKept)
        strLabel = labelFromAnsiField(strRead);
    return true;
}

// A block read through the QIODevice interface of its owner, from the bytes that follow.
template <class ReadBlock>
bool readDeviceBlock(CBinaryReader& reader, qsizetype nBytes, ReadBlock readBlock)
{
    QByteArrayView view;
    if (!reader.readBytes(nBytes, view))
        return false;
    QByteArray block(view.data(), view.size());
    QBuffer buffer(&block);
    buffer.open(QIODevice::ReadOnly);
    readBlock(buffer);
    return true;
}

template <class WriteBlock>
void writeDeviceBlock(CBinaryWriter& writer, WriteBlock writeBlock)
{
    QByteArray block;
    QBuffer buffer(&block);
    buffer.open(QIODevice::WriteOnly);
    writeBlock(buffer);
    buffer.close();
    writer.writeBytes(block);
}

// Below version 18 the axis settings come from the ranges and the three automatic-scale
// switches.
void deriveAxisSettings(CProjectContent& content)
{
    content.axisSettings.convertFromOldScaling(
        {content.fAxisFMinimum, content.fAxisFMaximum, content.fAxisAMinimum, content.fAxisAMaximum},
        {content.fAxisFMinimumAccel, content.fAxisFMaximumAccel, content.fAxisAMinimumAccel, content.fAxisAMaximumAccel},
        content.bAutoZoom, content.bAutoZoomXOnly, content.bAutoZoomYOnly);
}

// Fields 4 to 35: everything before the records. False when a field is damaged or missing.
// templateWarnings receives a WARNING line per plot template whose values were brought into
// range.
bool readHeaderFields(CBinaryReader& reader, int nVersion, CProjectContent& content, QStringList& templateWarnings)
{
    if (!reader.readFloat(content.fAxisAMaximum) || !reader.readFloat(content.fAxisFMaximum) ||
        !reader.readFloat(content.fAxisAMinimum) || !reader.readFloat(content.fAxisFMinimum))
        return false;
    if (nVersion >= kFirstVersionWithTimeRanges) {
        if (!reader.readFloat(content.fAxisAMaximumAccel) || !reader.readFloat(content.fAxisFMaximumAccel) ||
            !reader.readFloat(content.fAxisAMinimumAccel) || !reader.readFloat(content.fAxisFMinimumAccel))
            return false;
    } else {
        content.fAxisAMaximumAccel = content.fAxisAMaximum;
        content.fAxisFMaximumAccel = content.fAxisFMaximum;
        content.fAxisAMinimumAccel = content.fAxisAMinimum;
        content.fAxisFMinimumAccel = content.fAxisFMinimum;
    }
    content.dropRangesNotFinite();

    qint32 nWords[5] = {};
    for (qint32& nWord : nWords)
        if (!reader.readInt32(nWord))
            return false;
    content.bAutoZoom = nWords[0] != 0;
    content.bAutoZoomXOnly = nWords[1] != 0;
    content.bAutoZoomYOnly = nWords[2] != 0;
    content.nLogXSpectra = nWords[3];
    content.nLogYSpectra = nWords[4];

    if (nVersion >= kFirstVersionWithLabels) {
        if (!readLabel(reader, content.strAccelAxisNameRu) || !readLabel(reader, content.strAccelAxisNameEn))
            return false;
        if (nVersion <= kLastVersionWithOldLabels) {
            QString strDropped;
            for (int i = 0; i < 4; ++i)
                if (!reader.readAnsiString(strDropped, kMaxLabelBytes))
                    return false;
        }
        if (!readLabel(reader, content.strFrequencyAxisNameRu) || !readLabel(reader, content.strFrequencyAxisNameEn))
            return false;
        if (nVersion >= kFirstVersionWithTimeLabels &&
            (!readLabel(reader, content.strTimeAxisNameRu) || !readLabel(reader, content.strTimeAxisNameEn)))
            return false;
    }

    CPageTitles& titles = content.pageTitles;
    if (nVersion >= kFirstVersionWithGraphicTitle && !reader.readUtf16String(titles.strGraphicTitle, kMaxTitleUnits))
        return false;
    if (nVersion >= kFirstVersionWithTemplates) {
        if (!reader.readUtf16String(titles.strTableTitle, kMaxTitleUnits) ||
            !readPlotTemplateBlock(reader, nVersion, content.plotTemplates, &templateWarnings))
            return false;
        content.bHasPlotTemplates = true;
    }
    if (nVersion >= kFirstVersionWithDescription) {
        qint32 nDisplayMode = 0;
        if (!reader.readUtf16String(titles.strDescription, kMaxTitleUnits) || !reader.readInt32(nDisplayMode))
            return false;
        content.nDisplayMode = nDisplayMode;
    }
    if (nVersion >= kFirstVersionWithLegend) {
        qint32 nLeft = 0, nTop = 0, nWidth = 0, nHeight = 0;
        if (!reader.readInt32(nLeft) || !reader.readInt32(nTop) || !reader.readInt32(nWidth) ||
            !reader.readInt32(nHeight))
            return false;
        content.rcLegend = WindowRect{nLeft, nTop, static_cast<int>(qint64(nLeft) + nWidth),
                                      static_cast<int>(qint64(nTop) + nHeight)};
    }

    if (nVersion >= kFirstVersionWithAxisSettings) {
        if (!readAxisSettingsBlock(reader, nVersion, content.axisSettings))
            return false;
    } else {
        deriveAxisSettings(content);
    }

    if (nVersion >= kFirstVersionWithReportBlob) {
        qint32 nBlobBytes = 0;
        QByteArrayView blob;
        if (!reader.readCount(nBlobBytes, kMaxReportBlobBytes, 1) || !reader.readBytes(nBlobBytes, blob))
            return false;
        content.reportBlob.assign(reinterpret_cast<const std::uint8_t*>(blob.data()),
                                  reinterpret_cast<const std::uint8_t*>(blob.data()) + blob.size());
    }
    if (nVersion >= CAVDScaleService::kFirstVersionWithBlock)
        return readDeviceBlock(reader, CAVDScaleService::kBinaryBlockSize,
                               [&](QIODevice& device) { content.avdScales.read(device, nVersion); });
    return true;
}

// Bytes the records of a chain take, roughly: their point values and a little for the rest.
qsizetype estimatedRecordBytes(const CRecord* pFirst)
{
    qsizetype nBytes = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        nBytes += 256 + qsizetype(std::max(0, p->nCurveCount)) * (128 + 8 * qsizetype(std::max(0, p->nPointCount)));
    return nBytes;
}

// The file is built in one buffer: sized once, it is never copied while it grows.
qsizetype estimatedProjectBytes(const CTremorDoc& doc)
{
    qsizetype nBytes = 4096 + estimatedRecordBytes(doc.pFirstRecord);
    if (doc.pPageList != nullptr)
        for (int i = 0; i < doc.pPageList->count(); ++i)
            if (const CPageState* pState = doc.pPageList->pageState(i); pState != nullptr && i != doc.pPageList->activePage())
                nBytes += 1024 + estimatedRecordBytes(pState->firstRecord());
    return nBytes;
}

bool sameRecordShape(const CRecord& a, const CRecord& b)
{
    return a.nCurveCount == b.nCurveCount && a.nPointCount == b.nPointCount && a.nLinkType == b.nLinkType &&
           a.pNumPoints == b.pNumPoints;
}

// Whether two record chains have the same records, curves and point counts, record by record
// in the order of the file: a record left out of either list (a value in one of its copies is
// damaged) is passed over in both.
bool sameRecordShapes(const CRecord* pA, const RecordListNotes& notesA, const CRecord* pB,
                      const RecordListNotes& notesB)
{
    if (notesA.nRecords != notesB.nRecords)
        return false;
    for (int nRecord = 1; nRecord <= notesA.nRecords; ++nRecord) {
        const bool bInA = !notesA.isLeftOut(nRecord);
        const bool bInB = !notesB.isLeftOut(nRecord);
        if ((bInA && pA == nullptr) || (bInB && pB == nullptr))
            return false;
        if (bInA && bInB && !sameRecordShape(*pA, *pB))
            return false;
        if (bInA)
            pA = pA->pNext;
        if (bInB)
            pB = pB->pNext;
    }
    return pA == nullptr && pB == nullptr;
}

ProjectReadResult refused(unsigned nReason)
{
    return {ProjectReadStatus::Refused, loadString(nReason)};
}

ProjectReadResult partlyRead(const QString& strError, ProjectDamage damage = ProjectDamage::CutShort)
{
    return {ProjectReadStatus::PartlyRead, strError, damage};
}

// What reading a file left out or changed, told once the pages it names have their places in
// the project: the plot templates', then the file's own section's, then the other pages'.
struct BinaryReadNotes {
    QStringList templateWarnings;
    RecordListNotes ownNotes;
    std::vector<CReadPages::PageRecordNotes> pageNotes;
    // The file's pages as read: whether it has them, their titles and the active index.
    bool bHasPages = false;
    std::vector<QString> pageTitles;
    int nActivePage = 0;
    QString strActiveTitle;

    // Takes what only the pages read hold, before they are committed.
    void takePages(CReadPages& pages, bool bFileHasPages)
    {
        bHasPages = bFileHasPages;
        pageNotes = std::move(pages.recordNotes);
        pages.recordNotes.clear();
        pageTitles.clear();
        for (const NewPage& page : pages.pages)
            pageTitles.push_back(page.strTitle);
        nActivePage = pages.nActivePage;
        strActiveTitle = pages.strActiveTitle;
    }
};

// Writes the lines, each naming its page by strTitleOf(the page's index in the file, -1 for the
// file's own section).
template <typename TitleOf>
void writeReadWarnings(const BinaryReadNotes& notes, const TitleOf& strTitleOf)
{
    QStringList lines = notes.templateWarnings;
    lines += recordListWarnings(notes.ownNotes, strTitleOf(-1));
    for (const CReadPages::PageRecordNotes& page : notes.pageNotes)
        lines += recordListWarnings(page.notes, strTitleOf(page.nPage));
    for (const QString& strLine : lines)
        consoleWrite(strLine);
}

// The lines naming each page by its title in the file: the file's own section by the title of
// its active page (of a file of one page, "Page 1").
void writeReadWarningsWithFileTitles(const BinaryReadNotes& notes)
{
    writeReadWarnings(notes, [&notes](int nFilePage) {
        if (nFilePage < 0)
            return notes.bHasPages && !notes.strActiveTitle.isEmpty()
                       ? notes.strActiveTitle
                       : CPageList::numberedPageTitle(notes.bHasPages ? notes.nActivePage + 1 : 1);
        return notes.pageTitles[static_cast<std::size_t>(nFilePage)];
    });
}

// The lines naming each page as the project's tabs show it once the file was committed: the
// file's own section is the current page, and the file's page i the page nFirstPage + i (Open:
// the first page; Add project: the page the add made, after the pages open before).
void writeReadWarningsWithPageTitles(const BinaryReadNotes& notes, const CTremorDoc& doc, int nFirstPage)
{
    if (doc.pPageList == nullptr) {
        writeReadWarningsWithFileTitles(notes);
        return;
    }
    const CPageList& pageList = *doc.pPageList;
    writeReadWarnings(notes, [&](int nFilePage) {
        if (nFilePage >= 0)
            return pageList.pageTitle(nFirstPage + nFilePage);
        // A current page without a title is named by its place, as a file's own section is.
        const QString strTitle = pageList.pageTitle(pageList.activePage());
        return strTitle.isEmpty() ? CPageList::numberedPageTitle(pageList.activePage() + 1) : strTitle;
    });
}

ProjectReadResult readProjectRecords(CBinaryReader& reader, int nReserved, int nVersion, CProjectContent& content,
                                     RecordListNotes& ownNotes)
{
    CLinkedPointBudget budget;
    const RecordBlockResult end = readRecordList(reader, nVersion, content.pFirstRecord, budget, &ownNotes);
    // Linked records that ask for more memory than a project may take refuse the whole file.
    if (budget.exceeded())
        return refused(kStrStructureBroken);
    if (end == RecordBlockResult::Unreadable || end == RecordBlockResult::CutOff)
        return partlyRead(loadString(kStrFileStructureBroken));
    if (end == RecordBlockResult::PagesMarker) {
        content.bHasPages = true;
        const bool bPagesRead = readPagesBlock(reader, nReserved, nVersion, content.pages, budget);
        if (budget.exceeded())
            return refused(kStrStructureBroken);
        if (!bPagesRead)
            return partlyRead(content.pages.strError.isEmpty()
                                  ? loadString(kStrPagesNotLoaded)
                                  : loadString(kStrPagesNotLoaded) + QLatin1Char('\n') + content.pages.strError,
                              ProjectDamage::InPages);
        // The active page's entry repeats the file's own section, which is kept in its place;
        // a section that is another page's, value for value, was written from that page (an
        // active index edited by hand), which then keeps its place and every page its own
        // records. Any other difference is damage (a file cut at a record's end inside its
        // last, active page): the user is told.
        const auto nActive = static_cast<std::size_t>(content.pages.nActivePage);
        const bool bActiveOfSameShape =
            nActive < content.pages.pages.size() &&
            sameRecordShapes(content.pFirstRecord, ownNotes, content.pages.pages[nActive].state.firstRecord(),
                             content.pages.activeNotes);
        const bool bSectionReadAsStored = ownNotes.leftOutCount() + ownNotes.adjustedCount() == 0;
        if (!content.pages.placeSection(content.pFirstRecord, bSectionReadAsStored, bActiveOfSameShape))
            return partlyRead(loadString(kStrPagesNotLoaded) + QLatin1Char('\n') + loadString(kStrFileStructureBroken),
                              ProjectDamage::InPages);
    }
    return {ProjectReadStatus::Read, QString()};
}

ProjectReadResult readProjectParts(QByteArrayView bytes, CProjectContent& content, BinaryReadNotes& notes)
{
    CBinaryReader reader(bytes);
    QByteArrayView signature;
    qint32 nReserved = -1, nVersion = 0;
    if (!reader.readBytes(kSignatureBytes, signature) || std::memcmp(signature.data(), kSignature, kSignatureBytes) != 0 ||
        !reader.readInt32(nReserved) || !reader.readInt32(nVersion) || nReserved != 0 ||
        nVersion < kOldestProjectFileVersion || nVersion > kProjectFileVersion)
        return refused(kStrNotAProjectFile);
    QStringList& templateWarnings = notes.templateWarnings;
    if (!readHeaderFields(reader, nVersion, content, templateWarnings)) {
        // Nothing of a file damaged before its records is used.
        content.plotTemplates.clear();
        return refused(kStrStructureBroken);
    }

    RecordListNotes& ownNotes = notes.ownNotes;
    const ProjectReadResult result = readProjectRecords(reader, nReserved, nVersion, content, ownNotes);
    if (result.status == ProjectReadStatus::Refused)
        return result;
    notes.takePages(content.pages, content.bHasPages);
    if (result.status != ProjectReadStatus::Read)
        return result;
    // The records after one left out are kept, but a save of what was read would drop it from
    // the file, and one of values brought into range would write other values: the project is
    // taken as partly read, so that Save asks for a name.
    if (ownNotes.leftOutCount() + content.pages.nSkippedRecords > 0)
        return partlyRead(loadString(kStrSevereReadError), ProjectDamage::RecordsLeftOut);
    if (!templateWarnings.isEmpty())
        return partlyRead(loadString(kStrSevereReadError), ProjectDamage::SettingsDamaged);
    if (ownNotes.adjustedCount() + content.pages.nRecordsWithUnexpectedParts > 0)
        return partlyRead(QString(), ProjectDamage::RecordsWithUnexpectedParts);
    return result;
}

// Whether an add may take a file read so: read whole but for single records or values it told
// of, or damaged in its pages block (the pages read before the damage and the file's own
// section, which comes first); nothing of a file damaged in its own records.
bool isMergeable(const ProjectReadResult& result)
{
    return result.status == ProjectReadStatus::Read ||
           (result.status == ProjectReadStatus::PartlyRead && result.damage != ProjectDamage::CutShort);
}

// The message for a file read in part, and its icon: damage that cut the reading short is an
// error; records left out or values taken otherwise are told as the XML reader tells them.
void reportPartlyRead(CTremorDoc& doc, const ProjectReadResult& result, const QString& strPath, bool bOwnText)
{
    const QString strDamage = loadString(projectDamageTextId(result.damage)).arg(strPath);
    const bool bCutShort = result.damage == ProjectDamage::CutShort || result.damage == ProjectDamage::InPages;
    if (bCutShort && !bOwnText) {
        reportProjectError(doc, result.strError);
        return;
    }
    const QString strText =
        result.strError.isEmpty() ? strDamage : result.strError + QStringLiteral("\n\n") + strDamage;
    reportProjectError(doc, strText, bCutShort ? UserQuestions::Icon::Error : UserQuestions::Icon::None);
}

// Parses the file into content and notes.
ProjectReadResult parseBinaryProject(QByteArrayView bytes, CProjectContent& content, BinaryReadNotes& notes)
{
    const ProjectReadResult result = readProjectParts(bytes, content, notes);
    if (result.status != ProjectReadStatus::Refused)
        content.padPointsToCount();
    return result;
}

} // namespace

ProjectReadResult parseBinaryProject(QByteArrayView bytes, CProjectContent& content)
{
    BinaryReadNotes notes;
    const ProjectReadResult result = parseBinaryProject(bytes, content, notes);
    if (result.status != ProjectReadStatus::Refused)
        writeReadWarningsWithFileTitles(notes);
    return result;
}

bool buildBinaryProject(CTremorDoc& doc, QByteArray& bytes)
{
    // Keeps the buffer of an earlier build.
    bytes.resize(0);
    bytes.reserve(estimatedProjectBytes(doc));
    CBinaryWriter writer(bytes);
    writer.writeBytes(QByteArrayView(kSignature, kSignatureBytes));
    writer.writeInt32(0);
    writer.writeInt32(kProjectFileVersion);
    for (float fRange : {doc.fAxisAMaximum, doc.fAxisFMaximum, doc.fAxisAMinimum, doc.fAxisFMinimum,
                         doc.fAxisAMaximumAccel, doc.fAxisFMaximumAccel, doc.fAxisAMinimumAccel,
                         doc.fAxisFMinimumAccel})
        writer.writeFloat(fRange);

    const bool bHasView = doc.pPlotState != nullptr;
    const PlotState state = bHasView ? doc.pPlotState->plotState() : PlotState();
    writer.writeInt32(state.bAutoZoom ? 1 : 0);
    writer.writeInt32(state.bAutoZoomXOnly ? 1 : 0);
    writer.writeInt32(state.bAutoZoomYOnly ? 1 : 0);
    writer.writeInt32(state.nLogXSpectra);
    writer.writeInt32(state.nLogYSpectra);

    for (const QString* pLabel : {&doc.strAccelAxisNameRu, &doc.strAccelAxisNameEn, &doc.strFrequencyAxisNameRu,
                                  &doc.strFrequencyAxisNameEn, &doc.strTimeAxisNameRu, &doc.strTimeAxisNameEn})
        writer.writeAnsiString(labelForAnsiField(*pLabel));
    const CPageTitles& titles = doc.pageTitlesValue;
    writer.writeUtf16String(titles.strGraphicTitle);
    writer.writeUtf16String(titles.strTableTitle);
    writePlotTemplateBlock(writer, CPlotTemplateList::instance());
    writer.writeUtf16String(titles.strDescription);
    writer.writeInt32(doc.displayMode());
    // Without a view the legend is all zero; the view reports a bottom of 100, so the height
    // is 100 minus top.
    const WindowRect rcLegend = bHasView ? state.rcLegend : WindowRect();
    writer.writeInt32(rcLegend.nLeft);
    writer.writeInt32(rcLegend.nTop);
    writer.writeInt32(static_cast<qint32>(rcLegend.width()));
    writer.writeInt32(static_cast<qint32>(rcLegend.height()));
    writeAxisSettingsBlock(writer, doc.axisSettingsValue);
    writer.writeInt32(static_cast<qint32>(doc.reportBlob.size()));
    writer.writeBytes(QByteArrayView(reinterpret_cast<const char*>(doc.reportBlob.data()),
                                     static_cast<qsizetype>(doc.reportBlob.size())));
    writeDeviceBlock(writer, [](QIODevice& device) { CAVDScaleService::instance().write(device); });

    writeRecordList(writer, doc.pFirstRecord);
    if (doc.pPageList != nullptr && doc.pPageList->hasMultiplePages()) {
        writer.writeInt32(kPagesMarker);
        return writePagesBlock(writer, *doc.pPageList, doc, doc.pPlotState);
    }
    return true;
}

bool readBinaryProject(CTremorDoc& doc, const QString& strPath, bool bMerge)
{
    return readBinaryProject(doc, strPath, bMerge, nullptr);
}

bool readBinaryProject(CTremorDoc& doc, const QString& strPath, bool bMerge, ProjectReadStatus* pStatus)
{
    QByteArray bytes;
    CProjectContent content;
    BinaryReadNotes notes;
    ProjectReadResult result = readWholeFile(strPath, bytes) ? parseBinaryProject(bytes, content, notes)
                                                            : ProjectReadResult{ProjectReadStatus::Refused,
                                                                                loadString(kStrFileUnreadable)};
    const bool bMergeable = isMergeable(result);
    if (pStatus != nullptr)
        *pStatus = bMerge && !bMergeable ? ProjectReadStatus::Refused : result.status;
    if (result.status == ProjectReadStatus::Refused)
        return false;
    if (bMerge) {
        if (!bMergeable)
            return false;
        // The added project's relative links start from its own folder: from the open
        // project's folder they must name the same files.
        const QString strBase = doc.linkBasePath();
        rebaseRecordLinks(content.pFirstRecord, strPath, strBase);
        for (NewPage& page : content.pages.pages)
            rebaseRecordLinks(page.state.firstRecord(), strPath, strBase);
        // The add makes a page after the pages open before; the file's first page takes its
        // place.
        const int nFirstPage = doc.pPageList != nullptr ? doc.pPageList->count() : 0;
        content.commitMerge(doc);
        writeReadWarningsWithPageTitles(notes, doc, nFirstPage);
        if (result.status != ProjectReadStatus::Read)
            reportPartlyRead(doc, result, strPath, false);
        return true;
    }
    content.commitOpen(doc);
    writeReadWarningsWithPageTitles(notes, doc, 0);
    if (result.status == ProjectReadStatus::Read)
        return true;
    reportPartlyRead(doc, result, strPath, true);
    return false;
}

bool writeBinaryProject(CTremorDoc& doc, const QString& strPath, bool bInteractive)
{
    QByteArray bytes;
    const bool bBuilt = buildBinaryProject(doc, bytes);
    int nSystemError = 0;
    const SaveOutcome outcome = bBuilt ? saveFileAtomically(strPath, bytes, {}, &nSystemError) : SaveOutcome::NotWritten;
    if (outcome != SaveOutcome::Saved) {
        if (bInteractive) {
            reportProjectError(doc, bBuilt ? saveFailureText(strPath, outcome, nSystemError)
                                           : loadString(kStrSaveFailed).arg(strPath, loadString(kStrPagesNotSaved)));
            doc.SetModifiedFlag(true);
        }
        return false;
    }
    if (bInteractive) {
        if (doc.pMainFrame != nullptr)
            doc.pMainFrame->setWindowTitle(projectWindowTitle(strPath));
        doc.strMessage.clear();
        doc.SetModifiedFlag(false);
        if (doc.hooks.deleteBackup)
            doc.hooks.deleteBackup();
    }
    return true;
}
