#include "io/page_state_format.h"

#include "core/page_state.h"
#include "core/record.h"
#include "core/settings.h"
#include "io/axis_settings_block.h"
#include "io/binary_reader.h"
#include "io/binary_writer.h"
#include "io/linked_point_budget.h"
#include "io/record_block.h"
#include "io/record_element.h"
#include "io/xml_value_text.h"

#include <QByteArray>

#include <array>
#include <cmath>
#include <limits>

namespace {

// Versions that added the parts of a page.
constexpr int kVersionLogAxes = 6;          // spectrum ranges and the logarithmic switches
constexpr int kVersionCaptions = 10;        // plot kind, graphic title, captions
constexpr int kVersionTableTitle = 11;
constexpr int kVersionLegendRect = 12;
constexpr int kVersionDescription = 13;
constexpr int kVersionLegendSwitches = 15;
constexpr int kVersionTimeSeriesRanges = 19;
constexpr int kVersionLastOldCaptions = 20; // velocity and displacement captions up to here

// The project path has always been written as n bytes for n UTF-16 units: the first half of
// the text. It is informative and never restored; the layout stays as it is so that files go
// both ways.
void writeProjectPath(CBinaryWriter& writer, const QString& strPath)
{
    const qsizetype nUnits = strPath.size();
    writer.writeInt32(static_cast<qint32>(nUnits));
    if (nUnits <= 0)
        return;
    QByteArray bytes;
    bytes.reserve(nUnits * 2);
    for (const QChar c : strPath) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    writer.writeBytes(QByteArrayView(bytes).first(nUnits));
}

// n bytes read as UTF-16LE up to the first zero unit; an odd last byte is a unit of its own.
bool readProjectPath(CBinaryReader& reader, QString& strPath)
{
    qint32 nBytes = 0;
    if (!reader.readInt32(nBytes))
        return false;
    if (nBytes <= 0)
        return true;
    if (nBytes > 2 * kMaxPageTextUnits) {
        reader.fail();
        return false;
    }
    QByteArrayView bytes;
    if (!reader.readBytes(nBytes, bytes))
        return false;
    QString strText;
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const auto uLow = static_cast<unsigned char>(bytes[i]);
        const auto uHigh = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
        const auto uUnit = static_cast<char16_t>(uLow | (uHigh << 8));
        if (uUnit == 0)
            break;
        strText.append(QChar(uUnit));
    }
    strPath = strText;
    return true;
}

// Right and bottom from a stored width and height; a damaged file may hold any values, so the
// sum wraps as the 32-bit arithmetic of the files does instead of overflowing.
int addWrapping(qint32 nStart, qint32 nExtent)
{
    return static_cast<qint32>(static_cast<quint32>(nStart) + static_cast<quint32>(nExtent));
}

qint32 differenceWrapping(int nEnd, int nStart)
{
    return static_cast<qint32>(static_cast<quint32>(nEnd) - static_cast<quint32>(nStart));
}

// The fields before the records; false when the bytes are damaged.
bool readPageFields(CBinaryReader& reader, int nVersion, CPageState& page)
{
    qint32 nModified = 0;
    if (!reader.readInt32(nModified) || !readProjectPath(reader, page.strProjectPath))
        return false;
    page.bModified = nModified;

    if (nVersion >= kVersionTimeSeriesRanges) {
        if (!reader.readFloats(page.fAxisRanges.data(), 8))
            return false;
    } else if (nVersion >= kVersionLogAxes) {
        if (!reader.readFloats(page.fAxisRanges.data(), 4))
            return false;
        for (int i = 0; i < 4; ++i)
            page.fAxisRanges[static_cast<size_t>(CPageState::kFMinimumAccel + i)] = page.fAxisRanges[static_cast<size_t>(i)];
    }
    // A range that is no finite number (the writer writes none) stays unset, as in a page
    // stored without its ranges: entering the page keeps it out of the document.
    for (float& fRange : page.fAxisRanges)
        if (!std::isfinite(fRange))
            fRange = CPageState::kUnsetRange;
    if (nVersion >= kVersionLogAxes) {
        std::array<int, 4> nLogAxes{};
        for (int& nFlag : nLogAxes)
            if (!reader.readInt32(nFlag))
                return false;
        page.nLogAxes = nLogAxes;
    } else {
        page.nLogAxes.fill(0);
    }

    // Each field is stored as soon as it is read whole: a page cut short keeps what came before
    // the cut.
    CPageTitles& titles = page.pageTitlesValue;
    if (nVersion >= kVersionCaptions) {
        qint32 nShowType = 0;
        if (!reader.readInt32(nShowType))
            return false;
        page.nShowType = nShowType;
        if (!reader.readUtf16String(titles.strGraphicTitle, kMaxPageTextUnits) ||
            !reader.readUtf16String(page.strAccelCaption, kMaxPageTextUnits))
            return false;
        if (nVersion <= kVersionLastOldCaptions) {
            QString strDropped;
            if (!reader.readUtf16String(strDropped, kMaxPageTextUnits) ||
                !reader.readUtf16String(strDropped, kMaxPageTextUnits))
                return false;
        }
        if (!reader.readUtf16String(page.strFreqCaption, kMaxPageTextUnits) ||
            !reader.readUtf16String(page.strTimeCaption, kMaxPageTextUnits))
            return false;
    }
    if (nVersion >= kVersionTableTitle && !reader.readUtf16String(titles.strTableTitle, kMaxPageTextUnits))
        return false;
    if (nVersion >= kVersionDescription && !reader.readUtf16String(titles.strDescription, kMaxPageTextUnits))
        return false;

    if (nVersion >= kVersionLegendRect) {
        qint32 nLeft = 0;
        qint32 nTop = 0;
        qint32 nWidth = 0;
        qint32 nHeight = 0;
        if (!reader.readInt32(nLeft) || !reader.readInt32(nTop) || !reader.readInt32(nWidth) ||
            !reader.readInt32(nHeight))
            return false;
        page.rcLegend = WindowRect{nLeft, nTop, addWrapping(nLeft, nWidth), addWrapping(nTop, nHeight)};
    }
    if (nVersion >= kVersionLegendSwitches) {
        quint8 uVisible = 0;
        quint8 uShowZpa = 0;
        if (!reader.readByte(uVisible) || !reader.readByte(uShowZpa))
            return false;
        page.bLegendVisible = uVisible != 0;
        page.bShowZpa = uShowZpa != 0;
    }
    if (!readAxisSettingsBlock(reader, nVersion, page.axisSettingsValue))
        page.axisSettingsValue.reset(-1);
    return !reader.failed();
}

const char* const kSpectrumLimitNames[] = {"freq_minimum", "freq_maximum", "accel_minimum", "accel_maximum"};
const char* const kAccelLimitNames[] = {"freq_minimum_accel", "freq_maximum_accel", "accel_minimum_accel",
                                        "accel_maximum_accel"};
const char* const kLogAxisNames[] = {"freq_axis_logarithmic", "accel_axis_logarithmic",
                                     "freq_axis_logarithmic_accel", "accel_axis_logarithmic_accel"};

} // namespace

bool writePageState(CBinaryWriter& writer, const CPageState& page)
{
    writer.writeInt32(page.bModified);
    writeProjectPath(writer, page.strProjectPath);
    writer.writeFloats(page.fAxisRanges.data(), 8);
    for (const int nFlag : page.nLogAxes)
        writer.writeInt32(nFlag);
    writer.writeInt32(page.nShowType);
    writer.writeUtf16String(page.pageTitlesValue.strGraphicTitle);
    writer.writeUtf16String(page.strAccelCaption);
    writer.writeUtf16String(page.strFreqCaption);
    writer.writeUtf16String(page.strTimeCaption);
    writer.writeUtf16String(page.pageTitlesValue.strTableTitle);
    writer.writeUtf16String(page.pageTitlesValue.strDescription);
    writer.writeInt32(page.rcLegend.nLeft);
    writer.writeInt32(page.rcLegend.nTop);
    writer.writeInt32(differenceWrapping(page.rcLegend.nRight, page.rcLegend.nLeft));
    writer.writeInt32(differenceWrapping(page.rcLegend.nBottom, page.rcLegend.nTop));
    writer.writeByte(page.bLegendVisible ? 1 : 0);
    writer.writeByte(page.bShowZpa ? 1 : 0);
    writeAxisSettingsBlock(writer, page.axisSettingsValue);
    writeRecordList(writer, page.pFirstRecord);
    return true;
}

bool readPageState(CBinaryReader& reader, int /*nHeaderWord*/, int nVersion, CPageState& page,
                   CLinkedPointBudget& budget, RecordListNotes* pNotes)
{
    if (!readPageFields(reader, nVersion, page))
        return false;
    CRecord* pFirst = nullptr;
    const RecordBlockResult result = readRecordList(reader, nVersion, pFirst, budget, pNotes);
    page.appendRecord(pFirst);
    return result == RecordBlockResult::EndOfList || result == RecordBlockResult::PagesMarker;
}

bool writePageStateXml(pugi::xml_node& pageNode, const CPageState& page)
{
    using namespace xmltext;
    pugi::xml_node state = pageNode.append_child("restore_state");
    appendBool(state, "modify", page.bModified != 0);
    appendText(state, "project_name", page.strProjectPath);
    const auto& ranges = page.fAxisRanges;
    appendFloat(state, "accel_maximum", ranges[CPageState::kAMaximum]);
    appendFloat(state, "accel_minimum", ranges[CPageState::kAMinimum]);
    appendFloat(state, "freq_maximum", ranges[CPageState::kFMaximum]);
    appendFloat(state, "freq_minimum", ranges[CPageState::kFMinimum]);
    appendFloat(state, "accel_maximum_accel", ranges[CPageState::kAMaximumAccel]);
    appendFloat(state, "accel_minimum_accel", ranges[CPageState::kAMinimumAccel]);
    appendFloat(state, "freq_maximum_accel", ranges[CPageState::kFMaximumAccel]);
    appendFloat(state, "freq_minimum_accel", ranges[CPageState::kFMinimumAccel]);
    // Every switch is written, "true" only for a logarithmic axis: one never captured reads back
    // as linear, and the unset first range keeps such a page from restoring it.
    for (size_t i = 0; i < page.nLogAxes.size(); ++i)
        appendBool(state, kLogAxisNames[i], page.nLogAxes[i] == 1);
    appendInt(state, "show_type", page.nShowType);
    appendText(state, "page_comment", page.pageTitlesValue.strGraphicTitle);
    appendText(state, "page_comment_table", page.pageTitlesValue.strTableTitle);
    appendText(state, "page_description", page.pageTitlesValue.strDescription);
    appendText(state, "axis_name_1", page.strAccelCaption);
    appendText(state, "axis_name_4", page.strFreqCaption);
    appendText(state, "axis_name_5", page.strTimeCaption);

    pugi::xml_node legend = pageNode.append_child("legend");
    appendInt(legend, "left", page.rcLegend.nLeft);
    appendInt(legend, "top", page.rcLegend.nTop);
    appendInt(legend, "width", differenceWrapping(page.rcLegend.nRight, page.rcLegend.nLeft));
    appendInt(legend, "height", differenceWrapping(page.rcLegend.nBottom, page.rcLegend.nTop));
    appendBool(legend, "visible", page.bLegendVisible);
    appendBool(legend, "show_zpa", page.bShowZpa);

    page.axisSettingsValue.writeXml(pageNode);
    return writeRecordListXml(pageNode, page.pFirstRecord, true);
}

int readPageStateXml(const pugi::xml_node& pageNode, CPageState& page, CLinkedPointBudget& budget,
                     const QString& strPageTitle, bool* pbDamaged, int* pnWithUnexpectedParts)
{
    using namespace xmltext;
    CheckedValues values;
    const pugi::xml_node state = pageNode.child("restore_state");
    page.bModified = values.childBool(state, "modify") ? 1 : 0;
    page.strProjectPath = childText(state, "project_name");
    // A missing limit stays unset rather than 0: a page without its ranges must not force a
    // 0 to 0 view when it is entered. A missing time-series limit takes its spectrum twin, and a
    // missing switch reads as linear. A limit that is no finite number ("nan", "inf", "1e39")
    // reads as a missing one.
    const auto readLimit = [&](const char* szName, float fMissing) {
        if (!state.child(szName))
            return fMissing;
        const float fLimit = values.childFloat(state, szName);
        return std::isfinite(fLimit) ? fLimit : fMissing;
    };
    for (int i = 0; i < 4; ++i) {
        float& fSpectrum = page.fAxisRanges[static_cast<size_t>(CPageState::kFMinimum + i)];
        float& fAccel = page.fAxisRanges[static_cast<size_t>(CPageState::kFMinimumAccel + i)];
        fSpectrum = readLimit(kSpectrumLimitNames[i], fSpectrum);
        fAccel = readLimit(kAccelLimitNames[i], fSpectrum);
    }
    for (size_t i = 0; i < page.nLogAxes.size(); ++i)
        page.nLogAxes[i] = values.childBool(state, kLogAxisNames[i]) ? 1 : 0;
    page.nShowType = values.childInt(state, "show_type");
    page.pageTitlesValue = CPageTitles(childText(state, "page_comment"), childText(state, "page_comment_table"),
                                       childText(state, "page_description"));
    page.strAccelCaption = childText(state, "axis_name_1");
    page.strFreqCaption = childText(state, "axis_name_4");
    page.strTimeCaption = childText(state, "axis_name_5");

    const pugi::xml_node legend = pageNode.child("legend");
    const int nLeft = values.childInt(legend, "left");
    const int nTop = values.childInt(legend, "top");
    page.rcLegend = WindowRect{nLeft, nTop, addWrapping(nLeft, values.childInt(legend, "width")),
                               addWrapping(nTop, values.childInt(legend, "height"))};
    page.bLegendVisible = legend.child("visible") ? values.childBool(legend, "visible") : true;
    page.bShowZpa = legend.child("show_zpa") ? values.childBool(legend, "show_zpa") : CSettings::instance().zpaInLegend();
    if (pbDamaged != nullptr)
        *pbDamaged = values.damaged();

    if (!page.axisSettingsValue.readXml(pageNode))
        page.axisSettingsValue.reset(-1);

    CRecord* pFirst = nullptr;
    const int nSkipped = readRecordListXml(pageNode, pFirst, budget, strPageTitle, pnWithUnexpectedParts);
    page.appendRecord(pFirst);
    return nSkipped;
}
