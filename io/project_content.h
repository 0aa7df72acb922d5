#pragma once
// A project as read from a binary or XML project file, held apart from the open project until
// the whole file has been read: the view state and records of the page the file keeps in its
// own section (the page that was current when it was saved), the project-wide plot templates,
// report variables and remembered axis ranges, and the other pages. Committing moves it into
// the document, the page list, the plot state and the process-wide lists; what is never
// committed is freed with the content.
#include "core/avd_scale_service.h"
#include "core/axis_settings.h"
#include "core/page_titles.h"
#include "core/plot_template_list.h"
#include "core/window_rect.h"
#include "io/page_blocks.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class CRecord;
class CTremorDoc;

enum class ProjectReadStatus {
    // The whole file was read.
    Read,
    // The file was damaged after its header: the content holds what was read before the damage.
    PartlyRead,
    // The file cannot be read, is not a project or its header is damaged: nothing was read.
    Refused,
};

// Where a file read in part was damaged.
enum class ProjectDamage {
    // Reading stopped at the damage: what came before it was read.
    CutShort,
    // In the pages: the file's own section was read whole, and the pages before the damage.
    InPages,
    // Single records could not be read and were left out; everything else was read.
    RecordsLeftOut,
    // A setting or plot template held a damaged value (XML: read as the number it begins with,
    // or its default), a line width or marker size outside the range the program uses (brought
    // into range) or axes with a limit that is no finite number (the template read without
    // axes), each template named in a WARNING line; everything else was read.
    SettingsDamaged,
    // Records held what the format does not have (XML) or line widths or marker sizes outside
    // the range the program uses (both formats), each record named in a WARNING line, and were
    // read as the format reads them, or brought into range; nothing was left out.
    RecordsWithUnexpectedParts,
};

// The id of the text that tells the user where a file read in part was damaged and that a
// Save under another name keeps what was read ("%1" the file's path).
unsigned projectDamageTextId(ProjectDamage damage);

struct ProjectReadResult {
    ProjectReadStatus status = ProjectReadStatus::Refused;
    // For the user when not Read: the reader's own message (a string-table text).
    QString strError;
    // PartlyRead: where the damage lay.
    ProjectDamage damage = ProjectDamage::CutShort;
};

class CProjectContent {
public:
    CProjectContent();
    // Frees the records not committed.
    ~CProjectContent();
    CProjectContent(const CProjectContent&) = delete;
    CProjectContent& operator=(const CProjectContent&) = delete;

    // Open: the content becomes the project. The document's records are freed and replaced,
    // its zoom history emptied, the Messages pane cleared; every page of the list is replaced by the pages read (with
    // none, one page holding the document); the process-wide plot templates and remembered
    // ranges take the file's.
    void commitOpen(CTremorDoc& doc);
    // Add project: the document's current page is stored and a new page made current
    // (CPageList::appendNewPage, when the document has a page list); the content's own
    // section fills it and the pages read follow it.
    void commitMerge(CTremorDoc& doc);
    // Sizes the point arrays of every record read (pages included) to the record's point
    // count: the readers leave that to the end, when the file is known to stay within its
    // budget of points that it does not hold itself.
    void padPointsToCount();
    // Each of the eight ranges read that is not a finite number (a NaN or an infinity, which
    // the writers never write) becomes unset, as a new project holds it (minimum
    // CTremorDoc::kUnsetMinimum, maximum kUnsetMaximum): the plot then shows that axis as one
    // without data until Auto Zoom or the axis dialog sets it. A view range is no data of the
    // project, so the file still reads whole; but the plot, the zoom history and both writers
    // take what the document holds as it stands. The readers call it before they derive
    // anything from the ranges.
    void dropRangesNotFinite();

    // The eight ranges, named as the document's.
    float fAxisAMaximum = 0.0f;
    float fAxisFMaximum = 0.0f;
    float fAxisAMinimum = 0.0f;
    float fAxisFMinimum = 0.0f;
    float fAxisAMaximumAccel = 0.0f;
    float fAxisFMaximumAccel = 0.0f;
    float fAxisAMinimumAccel = 0.0f;
    float fAxisFMinimumAccel = 0.0f;
    // The five plot-state words: the frame's three automatic-scale switches and the view's
    // logarithmic axes of spectrum pages (the time-series switches are not stored).
    bool bAutoZoom = false;
    bool bAutoZoomXOnly = false;
    bool bAutoZoomYOnly = false;
    int nLogXSpectra = 0;
    int nLogYSpectra = 0;
    // Axis labels; an empty optional keeps the document's label.
    std::optional<QString> strAccelAxisNameRu;
    std::optional<QString> strAccelAxisNameEn;
    std::optional<QString> strFrequencyAxisNameRu;
    std::optional<QString> strFrequencyAxisNameEn;
    std::optional<QString> strTimeAxisNameRu;
    std::optional<QString> strTimeAxisNameEn;
    CPageTitles pageTitles;
    // Files before binary version 13 hold no display mode: the document keeps its own.
    std::optional<int> nDisplayMode;
    // Left, top, right, bottom; files before binary version 12 hold no legend.
    std::optional<WindowRect> rcLegend;
    CAxisSettings axisSettings;
    std::vector<std::uint8_t> reportBlob;
    // Unset for files without remembered ranges.
    CAVDScaleService avdScales;
    CPlotTemplateList plotTemplates;
    // The file held a template list (binary version 11 on, every XML file). Opening always
    // replaces the process-wide list (with an empty one when the file held none); adding a
    // project replaces it only with a list the file held.
    bool bHasPlotTemplates = false;
    // The chain of the file's own section, owned until committed.
    CRecord* pFirstRecord = nullptr;
    // The other pages.
    CReadPages pages;
    // The file held pages (binary: the pages marker; XML: a "pages" element with pages).
    bool bHasPages = false;

private:
    void commitPageSection(CTremorDoc& doc);
};
