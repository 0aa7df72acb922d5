#pragma once
// The document: everything of the page on screen. It owns the chain of records of the current
// page and holds the eight axis ranges with their zoom history, the plot kind, the axis
// labels, the page's axis settings and titles, the current plot template, the remembered
// inputs of a few dialogs, the project's report-variables blob and the paths of the project
// and its autosave backup. The pages of a project live with the main frame; a page switch
// moves records and view state between a page and the document.
//
// The document reaches the main frame through the typed calls of MainFrameLink, the page list (CPageList) and the plot state
// (PlotStateProvider) it is given, the user through UserQuestions and the commands of the
// layers above core/ through DocumentHooks. Every pointer may be null: the document then
// works without them.
//
// Over 25 public functions: the document is the hub every subsystem reads and writes; its
// members are public by design (about a hundred functions read the chain and the ranges).
// Definitions: tremor_doc.cpp (lifetime, labels, framework overrides, frame calls),
// tremor_doc_ranges.cpp (axis ranges, zoom history, axis fitting), tremor_doc_records.cpp
// (adding and deriving records), tremor_doc_services.cpp (names, templates, links, pending
// files).
#include "core/axis_settings.h"
#include "core/curve_ref.h"
#include "core/document_hooks.h"
#include "core/frequency_set_settings.h"
#include "core/page_titles.h"
#include "core/spectrum_calc_settings.h"
#include "core/zoom_snapshot.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CPlotTemplate;
class CRecord;
class CPageList;
class MainFrameLink;
class PlotStateProvider;
class UserQuestions;

class CTremorDoc {
public:
    // Sentinels of an axis range that nothing has set.
    static constexpr float kUnsetMinimum = 99999.0f;
    static constexpr float kUnsetMaximum = -99999.0f;

    // The zoom history keeps at most kZoomSlots - 1 snapshots: one slot always stays free.
    static constexpr int kZoomSlots = 1000;
    using ZoomSnapshot = ::ZoomSnapshot;
    enum ZoomOperation { kZoomPush = 0, kZoomBack = 1, kZoomReset = 2 };

    // Axis label types.
    enum LabelType {
        kLabelAcceleration = 1,
        kLabelVelocity = 2,
        kLabelDisplacement = 3,
        kLabelFrequency = 4,
        kLabelTime = 5
    };

    // Display modes (plot kinds).
    static constexpr int kDisplaySpectra = 0;
    static constexpr int kDisplayTimeSeries = 1;

    // What loading a file through the framework does with it.
    enum class LoadTarget { ImportVmSpectra, OpenProject };

    CTremorDoc();
    // Deletes every record of the chain.
    virtual ~CTremorDoc();
    CTremorDoc(const CTremorDoc&) = delete;
    CTremorDoc& operator=(const CTremorDoc&) = delete;

    // The framework's modified flag, title and path name.
    bool IsModified() const { return bModified; }
    virtual void SetModifiedFlag(bool bModifiedNow = true) { bModified = bModifiedNow; }
    QString GetTitle() const { return strTitle; }
    void SetTitle(const QString& strNewTitle) { strTitle = strNewTitle; }
    QString GetPathName() const { return strPathName; }
    // Also adds the path to the recent-file list (DocumentHooks::addToRecentFiles) when asked.
    void SetPathName(const QString& strPath, bool bAddToRecentFiles = true);
    // SetPathName, and the title the save question names the project by: the file's name, or
    // "Untitled" for no path.
    void setPathNameAndTitle(const QString& strPath, bool bAddToRecentFiles = true);

    // The framework's archive path. Storing: the path becomes strProjectPath and the path name
    // and the project is written by its extension (DocumentHooks::fileSave). Loading: the
    // path goes into strMessage and a VM file is imported as spectra, any other file opened
    // as a project. False when the hook for that step is not installed.
    bool Serialize(const QString& strArchivePath, bool bStoring);
    static LoadTarget loadTargetOf(const QString& strPath);
    // True when the path ends in ".vm" in any letter case.
    static bool isVmFileName(const QString& strPath);

    // The framework's question whether a modified document may close: Yes saves
    // (DocumentHooks::saveDocument) and closes only when the save succeeded, No closes, Cancel
    // keeps the document. When it may close, the project's backup is deleted. Without a
    // question interface a modified document is kept: nothing is thrown away unasked.
    bool SaveModified();

    int displayMode() const { return nDisplayMode; }
    void setDisplayMode(int nMode);
    CAxisSettings axisSettings() const { return axisSettingsValue; }
    CAxisSettings* axisSettingsPtr() { return &axisSettingsValue; }
    // Assigns and marks the document modified.
    void setAxisSettings(const CAxisSettings& settings);
    CPageTitles pageTitles() const { return pageTitlesValue; }
    // Assigns, then reloads every linked record from its file (a page switch relies on this).
    void setPageTitles(CPageTitles titles);
    std::shared_ptr<CPlotTemplate> currentPlotTemplate() const { return spPlotTemplate; }
    std::vector<std::uint8_t> reportVariablesBlob() const { return reportBlob; }
    // Assigns and marks the document modified.
    void setReportVariablesBlob(std::vector<std::uint8_t> blob);
    void setDeferUnitDefinition(bool bDefer) { bDeferUnitDefinition = bDefer; }
    // Opens a dropped file as a project; an empty path does nothing.
    void openProjectFile(const QString& strPath);
    // Sets or clears the main frame's busy flag, under which it ignores every refresh.
    void setFrameBusy(bool bBusy);

    // Axis labels. With the unit tables loaded: the axis title of the unit group of the type;
    // otherwise the stored label (one ordinate label for types 1 to 3). Other types: empty.
    QString axisLabel(bool bEnglish, int nType) const;
    // The built-in label of the type in that language; other types: empty.
    QString defaultAxisLabel(bool bEnglish, int nType) const;
    // Stores the label of type 1 (ordinate), 4 (frequency) or 5 (time); other types change
    // nothing.
    void updateLabel(bool bEnglish, int nType, const QString& strText);

    // Shows the text in the Messages pane. Without a frame the text goes to the console's
    // pending list instead, so a message written before the window exists is not lost; a
    // frame without an active document shows nothing, and the text waits in the document for
    // the next flush.
    void flushMessage(const QString& strText);
    // The frame's refresh of everything: the project tree cleared and refilled (bFull) or its
    // items brought up to date.
    void allUpdate(bool bFull = true);
    // The page just made current (by a page command, a tab, a report's walk over the pages, an
    // open, an add or New) shown as the user sees it, through the frame's one way into a page
    // (MainFrameLink::showCurrentPage). Without a frame the records' ranges are measured alone.
    void showCurrentPage();
    // The per-curve ranges of every record of the chain measured again from their points, as
    // updateRecordRanges does: a file or a page may keep ranges that do not hold the points.
    void measureRecordRanges();

    // Axis ranges of the current plot kind: {x minimum, x maximum, y minimum, y maximum};
    // {0, 100, 0, 100} while the document holds no record.
    std::vector<float> axisRanges() const;
    // Whether both axes of the current plot kind hold a range (none yet in a new project or on
    // a plot kind not shown before).
    [[nodiscard]] bool axisRangesSet() const;
    // Sets the ranges of the current plot kind; an axis whose minimum equals its maximum, or
    // with a bound that is no finite number (a plot template or a remembered scale of a damaged
    // file), keeps its range (an inverted pair is set as given).
    void setAxisRanges(float fXMin, float fXMax, float fYMin, float fYMax);
    void setAxisRangesFromVector(const std::vector<float>& ranges);
    // A quantity switch made on one plot kind, for the plot kind not shown: its ranges, those
    // of the quantity left, are remembered for that quantity and kind (with the log flags given,
    // when they form a view), and the ranges remembered for nShownQuantity take their place; none
    // remembered leaves them unset, so that entering that plot kind fits its curves.
    void switchQuantityOfKindNotShown(int nLeftQuantity, int nShownQuantity, bool bLogX, bool bLogY);
    // The zoom history behind Rollback. A view is the four ranges of the plot kind shown, with
    // that plot kind and the quantity plotted (the plot state's; acceleration without one).
    // 0 pushes the view shown (the one a change is about to leave), unless its plot kind has no
    // full set of ranges or it is the newest view of its plot kind and quantity already kept.
    // 1 steps back to the newest view of the plot kind and quantity shown that differs from the
    // one shown: its four ranges come back, and it and the views of that kind and quantity after
    // it leave the history (those of others stay for when they are shown again); 1 while
    // another step back is left, else 0; with none to step back to nothing changes. 2 empties
    // the history. Other values do nothing and return 0.
    // The frame hears whether Rollback can step back whenever that changes, here and wherever
    // the view shown changes (the fitting, setAxisRanges, setDisplayMode); an empty step back
    // and a reset tell it always.
    int zoomHistory(int nOperation);
    int zoomDepth() const { return nZoomDepth; }
    // The snapshots of the zoom history, oldest first; and the history made of such a list
    // (its newest kZoomSlots - 1). Each page keeps its own history.
    [[nodiscard]] std::vector<ZoomSnapshot> zoomSnapshots() const;
    void setZoomSnapshots(const std::vector<ZoomSnapshot>& snapshots);
    // The per-curve ranges of one record, each pair rounded to a 1-2-5 step with margin
    // 1.05; a curve without points keeps the sentinels. Null does nothing.
    static void updateRecordRanges(CRecord* pRecord);
    // The same for every record of the chain, then the frame's automatic scaling.
    void updateAllRecordRanges();
    // Fits the axes of the current display mode to the visible curves of the plotted
    // quantity (0, 1, 2) whose record kind matches the mode; a view it changes goes onto the
    // zoom history unless !bPushHistory (the caller has pushed the view Rollback returns to).
    // The fitted maxima are rounded up, the abscissa minimum becomes 0 and a positive
    // ordinate minimum 0; a fitted axis of no width (curves 0 everywhere) is made one unit
    // wide; unless bKeepRanges, the fitted axes are then widened to nice steps. An axis
    // fitted is one whose switch is set, or one that holds no range (the sentinels: nothing
    // fitted it yet, or the page shown has none of its own), whatever its switch says. An
    // axis not fitted whose axis settings fix one limit and leave the other automatic, and
    // whose fixed end is still the setting's (not a zoom), has its automatic end fitted to the
    // curves shown as the axis dialog's OK fits it (automaticLimit).
    void autoScale(int nQuantity, bool bAutoFitX, bool bAutoFitY, bool bKeepRanges, bool bPushHistory = true);
    // Whether curve nCurve of the record has points to fit: a curve without points (all of
    // them deleted in the point editor) keeps the unset ranges, and every fit passes over it.
    [[nodiscard]] static bool curveHasRanges(const CRecord& record, int nCurve);
    // The automatic limit of an axis of the plot kind nKind (0 spectra, 1 accelerograms) for
    // the visible curves of the quantity nQuantity of that kind: their extreme on that axis
    // (bOrdinate: the ordinate, else the abscissa; bMaximum: the upper limit, else the lower),
    // paired with the other limit and rounded outward to a nice step (margin 1.05). Where the
    // other limit is fixed at fFixed (base units), the limit lies beyond it, so that the axis
    // runs forwards with a width: where the curves give nothing beyond it (the fixed limit lies
    // past every point on this side, or nothing is shown), the limit lies one width of the
    // curves' range on that axis beyond fFixed (without curves, or for curves of no width, one
    // unit or the fixed limit's own magnitude where that is larger), rounded the same way.
    // Without fFixed the other limit is the curves' own other extreme (0 and 1 without curves).
    [[nodiscard]] static float automaticLimit(const CRecord* pFirst, int nKind, int nQuantity, bool bOrdinate,
                                              bool bMaximum, std::optional<float> fFixed);

    // Finishes a new record and links it at the end of the chain (the document takes it):
    // per-curve ranges, colours against the chain, the modified flag. Its curves stay hidden.
    void addFinishedRecord(CRecord* pRecord);
    // A record of one curve per non-null ordinate array (acceleration, velocity,
    // displacement, quantities 0, 1, 2) over nPoints times, named after the source curve.
    // Both derived records are refused, with a Messages-pane line naming their curves, when a
    // value is not finite or leaves the float range (notFiniteRefusal).
    void addDerivedTimeSeries(int nPoints, const double* pTime, const double* pAcceleration,
                              const double* pVelocity, const double* pDisplacement,
                              const CRecord* pSource, int nSourceCurve, const QString& strPrefix);
    // A spectrum record of one curve, with the source curve's damping (0 without a source).
    void addDerivedSpectrum(int nPoints, const double* pFrequency, const double* pOrdinate,
                            const CRecord* pSource, int nSourceCurve, const QString& strPrefix);
    // Puts each pair of points at one frequency in the order that keeps the curve's direction
    // and reports to the Messages pane. A pair is never swapped back, so it always ends.
    void fixFrequencyOrder(CRecord& record);
    // Removes points equal to the point before them from the record given, with one warning
    // each; slots after the points in use are set to -1. Null does nothing.
    void removeDuplicatePoints(CRecord* pRecord);

    // Services of the document (tremor_doc_services.cpp); the backup, link conversion and
    // template import that need the file formats are io/document_services.h.
    // When the title, and then the path name, end in ".vm" in any letter case, those three
    // characters become ".trp" (a VM file opened from the command line becomes a project).
    void vmNameToProjectName();
    // Flips the enabled flag of the current plot template, when there is one.
    void togglePlotTemplate();
    // Plot Template > Create: asks the template name dialog (false on Cancel), makes a template
    // of the page's curves of the plot kind on show and quantity nQuantity (0 acceleration, 1
    // velocity, 2 displacement), with the page titles and the axes (log switches, ranges and
    // captions of the plot state) when chosen, adds it to the process-wide list unless a
    // template of that name exists, and marks the document modified.
    bool createPlotTemplate(int nQuantity);
    // One line "ERROR: Convertation link: %s - failed." per link in the Messages pane.
    void reportFailedLinks(const std::vector<QString>& failedLinks);
    bool hasFilesToDelete() const { return !filesToDelete.empty(); }
    int pendingFileCount() const { return static_cast<int>(filesToDelete.size()); }
    // Tries again to delete every waiting file, last first; a file that is gone leaves the
    // list, one that cannot be deleted yet stays for the next try (the view tries at each
    // drawing).
    void deletePendingFiles();

    // The part after the last "/" or "\"; the whole path when it has neither.
    static QString fileNameOf(const QString& strPath);
    // Line feeds become blanks, then runs of blanks become one.
    static void flattenText(QString& strText);

    // Members, in the order of the original declaration.
    std::array<ZoomSnapshot, kZoomSlots> zoomRing{};
    int nZoomFirst = 0;
    int nZoomCurrent = 0;
    int nZoomDepth = 0;
    // Spectrum import: 0 frequency in Hz, 1 circular frequency in rad/s, 2 period in s.
    int nSpectrumAbscissaKind = 0;
    // Imported accelerations: 0 m/s², 1 g, 2 cm/s², 3 mm/s².
    int nInputAccelUnit = 0;
    CSpectrumCalcSettings calcSettings;
    QString strProjectPath;
    // The project a damaged file (a project or its backup) was read for. Such a project has no
    // strProjectPath, so that a plain Save cannot write over a file, but its relative links
    // still start from that project's folder, as long as the document keeps the path name it
    // had then. An empty path forgets it.
    void rememberDamagedProject(const QString& strPath);
    // The project path relative links start from: strProjectPath, or the remembered project of
    // a damaged file.
    QString linkBasePath() const;
    CFrequencySetSettings freqSetSettings;
    CRecord* pFirstRecord = nullptr;
    float fAxisAMaximum = kUnsetMaximum;
    float fAxisAMinimum = kUnsetMinimum;
    float fAxisFMaximum = kUnsetMaximum;
    float fAxisFMinimum = kUnsetMinimum;
    float fAxisAMaximumAccel = kUnsetMaximum;
    float fAxisAMinimumAccel = kUnsetMinimum;
    float fAxisFMaximumAccel = kUnsetMaximum;
    float fAxisFMinimumAccel = kUnsetMinimum;
    // A file name handed in to the open and import commands (Serialize); every command leaves
    // it empty.
    QString strMessage;
    MainFrameLink* pMainFrame = nullptr;
    // The "c" of the Russian ordinate label is a Latin c, as the program has always written it.
    QString strAccelAxisNameRu;
    QString strAccelAxisNameEn;
    QString strFrequencyAxisNameRu;
    QString strFrequencyAxisNameEn;
    QString strTimeAxisNameRu;
    QString strTimeAxisNameEn;
    int nDisplayMode = kDisplaySpectra;
    std::shared_ptr<CPlotTemplate> spPlotTemplate;
    CPageTitles pageTitlesValue;
    CAxisSettings axisSettingsValue;
    QString strBackupPath;
    QString strDamagedProjectPath;
    QString strDamagedPathName;
    std::vector<QString> filesToDelete;
    std::vector<std::uint8_t> reportBlob;
    bool bDeferUnitDefinition = false;

    // Installed by the layers above.
    CPageList* pPageList = nullptr;
    PlotStateProvider* pPlotState = nullptr;
    UserQuestions* pQuestions = nullptr;
    DocumentHooks hooks;

private:
    // The view shown, with the quantity plotted.
    ZoomSnapshot shownView(int nQuantity) const;
    int plottedQuantity() const;
    void pushView(const ZoomSnapshot& view);
    // The ring slot of the view a step back from the view shown goes to; -1 when none is left.
    int stepBackSlot(const ZoomSnapshot& shown) const;
    // The history made of these snapshots, oldest first (at most kZoomSlots - 1).
    void fillZoomRing(const std::vector<ZoomSnapshot>& snapshots);
    // Tells the frame whether Rollback can step back from the view shown, when that changed
    // since it was last told (always when bAlways).
    void updateRollbackAvailable(int nQuantity, bool bAlways = false);
    void updateRollbackAvailable() { updateRollbackAvailable(plottedQuantity()); }
    void linkAtEnd(CRecord* pRecord);
    // A derived record holding a value that is not finite: said in the Messages pane, the
    // record destroyed, true. False, the record untouched, otherwise.
    bool refuseNotFinite(CRecord* pRecord);

    QString strTitle;
    QString strPathName;
    bool bModified = false;
    // What the frame was last told of Rollback.
    bool bRollbackTold = false;
    // Message text the frame could not show yet (it had no active document).
    QString strUnshownMessages;
};

// {accelerogram curves, spectrum curves} of the chain: shown ones (visible and active) or all.
std::pair<int, int> countShownCurves(const CRecord* pFirst);
std::pair<int, int> countCurves(const CRecord* pFirst);

// True when the curve names one and it is selected.
bool selectionContains(const CurveSelection& selection, const CurveRef& curve);

namespace detail {
// Rounds an axis maximum up for the axis fitting (single precision, as the plot always has):
// v = M / 10; from 1 on, v to one decimal, up by 0.1 where that lies below v (12.34 gives 13,
// 12 gives 12); below 1, the next integer step of v's leading digit. The result is 10 times
// that, and never below M.
float roundUpAxisMaximum(float fMaximum);
} // namespace detail

// The built-in axis label of a CTremorDoc label type (1 to 5) in that language, also where no
// document exists; other types: empty.
QString builtInAxisLabel(bool bEnglish, int nType);
