/*
 * Snapshots one page of a project and puts it back, and manages the page's chain of records.
 * capture takes the record head, captions, plot kind, page titles and axis settings from the
 * document, and the ranges, logarithmic switches and legend from the plot state when one is given;
 * without one these stay unset. restoreTo first tests the first range and the first switch against
 * -5000, then tests each group of four ranges for the unset marker, so pages without a stored view
 * leave the view as it is. Copies and assignments share the record head and log their captions
 * while the log file is open; only clearRecords frees records.
 */
#include "core/page_state.h"

#include "core/log_file.h"
#include "core/page_transfer.h"
#include "core/plot_state_provider.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"

#include <bit>
#include <cmath>
#include <cstdint>

// The header gives this marker's value; it lies below kUnsetRangeThreshold, so isUnsetRange
// recognises it wherever it turns up.
const float CPageState::kUnsetRange = std::bit_cast<float>(std::uint32_t{0xF7DDDDFCu});

namespace {

// Anything this far below zero is the unset marker (or garbage of the same kind); the
// document's own sentinels -99999 and 99999 are ordinary values here.
constexpr float kUnsetRangeThreshold = -1e30f;

// A page brings back its ranges and logarithmic switches only when the first of each lies above
// these: pages stored without a view, and pages of files older than the ranges (whose switches
// read as 0), leave the view as it is instead of forcing linear axes.
constexpr float kRestoreRangeLimit = -5000.0f;
// kUnsetLogAxis lies below this, so a page captured without a plot state fails restoreTo's first
// test even if its ranges were set.
constexpr int kRestoreLogAxisLimit = -5000;

bool isSettingsLanguageEnglish()
{
    return CSettings::instance().languageId() == 1;
}

QString languageLine(const QString& strSubject, bool bEnglish)
{
    return strSubject + (bEnglish ? QStringLiteral(" is English local") : QStringLiteral(" is Russian local"));
}

} // namespace

CPageState::CPageState()
{
    // Every range and switch starts unset, so restoreTo of a default-built page leaves the view
    // alone.
    fAxisRanges.fill(kUnsetRange);
    nLogAxes.fill(kUnsetLogAxis);
    bShowZpa = CSettings::instance().zpaInLegend();
    if (CLogFile::instance().isOpen()) {
        // The blank before the last tab is how this entry has always looked.
        CLogFile::instance().writeLine(QStringLiteral("DEFAULT constructor set values:\r\n\tAccel Text: %1\r\n"
                                                      "\tVelocity Text: \r\n\tDisplacement Text: \r\n"
                                                      "\tFreq. Text: %2\r\n \tTime text: %3")
                                           .arg(strAccelCaption, strFreqCaption, strTimeCaption));
        CLogFile::instance().writeLine(languageLine(
            QStringLiteral("static_cast<UINT>(CSettings::instance().languageId())"), isSettingsLanguageEnglish()));
    }
}

CPageState::CPageState(const CTremorDoc& document, const PlotStateProvider* pPlotState)
{
    // Any modified state of the document is stored as 1, an unmodified one as 0.
    capture(document, pPlotState, document.IsModified() ? 1 : 0);
}

CPageState::CPageState(const CTremorDoc& document, const PlotStateProvider* pPlotState, int nModified)
{
    capture(document, pPlotState, nModified);
}

// Only the head pointer is copied, so both values name the same chain and neither owns it alone.
CPageState::CPageState(const CPageState& other)
    : pFirstRecord(other.pFirstRecord), strProjectPath(other.strProjectPath), bModified(other.bModified),
      fAxisRanges(other.fAxisRanges), nLogAxes(other.nLogAxes), strAccelCaption(other.strAccelCaption),
      strFreqCaption(other.strFreqCaption), strTimeCaption(other.strTimeCaption),
      axisSettingsValue(other.axisSettingsValue), nShowType(other.nShowType), rcLegend(other.rcLegend),
      pageTitlesValue(other.pageTitlesValue), bLegendVisible(other.bLegendVisible), bShowZpa(other.bShowZpa)
{
    logCaptions("Copy constructor values:");
}

CPageState& CPageState::operator=(const CPageState& other)
{
    if (this != &other) {
        pFirstRecord = other.pFirstRecord;
        strProjectPath = other.strProjectPath;
        bModified = other.bModified;
        fAxisRanges = other.fAxisRanges;
        nLogAxes = other.nLogAxes;
        strAccelCaption = other.strAccelCaption;
        strFreqCaption = other.strFreqCaption;
        strTimeCaption = other.strTimeCaption;
        axisSettingsValue = other.axisSettingsValue;
        nShowType = other.nShowType;
        rcLegend = other.rcLegend;
        pageTitlesValue = other.pageTitlesValue;
        bLegendVisible = other.bLegendVisible;
        bShowZpa = other.bShowZpa;
    }
    logCaptions("Operator=() set values:");
    return *this;
}

CPageState::~CPageState() = default;

void CPageState::capture(const CTremorDoc& document, const PlotStateProvider* pPlotState, int nModified)
{
    // Only the head is taken: the entry and the document now share one chain and no record is
    // copied.
    pFirstRecord = document.pFirstRecord;
    strProjectPath = document.strProjectPath;
    bModified = nModified;

    const bool bEnglish = isSettingsLanguageEnglish();
    strAccelCaption = document.axisLabel(bEnglish, CTremorDoc::kLabelAcceleration);
    strFreqCaption = document.axisLabel(bEnglish, CTremorDoc::kLabelFrequency);
    strTimeCaption = document.axisLabel(bEnglish, CTremorDoc::kLabelTime);

    // Every mode other than spectra is stored as time series, so a captured page never holds
    // kShowUnknown.
    nShowType = document.displayMode() == CTremorDoc::kDisplaySpectra ? kShowSpectra : kShowTimeSeries;
    pageTitlesValue = document.pageTitles();
    axisSettingsValue = document.axisSettings();

    if (pPlotState != nullptr) {
        const PlotState state = pPlotState->plotState();
        rcLegend = state.rcLegend;
        bLegendVisible = state.bLegendVisible;
        bShowZpa = state.bShowZpa;
        // The order follows RangeIndex: the four spectrum values first, then the four time-series
        // (Accel) values.
        fAxisRanges = {document.fAxisFMinimum,      document.fAxisFMaximum,      document.fAxisAMinimum,
                       document.fAxisAMaximum,      document.fAxisFMinimumAccel, document.fAxisFMaximumAccel,
                       document.fAxisAMinimumAccel, document.fAxisAMaximumAccel};
        nLogAxes = {state.nLogXSpectra, state.nLogYSpectra, state.nLogXAccel, state.nLogYAccel};
    } else {
        // restoreTo writes rcLegend back only when it is not null, so this default placement
        // leaves the legend where it stands.
        rcLegend = WindowRect();
        bLegendVisible = true;
        bShowZpa = CSettings::instance().zpaInLegend();
        fAxisRanges.fill(kUnsetRange);
        nLogAxes.fill(kUnsetLogAxis);
    }

    if (CLogFile::instance().isOpen()) {
        CLogFile::instance().writeLine(QStringLiteral("Constructor set values:\r\n\tAccel Text: %1\r\n"
                                                      "\tVelocity Text: \r\n\tDisplacement Text: \r\n"
                                                      "\tFreq. Text: %2\r\n\tTime text: %3")
                                           .arg(strAccelCaption, strFreqCaption, strTimeCaption));
        CLogFile::instance().writeLine(
            languageLine(QStringLiteral("static_cast<UINT>(CSettings::instance().languageId())"), bEnglish));
    }
}

void CPageState::logCaptions(const char* szHeader) const
{
    if (!CLogFile::instance().isOpen())
        return;
    CLogFile::instance().writeLine(QString::fromLatin1(szHeader) +
                                   QStringLiteral("\r\n\tAccel Text: %1\r\n\tVelocity Text: \r\n"
                                                  "\tDisplacement Text: \r\n\tFreq. Text: %2\r\n\tTime text: %3")
                                       .arg(strAccelCaption, strFreqCaption, strTimeCaption));
}

void CPageState::restoreTo(CTremorDoc& document, PlotStateProvider* pPlotState) const
{
    // The document's previous head is overwritten, not freed.
    document.pFirstRecord = pFirstRecord;
    // kShowUnknown (0) leaves the document's display mode unchanged.
    if (nShowType > 0)
        document.setDisplayMode(nShowType == kShowSpectra ? CTremorDoc::kDisplaySpectra
                                                          : CTremorDoc::kDisplayTimeSeries);

    // Starting from the present plot state keeps every field this page does not restore at its
    // current value.
    PlotState state = pPlotState != nullptr ? pPlotState->plotState() : PlotState();
    // For example, a first range of 20.0 with a first switch of 0 enters this block. A first range
    // that holds kUnsetRange skips the whole block, switches included.
    if (fAxisRanges[kFMinimum] > kRestoreRangeLimit && nLogAxes[kLogXSpectra] > kRestoreLogAxisLimit) {
        // restoresGroup repeats the outer test, then rejects the group if any of its four values
        // holds the unset marker.
        if (restoresGroup(kFMinimum)) {
            document.fAxisFMinimum = fAxisRanges[kFMinimum];
            document.fAxisFMaximum = fAxisRanges[kFMaximum];
            document.fAxisAMinimum = fAxisRanges[kAMinimum];
            document.fAxisAMaximum = fAxisRanges[kAMaximum];
        }
        if (restoresGroup(kFMinimumAccel)) {
            document.fAxisFMinimumAccel = fAxisRanges[kFMinimumAccel];
            document.fAxisFMaximumAccel = fAxisRanges[kFMaximumAccel];
            document.fAxisAMinimumAccel = fAxisRanges[kAMinimumAccel];
            document.fAxisAMaximumAccel = fAxisRanges[kAMaximumAccel];
        }
        // Each switch is written back on its own; one left at kUnsetLogAxis keeps the plot state's
        // present value.
        int* stateFlags[] = {&state.nLogXSpectra, &state.nLogYSpectra, &state.nLogXAccel, &state.nLogYAccel};
        for (size_t i = 0; i < nLogAxes.size(); ++i)
            if (!isUnsetLogAxis(nLogAxes[i]))
                *stateFlags[i] = nLogAxes[i];
    }

    // Put back as it was stored, without marking the document: a page switch changes no data,
    // and the commands that make one a change of the project (a tab clicked, Next, Previous)
    // mark it themselves; a right click on another page's tab only looks at that page.
    *document.axisSettingsPtr() = axisSettingsValue;

    // With a plot state any nonzero axis-title language counts as English; without one the
    // settings decide.
    const bool bEnglish = pPlotState != nullptr ? state.nAxisTitleLanguage != 0 : isSettingsLanguageEnglish();
    if (CLogFile::instance().isOpen()) {
        CLogFile::instance().writeLine(QStringLiteral("Restore values for document:\r\n\tAccel Text: %1\r\n"
                                                      "\tVelocity Text: \r\n\tDisplacement Text: \r\n"
                                                      "\tFreq. Text: %2\r\n\tTime text: %3")
                                           .arg(strAccelCaption, strFreqCaption, strTimeCaption));
        CLogFile::instance().writeLine(languageLine(QStringLiteral("pView->uLanguage"), bEnglish));
    }
    // Each pair ties a label type to its stored caption; an empty caption is replaced by the
    // document's default label for that type.
    const std::pair<int, const QString*> captions[] = {{CTremorDoc::kLabelAcceleration, &strAccelCaption},
                                                       {CTremorDoc::kLabelFrequency, &strFreqCaption},
                                                       {CTremorDoc::kLabelTime, &strTimeCaption}};
    for (const auto& [nType, pCaption] : captions)
        document.updateLabel(bEnglish, nType,
                             pCaption->isEmpty() ? document.defaultAxisLabel(bEnglish, nType) : *pCaption);

    // A null rectangle means no placement was captured, so the current one stays.
    if (!rcLegend.isNull())
        state.rcLegend = rcLegend;
    // Titles are set after the records and captions are in place.
    document.setPageTitles(pageTitlesValue);
    if (pPlotState != nullptr) {
        pPlotState->setPlotState(state);
        // Last: a visible legend is shown within the view as it now stands.
        pPlotState->setLegendState(legendStateValue(bLegendVisible, bShowZpa));
    }
}

void CPageState::clearRecords()
{
    // Each record is unlinked before it is cleared and deleted, so only this loop walks the chain;
    // it ends with pFirstRecord null.
    while (pFirstRecord != nullptr) {
        CRecord* pRecord = pFirstRecord;
        pFirstRecord = pRecord->pNext;
        pRecord->pNext = nullptr;
        pRecord->clear();
        delete pRecord;
    }
}

void CPageState::appendRecord(CRecord* pRecord)
{
    // A null pointer is ignored; a non-null one is linked with every record that follows it.
    if (pRecord != nullptr)
        appendRecordChain(pFirstRecord, pRecord);
}

bool CPageState::addRecord(CRecord* pSource, const std::set<int>* pCurves)
{
    if (pSource == nullptr)
        return false;
    // Without a set the page takes pSource itself, and the call always succeeds.
    if (pCurves == nullptr) {
        appendRecord(pSource);
        return true;
    }
    // A null result from newRecordFromCurves appends nothing and reports false.
    CRecord* pRecord = newRecordFromCurves(*pSource, *pCurves);
    appendRecord(pRecord);
    return pRecord != nullptr;
}

bool CPageState::addRecordCopy(const CRecord& source, const std::set<int>* pCurves)
{
    if (pCurves != nullptr) {
        CRecord* pRecord = newRecordFromCurves(source, *pCurves);
        appendRecord(pRecord);
        return pRecord != nullptr;
    }
    // Builds the set of every curve index, e.g. {0, 1, 2} for three curves.
    std::set<int> all;
    for (int i = 0; i < source.nCurveCount; ++i)
        all.insert(i);
    CRecord* pRecord = newRecordFromCurves(source, all);
    if (pRecord == nullptr)
        return false;
    // Against the page as it was: two equal names inside the copied record stay equal.
    for (int i = 0; i < pRecord->nCurveCount; ++i)
        pRecord->curveNames[static_cast<size_t>(i)] =
            makeUniqueCurveName(pRecord->curveNames[static_cast<size_t>(i)], pFirstRecord);
    appendRecord(pRecord);
    return true;
}

int CPageState::recordCount() const
{
    int nCount = 0;
    // Walks the whole chain on each call; 0 for a page without records.
    for (const CRecord* pRecord = pFirstRecord; pRecord != nullptr; pRecord = pRecord->pNext)
        ++nCount;
    return nCount;
}

bool CPageState::hasRanges() const
{
    // Stricter than restoresGroup: all eight values must be set, whichever group a page uses.
    for (const float fValue : fAxisRanges)
        if (isUnsetRange(fValue))
            return false;
    return true;
}

bool CPageState::restoresGroup(int nFirst) const
{
    // The same first test as restoreTo, so this never reports a group that restoreTo would skip.
    if (!(fAxisRanges[kFMinimum] > kRestoreRangeLimit && nLogAxes[kLogXSpectra] > kRestoreLogAxisLimit))
        return false;
    // Past that test a group that still holds the unset marker (a damaged file) stays out of
    // the document.
    for (int i = nFirst; i < nFirst + 4; ++i)
        if (isUnsetRange(fAxisRanges[static_cast<size_t>(i)]))
            return false;
    return true;
}

bool CPageState::restoresRange(RangeIndex nMinimum) const
{
    // Minima at 0 or 2 belong to the spectrum group, those at 4 or 6 to the time-series group; the
    // maximum follows at nMinimum + 1, e.g. kAMinimum (2) pairs with kAMaximum (3).
    const int nFirst = nMinimum < kFMinimumAccel ? kFMinimum : kFMinimumAccel;
    const float fMinimum = fAxisRanges[static_cast<size_t>(nMinimum)];
    const float fMaximum = fAxisRanges[static_cast<size_t>(nMinimum) + 1];
    // The document's sentinels (an axis nothing fitted) and a pair of no width (which no plot
    // can draw) are no range; an inverted pair is one, as the document takes it.
    return restoresGroup(nFirst) && std::isfinite(fMinimum) && std::isfinite(fMaximum) &&
           fMinimum != CTremorDoc::kUnsetMinimum && fMaximum != CTremorDoc::kUnsetMaximum && fMinimum != fMaximum;
}

bool CPageState::isUnsetRange(float fValue)
{
    // The document's sentinels -99999 and 99999 lie above the threshold and are not reported as
    // unset.
    return fValue < kUnsetRangeThreshold;
}

bool CPageState::sameStateAs(const CPageState& other) const
{
    // Ranges compared bit for bit, so that the unset marker and -0 count as stored.
    for (size_t i = 0; i < fAxisRanges.size(); ++i)
        if (std::bit_cast<std::uint32_t>(fAxisRanges[i]) != std::bit_cast<std::uint32_t>(other.fAxisRanges[i]))
            return false;
    // pFirstRecord is left out, so two snapshots of the same page state compare equal whichever
    // chain they point at.
    return strProjectPath == other.strProjectPath && bModified == other.bModified && nLogAxes == other.nLogAxes &&
           strAccelCaption == other.strAccelCaption && strFreqCaption == other.strFreqCaption &&
           strTimeCaption == other.strTimeCaption && axisSettingsValue == other.axisSettingsValue &&
           nShowType == other.nShowType && rcLegend == other.rcLegend && pageTitlesValue == other.pageTitlesValue &&
           bLegendVisible == other.bLegendVisible && bShowZpa == other.bShowZpa;
}
