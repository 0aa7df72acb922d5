#pragma once
// One page of a project as a snapshot: the records, axis ranges, logarithmic axes, axis
// captions, plot kind, axis settings, page titles and legend of a page that is not on show.
// The page list (CPageList) keeps one per stored page; storing the current page captures
// the document and the plot state into one, entering a page restores it into them.
//
// Records belong to the page, not to the value: a copy shares the head pointer, destroying a
// value leaves the records alone, and only clearRecords frees them. The current page's
// records are the document's chain; the entry of the current page points at the same records
// and is never cleared separately.
//
// The binary and XML layouts live in io/page_state_format.h.
#include "core/axis_settings.h"
#include "core/page_titles.h"
#include "core/window_rect.h"

#include <QString>

#include <array>
#include <set>

class CRecord;
class CTremorDoc;
class PlotStateProvider;

class CPageState {
public:
    // An axis range that was never captured (a page stored without a view, or read from a
    // file that predates the ranges): -8.9999999e33, bit pattern 0xF7DDDDFC.
    static const float kUnsetRange;
    // A logarithmic-axis switch that was never captured.
    static constexpr int kUnsetLogAxis = -999999;
    // Plot kinds of nShowType.
    static constexpr int kShowUnknown = 0;
    static constexpr int kShowSpectra = 1;
    static constexpr int kShowTimeSeries = 2;

    // Order of fAxisRanges: spectrum pages (frequency axis, then ordinate), then time-series
    // pages (time axis, then ordinate).
    enum RangeIndex {
        kFMinimum = 0,
        kFMaximum,
        kAMinimum,
        kAMaximum,
        kFMinimumAccel,
        kFMaximumAccel,
        kAMinimumAccel,
        kAMaximumAccel
    };
    // Order of nLogAxes.
    enum LogAxisIndex { kLogXSpectra = 0, kLogYSpectra, kLogXAccel, kLogYAccel };

    // Unset ranges and switches, no records, automatic axes, legend visible, ZPA in the
    // legend as the settings say.
    CPageState();
    // Captures the document and the plot state. Without a plot state the ranges and
    // switches stay unset and the legend keeps its defaults; everything else comes from the
    // document. bModified is the document's modified flag.
    CPageState(const CTremorDoc& document, const PlotStateProvider* pPlotState);
    // The same capture with bModified taken from nModified (the project readers build the
    // entry of the page that is current after loading with no plot state and 0).
    CPageState(const CTremorDoc& document, const PlotStateProvider* pPlotState, int nModified);
    CPageState(const CPageState& other);
    CPageState& operator=(const CPageState& other);
    virtual ~CPageState();

    // Puts the page into the document and the plot state: the records become the document's
    // chain; the plot kind when known; the ranges and logarithmic switches only when the first
    // range and the first switch both lie above -5000 (then each group of ranges and each
    // switch that does not hold the unset marker); the axis settings; the captions
    // (empty ones give the built-in label) in the plot state's axis-title language; the legend
    // placement unless all zero; the page titles (which reloads linked records); the legend
    // switches. The project path and modified flag are informative and never restored; the
    // restore itself marks nothing modified (the caller decides whether the switch does).
    // Without a plot state the view's part is skipped and the captions go into the
    // interface language.
    void restoreTo(CTremorDoc& document, PlotStateProvider* pPlotState) const;

    // Frees every record of the page and leaves the page without records.
    void clearRecords();
    CRecord* firstRecord() const { return pFirstRecord; }
    // Links pRecord (and whatever follows it) at the end of the page's chain; the page takes it.
    void appendRecord(CRecord* pRecord);
    int recordCount() const;
    // Without a set: links pSource itself at the end (the caller has unlinked it from its old
    // chain; the page takes it). With a set: appends a new record holding those curves of
    // pSource, names unchanged (pSource stays the caller's). False when nothing was appended.
    bool addRecord(CRecord* pSource, const std::set<int>* pCurves);
    // Without a set: appends a new record with copies of all curves of source, each name made
    // unique against the page's records as they were before. With a set: as addRecord with a
    // set. False when nothing was appended.
    bool addRecordCopy(const CRecord& source, const std::set<int>* pCurves);

    CPageTitles pageTitles() const { return pageTitlesValue; }
    void setPageTitles(const CPageTitles& titles) { pageTitlesValue = titles; }

    bool hasRanges() const;
    // Whether restoreTo brings back a range of the axis whose minimum stands at nMinimum
    // (kFMinimum, kAMinimum, kFMinimumAccel, kAMinimumAccel): its group comes back and the pair
    // is finite, of some width and not the document's sentinels. A page stored without a view,
    // read from a file older than the ranges, or whose axis nothing had fitted has none.
    [[nodiscard]] bool restoresRange(RangeIndex nMinimum) const;
    static bool isUnsetRange(float fValue);
    static bool isUnsetLogAxis(int nValue) { return nValue == kUnsetLogAxis; }

    // Every field but the record chain, for tests and the round trips of the project files.
    bool sameStateAs(const CPageState& other) const;

    // Fields in the order of the original declaration.
    CRecord* pFirstRecord = nullptr;
    QString strProjectPath;
    int bModified = 0;
    std::array<float, 8> fAxisRanges;
    std::array<int, 4> nLogAxes;
    QString strAccelCaption; // label type 1
    QString strFreqCaption;  // label type 4
    QString strTimeCaption;  // label type 5
    CAxisSettings axisSettingsValue;
    int nShowType = kShowUnknown;
    WindowRect rcLegend;
    CPageTitles pageTitlesValue;
    bool bLegendVisible = true;
    bool bShowZpa = false;

private:
    // restoreTo's test: the ranges and switches come back at all (the first of each lies
    // above -5000) and the group of four ranges from nFirst holds no unset marker.
    bool restoresGroup(int nFirst) const;
    void capture(const CTremorDoc& document, const PlotStateProvider* pPlotState, int nModified);
    void logCaptions(const char* szHeader) const;
};
