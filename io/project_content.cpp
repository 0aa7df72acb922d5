#include "io/project_content.h"

#include "core/main_frame_link.h"
#include "core/page_list.h"
#include "core/plot_state_provider.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/project_io_strings.h"

#include <algorithm>
#include <cmath>

namespace {

void takeLabel(QString& strTarget, const std::optional<QString>& strRead)
{
    if (strRead)
        strTarget = *strRead;
}

void takeScales(const CAVDScaleService& read)
{
    CAVDScaleService& scales = CAVDScaleService::instance();
    for (int nPlotKind = 0; nPlotKind < 2; ++nPlotKind)
        for (int nQuantity = 0; nQuantity < 3; ++nQuantity)
            scales.setRange(read.range(nQuantity, nPlotKind), nQuantity, nPlotKind);
}

} // namespace

unsigned projectDamageTextId(ProjectDamage damage)
{
    switch (damage) {
    case ProjectDamage::RecordsLeftOut:
        return kStrRecordsLeftOut;
    case ProjectDamage::SettingsDamaged:
        return kStrSettingsDamaged;
    case ProjectDamage::RecordsWithUnexpectedParts:
        return kStrRecordsUnexpected;
    default:
        return kStrProjectPartlyLoaded;
    }
}

CProjectContent::CProjectContent() = default;

CProjectContent::~CProjectContent()
{
    deleteRecordChain(pFirstRecord);
}

void CProjectContent::commitPageSection(CTremorDoc& doc)
{
    doc.zoomHistory(CTremorDoc::kZoomReset);
    doc.fAxisAMaximum = fAxisAMaximum;
    doc.fAxisFMaximum = fAxisFMaximum;
    doc.fAxisAMinimum = fAxisAMinimum;
    doc.fAxisFMinimum = fAxisFMinimum;
    doc.fAxisAMaximumAccel = fAxisAMaximumAccel;
    doc.fAxisFMaximumAccel = fAxisFMaximumAccel;
    doc.fAxisAMinimumAccel = fAxisAMinimumAccel;
    doc.fAxisFMinimumAccel = fAxisFMinimumAccel;
    if (doc.pPlotState != nullptr) {
        PlotState state = doc.pPlotState->plotState();
        state.bAutoZoom = bAutoZoom;
        state.bAutoZoomXOnly = bAutoZoomXOnly;
        state.bAutoZoomYOnly = bAutoZoomYOnly;
        state.nLogXSpectra = nLogXSpectra;
        state.nLogYSpectra = nLogYSpectra;
        if (rcLegend)
            state.rcLegend = *rcLegend;
        doc.pPlotState->setPlotState(state);
    }
    takeLabel(doc.strAccelAxisNameRu, strAccelAxisNameRu);
    takeLabel(doc.strAccelAxisNameEn, strAccelAxisNameEn);
    takeLabel(doc.strFrequencyAxisNameRu, strFrequencyAxisNameRu);
    takeLabel(doc.strFrequencyAxisNameEn, strFrequencyAxisNameEn);
    takeLabel(doc.strTimeAxisNameRu, strTimeAxisNameRu);
    takeLabel(doc.strTimeAxisNameEn, strTimeAxisNameEn);
    // Assigned directly: the caller reloads the links once everything is in place.
    doc.pageTitlesValue = pageTitles;
    // The file's mode as the plot knows it: below spectra spectra, above it time series, as a
    // page's own plot kind is taken.
    if (nDisplayMode)
        doc.setDisplayMode(std::clamp(*nDisplayMode, CTremorDoc::kDisplaySpectra, CTremorDoc::kDisplayTimeSeries));
    doc.axisSettingsValue = axisSettings;
    doc.reportBlob = reportBlob;
    appendRecordChain(doc.pFirstRecord, pFirstRecord);
    pFirstRecord = nullptr;
}

void CProjectContent::padPointsToCount()
{
    auto padChain = [](CRecord* pFirst) {
        for (CRecord* p = pFirst; p != nullptr; p = p->pNext)
            p->padPointsToCount();
    };
    padChain(pFirstRecord);
    for (const NewPage& page : pages.pages)
        padChain(page.state.firstRecord());
}

void CProjectContent::dropRangesNotFinite()
{
    for (float* pMinimum : {&fAxisAMinimum, &fAxisFMinimum, &fAxisAMinimumAccel, &fAxisFMinimumAccel})
        if (!std::isfinite(*pMinimum))
            *pMinimum = CTremorDoc::kUnsetMinimum;
    for (float* pMaximum : {&fAxisAMaximum, &fAxisFMaximum, &fAxisAMaximumAccel, &fAxisFMaximumAccel})
        if (!std::isfinite(*pMaximum))
            *pMaximum = CTremorDoc::kUnsetMaximum;
}

void CProjectContent::commitOpen(CTremorDoc& doc)
{
    // The current page's entry shares the document's chain and is replaced below without
    // freeing it, so the chain is freed here, once.
    deleteRecordChain(doc.pFirstRecord);
    doc.pFirstRecord = nullptr;
    // The previous project's lines go with it.
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->newDocument();
    // A file older than the display mode shows spectra, as a new project does; the mode of the
    // project open before does not carry over.
    if (!nDisplayMode)
        doc.setDisplayMode(CTremorDoc::kDisplaySpectra);
    commitPageSection(doc);
    CPlotTemplateList::instance().replaceWith(plotTemplates);
    takeScales(avdScales);
    if (doc.pPageList != nullptr)
        pages.commitOpen(*doc.pPageList, doc);
    pages.clear();
}

void CProjectContent::commitMerge(CTremorDoc& doc)
{
    if (doc.pPageList != nullptr)
        doc.pPageList->appendNewPage(doc, doc.pPlotState);
    commitPageSection(doc);
    if (bHasPlotTemplates)
        CPlotTemplateList::instance().replaceWith(plotTemplates);
    takeScales(avdScales);
    if (doc.pPageList != nullptr && bHasPages)
        pages.commitMerge(*doc.pPageList, doc);
    pages.clear();
}
