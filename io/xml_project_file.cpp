#include "io/xml_project_file.h"

#include "core/console_output.h"
#include "core/main_frame_link.h"
#include "core/page_list.h"
#include "core/page_state.h"
#include "core/plot_state_provider.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "io/linked_point_budget.h"
#include "io/plot_template_format.h"
#include "io/project_file_io.h"
#include "io/project_io_strings.h"
#include "io/record_element.h"
#include "io/xml_byte_writer.h"
#include "io/xml_value_text.h"
#include "platform/code_page.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <new>

using namespace xmltext;

namespace {

const char* const kIndent = "\t";

QByteArrayView viewOf(const std::vector<std::uint8_t>& bytes)
{
    return QByteArrayView(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// True when the text of the element, written and parsed again as the project file is, gives
// back exactly these bytes through Windows-1251: the end-of-line normalisation of the parser
// and text of white space alone would change them.
bool blobSurvivesAsText(const std::vector<std::uint8_t>& blob)
{
    // Control characters other than tab and line feed would make the file ill-formed for any
    // XML reader but ours, even where ours brings them back.
    for (std::uint8_t uByte : blob)
        if (uByte < 0x20 && uByte != '\t' && uByte != '\n')
            return false;
    pugi::xml_document trial;
    appendText(trial, "blob", fromAnsi(viewOf(blob)));
    QByteArray written;
    CXmlByteWriter writer(written);
    trial.save(writer, kIndent, pugi::format_default, pugi::encoding_utf8);
    pugi::xml_document reread;
    if (!reread.load_buffer(written.constData(), static_cast<size_t>(written.size())))
        return false;
    return toAnsi(QString::fromUtf8(reread.child("blob").text().get())) == viewOf(blob);
}

void writeReportBlob(pugi::xml_node project, const std::vector<std::uint8_t>& blob)
{
    pugi::xml_node parameters = project.append_child("rep_template_variables_parameters");
    if (blobSurvivesAsText(blob)) {
        appendText(parameters, "blob", fromAnsi(viewOf(blob)));
        return;
    }
    pugi::xml_node element = appendText(parameters, "blob", viewOf(blob).toByteArray().toBase64().constData());
    setAttribute(element, "encoding", "base64");
}

std::vector<std::uint8_t> readReportBlob(const pugi::xml_node& blobElement)
{
    QByteArray bytes;
    if (std::string(blobElement.attribute("encoding").value()) == "base64")
        bytes = QByteArray::fromBase64(QByteArray(blobElement.text().get()));
    else
        bytes = toAnsi(QString::fromUtf8(blobElement.text().get()));
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            reinterpret_cast<const std::uint8_t*>(bytes.constData()) + bytes.size()};
}

void writeLabels(pugi::xml_node parent, const char* szLanguage, const QString& strAccel, const QString& strFrequency,
                 const QString& strTime)
{
    pugi::xml_node labels = parent.append_child(szLanguage);
    appendText(labels, "accel_axis_name", strAccel);
    appendText(labels, "frequency_axis_name", strFrequency);
    appendText(labels, "time_axis_name", strTime);
}

void buildTree(CTremorDoc& doc, pugi::xml_node project, bool& bComplete)
{
    setAttribute(project, "xmlns", kProjectXmlNamespace);
    setAttribute(project, "version", "2");

    // Generation parameters of the program's first versions; constants, never read.
    pugi::xml_node parameters = project.append_child("parameters");
    appendText(parameters, "time_step", "0.01");
    appendText(parameters, "duration", "20");
    appendText(parameters, "rise", "4");
    appendText(parameters, "decay", "4");
    appendText(parameters, "cutoff", "25");
    appendText(parameters, "num_iter", "10");
    appendText(parameters, "random_seed", "89");

    const bool bHasView = doc.pPlotState != nullptr;
    const PlotState state = bHasView ? doc.pPlotState->plotState() : PlotState();
    pugi::xml_node view = project.append_child("view_parameters");
    appendFloat(view, "axis_a_maximum", doc.fAxisAMaximum);
    appendFloat(view, "axis_a_minimum", doc.fAxisAMinimum);
    appendFloat(view, "axis_f_maximum", doc.fAxisFMaximum);
    appendFloat(view, "axis_f_minimum", doc.fAxisFMinimum);
    appendFloat(view, "axis_a_maximum_accel", doc.fAxisAMaximumAccel);
    appendFloat(view, "axis_a_minimum_accel", doc.fAxisAMinimumAccel);
    appendFloat(view, "axis_f_maximum_accel", doc.fAxisFMaximumAccel);
    appendFloat(view, "axis_f_minimum_accel", doc.fAxisFMinimumAccel);
    appendBool(view, "auto_scale", state.bAutoZoom);
    appendBool(view, "auto_scale_only_x", state.bAutoZoomXOnly);
    appendBool(view, "auto_scale_only_y", state.bAutoZoomYOnly);
    appendBool(view, "frequency_axis_logarithmic", state.nLogXSpectra == 1);
    appendBool(view, "acceler_axis_logarithmic", state.nLogYSpectra == 1);

    pugi::xml_node labels = project.append_child("axis_labels");
    writeLabels(labels, "ru-RU", doc.strAccelAxisNameRu, doc.strFrequencyAxisNameRu, doc.strTimeAxisNameRu);
    writeLabels(labels, "en-EN", doc.strAccelAxisNameEn, doc.strFrequencyAxisNameEn, doc.strTimeAxisNameEn);

    writePlotTemplatesXml(project, CPlotTemplateList::instance());

    pugi::xml_node page = project.append_child("page_description");
    appendInt(page, "show_type", doc.displayMode());
    appendText(page, "page_comment", doc.pageTitlesValue.strGraphicTitle);
    appendText(page, "page_comment_table", doc.pageTitlesValue.strTableTitle);
    appendText(page, "page_description", doc.pageTitlesValue.strDescription);

    const WindowRect rcLegend = bHasView ? state.rcLegend : WindowRect();
    pugi::xml_node legend = project.append_child("legend");
    appendInt(legend, "left", rcLegend.nLeft);
    appendInt(legend, "top", rcLegend.nTop);
    appendInt(legend, "width", rcLegend.width());
    appendInt(legend, "height", rcLegend.height());

    doc.axisSettingsValue.writeXml(project);
    CAVDScaleService::instance().writeXml(project);
    // A record of an unknown kind leaves a "set" with its name only, which the reader skips
    // with a warning; it does not keep the rest of the project from being saved.
    writeRecordListXml(project, doc.pFirstRecord, false);

    if (doc.pPageList != nullptr) {
        if (doc.pPageList->hasMultiplePages()) {
            if (!writePagesXml(project, *doc.pPageList, doc, doc.pPlotState))
                bComplete = false;
        } else {
            writeSinglePagePagesXml(project);
        }
    }
    if (!doc.reportBlob.empty())
        writeReportBlob(project, doc.reportBlob);
}

// Bytes of XML text the records of a chain take, roughly: "%.9g %.9g " per spectrum point,
// "%.16f " per accelerogram value, and some for everything else of a curve.
qsizetype estimatedXmlBytes(const CRecord* pFirst)
{
    qsizetype nBytes = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext) {
        const qsizetype nPerPoint = p->nKind == CRecord::kSpectra ? 34 : 22;
        nBytes += 512 + qsizetype(std::max(0, p->nCurveCount)) *
                            (1024 + nPerPoint * qsizetype(std::max(0, p->nPointCount)));
    }
    return nBytes;
}

// The text is written into one buffer sized once, so that it is never copied while it grows.
qsizetype estimatedXmlBytes(const CTremorDoc& doc)
{
    qsizetype nBytes = 16384 + estimatedXmlBytes(doc.pFirstRecord);
    if (doc.pPageList != nullptr)
        for (int i = 0; i < doc.pPageList->count(); ++i)
            if (const CPageState* pState = doc.pPageList->pageState(i); pState != nullptr && i != doc.pPageList->activePage())
                nBytes += 4096 + estimatedXmlBytes(pState->firstRecord());
    return nBytes;
}

// The title of the page the file's own section belongs to, for messages.
QString ownPageTitle(const pugi::xml_node& project)
{
    const pugi::xml_node pages = project.child("pages");
    const int nActive = pages.attribute("active_page").as_int();
    int nIndex = 0;
    for (const pugi::xml_node& page : pages.children("page")) {
        if (nIndex++ == nActive)
            return QString::fromUtf8(page.attribute("title").value());
    }
    return CPageList::numberedPageTitle(1);
}

void readViewParameters(const pugi::xml_node& view, CProjectContent& content, CheckedValues& values)
{
    content.fAxisAMaximum = values.childFloat(view, "axis_a_maximum");
    content.fAxisAMinimum = values.childFloat(view, "axis_a_minimum");
    content.fAxisFMaximum = values.childFloat(view, "axis_f_maximum");
    content.fAxisFMinimum = values.childFloat(view, "axis_f_minimum");
    content.fAxisAMaximumAccel = values.childFloat(view, "axis_a_maximum_accel");
    content.fAxisAMinimumAccel = values.childFloat(view, "axis_a_minimum_accel");
    content.fAxisFMaximumAccel = values.childFloat(view, "axis_f_maximum_accel");
    content.fAxisFMinimumAccel = values.childFloat(view, "axis_f_minimum_accel");
    // A range that is no finite number ("nan", "inf", "1e39") reads unset.
    content.dropRangesNotFinite();
    // Files from before the time-series ranges: the time series take the spectrum ranges.
    if (std::fabs(content.fAxisAMaximumAccel) <= FLT_EPSILON &&
        std::fabs(content.fAxisAMaximum) > std::fabs(content.fAxisAMaximumAccel)) {
        content.fAxisAMaximumAccel = content.fAxisAMaximum;
        content.fAxisAMinimumAccel = content.fAxisAMinimum;
        content.fAxisFMaximumAccel = content.fAxisFMaximum;
        content.fAxisFMinimumAccel = content.fAxisFMinimum;
    }
    content.bAutoZoom = values.childBool(view, "auto_scale");
    content.bAutoZoomXOnly = values.childBool(view, "auto_scale_only_x");
    content.bAutoZoomYOnly = values.childBool(view, "auto_scale_only_y");
    content.nLogXSpectra = values.childBool(view, "frequency_axis_logarithmic") ? 1 : 0;
    content.nLogYSpectra = values.childBool(view, "acceler_axis_logarithmic") ? 1 : 0;
}

void readLabels(const pugi::xml_node& labels, CProjectContent& content)
{
    const pugi::xml_node russian = labels.child("ru-RU");
    const pugi::xml_node english = labels.child("en-EN");
    content.strAccelAxisNameRu = childText(russian, "accel_axis_name");
    content.strFrequencyAxisNameRu = childText(russian, "frequency_axis_name");
    content.strTimeAxisNameRu = childText(russian, "time_axis_name");
    content.strAccelAxisNameEn = childText(english, "accel_axis_name");
    content.strFrequencyAxisNameEn = childText(english, "frequency_axis_name");
    content.strTimeAxisNameEn = childText(english, "time_axis_name");
}

void finishOpen(CTremorDoc& doc, const QString& strPath, bool bWhole)
{
    // A damaged file is never written over by a plain Save: the project it gave has no path.
    if (!bWhole)
        doc.strProjectPath.clear();
    const QString strTitle = projectWindowTitle(doc.strProjectPath);
    // The name the save question gives the project, as the binary open sets it.
    doc.setPathNameAndTitle(strPath, bWhole);
    doc.rememberDamagedProject(bWhole ? QString() : strPath);
    if (doc.pMainFrame != nullptr)
        doc.pMainFrame->setWindowTitle(strTitle);
    doc.strMessage.clear();
    if (doc.hooks.reloadFromLinks)
        doc.hooks.reloadFromLinks();
    // The page current in the file is entered as every page is.
    doc.showCurrentPage();
    doc.SetModifiedFlag(!bWhole);
    doc.strMessage.clear();
}

ProjectReadResult readProjectParts(QByteArrayView bytes, CProjectContent& content, const QString& strPath)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), static_cast<size_t>(bytes.size()));
    if (!parsed)
        return {ProjectReadStatus::Refused, loadString(kStrXmlNotParsed)
                                                .arg(strPath, QString::fromUtf8(parsed.description()))
                                                .arg(static_cast<qlonglong>(parsed.offset))};
    const pugi::xml_node project = document.child("project");
    if (!project)
        return {ProjectReadStatus::Refused, loadString(kStrXmlNotProject).arg(strPath)};

    // A setting whose value is not of the writer's form reads as before, but the file counts
    // as damaged.
    CheckedValues values;
    readViewParameters(project.child("view_parameters"), content, values);
    readLabels(project.child("axis_labels"), content);
    const pugi::xml_node page = project.child("page_description");
    content.nDisplayMode = values.childInt(page, "show_type");
    content.pageTitles = CPageTitles(childText(page, "page_comment"), childText(page, "page_comment_table"),
                                     childText(page, "page_description"));
    const pugi::xml_node legend = project.child("legend");
    const int nLeft = values.childInt(legend, "left");
    const int nTop = values.childInt(legend, "top");
    content.rcLegend = WindowRect{nLeft, nTop, static_cast<int>(qint64(nLeft) + values.childInt(legend, "width")),
                                  static_cast<int>(qint64(nTop) + values.childInt(legend, "height"))};
    QStringList templateWarnings;
    const bool bPlotTemplatesWhole = readPlotTemplatesXml(project, content.plotTemplates, nullptr, &templateWarnings);
    content.bHasPlotTemplates = true;
    for (const QString& strLine : templateWarnings)
        consoleWrite(strLine);

    CLinkedPointBudget budget;
    int nRecordsWithUnexpectedParts = 0;
    const int nSkippedRecords =
        readRecordListXml(project, content.pFirstRecord, budget, ownPageTitle(project), &nRecordsWithUnexpectedParts);
    // Linked records that ask for more memory than a project may take refuse the whole file.
    if (budget.exceeded())
        return {ProjectReadStatus::Refused, loadString(kStrStructureBroken)};

    if (!content.axisSettings.readXml(project))
        content.axisSettings.convertFromOldScaling(
            {content.fAxisFMinimum, content.fAxisFMaximum, content.fAxisAMinimum, content.fAxisAMaximum},
            {content.fAxisFMinimumAccel, content.fAxisFMaximumAccel, content.fAxisAMinimumAccel,
             content.fAxisAMaximumAccel},
            content.bAutoZoom, content.bAutoZoomXOnly, content.bAutoZoomYOnly);
    if (!content.avdScales.readXml(project))
        content.avdScales.reset();

    const pugi::xml_node blob = project.child("rep_template_variables_parameters").child("blob");
    if (blob)
        content.reportBlob = readReportBlob(blob);

    const pugi::xml_node pages = project.child("pages");
    content.bHasPages = pages.attribute("count").as_int() > 0;
    bool bSectionOnActive = true;
    bool bPagesRead = readPagesXml(pages, content.pages, budget, bSectionOnActive);
    if (budget.exceeded())
        return {ProjectReadStatus::Refused, loadString(kStrStructureBroken)};
    // A section that is, value for value, another page's was written from that page (an active
    // index edited by hand): each page keeps its own records. Any other difference is damage
    // (a damaged entry of the active page): the section stands for the page, alone as before.
    if (bPagesRead && !content.pages.isEmpty() &&
        !content.pages.placeSection(content.pFirstRecord, nSkippedRecords + nRecordsWithUnexpectedParts == 0,
                                    bSectionOnActive)) {
        content.pages.clear();
        bPagesRead = false;
    }
    if (!bPagesRead)
        return {ProjectReadStatus::PartlyRead, loadString(kStrSevereReadError), ProjectDamage::InPages};
    // The records after an unreadable one are kept, but a save of what was read would drop
    // it from the file: the project is taken as partly read.
    if (nSkippedRecords + content.pages.nSkippedRecords > 0)
        return {ProjectReadStatus::PartlyRead, loadString(kStrSevereReadError), ProjectDamage::RecordsLeftOut};
    if (!bPlotTemplatesWhole || values.damaged() || content.pages.bSettingsDamaged)
        return {ProjectReadStatus::PartlyRead, loadString(kStrSevereReadError), ProjectDamage::SettingsDamaged};
    // Nothing is damaged, but a plain Save would write the file without what the format does
    // not have: the project is taken as partly read, so that Save asks for a name.
    if (nRecordsWithUnexpectedParts + content.pages.nRecordsWithUnexpectedParts > 0)
        return {ProjectReadStatus::PartlyRead, QString(), ProjectDamage::RecordsWithUnexpectedParts};
    return {ProjectReadStatus::Read, QString()};
}

} // namespace

ProjectReadResult parseXmlProject(QByteArrayView bytes, CProjectContent& content, const QString& strPath)
{
    const ProjectReadResult result = readProjectParts(bytes, content, strPath);
    if (result.status != ProjectReadStatus::Refused)
        content.padPointsToCount();
    return result;
}

bool buildXmlProject(CTremorDoc& doc, QByteArray& bytes)
{
    bytes.resize(0);
    bytes.reserve(estimatedXmlBytes(doc));
    pugi::xml_document document;
    bool bComplete = true;
    buildTree(doc, document.append_child("project"), bComplete);
    CXmlByteWriter writer(bytes);
    document.save(writer, kIndent, pugi::format_default, pugi::encoding_utf8);
    return bComplete;
}

bool readXmlProject(CTremorDoc& doc, const QString& strPath)
{
    QByteArray bytes;
    CProjectContent content;
    // A remembered scale the file does not hold keeps the pair it has now.
    content.avdScales = CAVDScaleService::instance();
    ProjectReadResult result;
    try {
        result = readWholeFile(strPath, bytes) ? parseXmlProject(bytes, content, strPath)
                                               : ProjectReadResult{ProjectReadStatus::Refused,
                                                                   loadString(kStrFileUnreadable)};
    } catch (const std::bad_alloc&) {
        result = {ProjectReadStatus::Refused, loadString(kStrSevereReadError)};
    }
    if (result.status == ProjectReadStatus::Refused) {
        reportProjectError(doc, result.strError);
        return false;
    }
    content.commitOpen(doc);
    doc.strProjectPath = strPath;
    const bool bWhole = result.status == ProjectReadStatus::Read;
    if (!bWhole) {
        const QString strDamage = loadString(projectDamageTextId(result.damage)).arg(strPath);
        reportProjectError(doc, result.strError.isEmpty() ? strDamage : result.strError + QStringLiteral("\n\n") + strDamage,
                           UserQuestions::Icon::None);
    }
    finishOpen(doc, strPath, bWhole);
    return bWhole;
}

bool writeXmlProject(CTremorDoc& doc, const QString& strPath)
{
    QByteArray bytes;
    bool bBuilt = false;
    try {
        bBuilt = buildXmlProject(doc, bytes);
    } catch (const std::bad_alloc&) {
        reportProjectError(doc, saveFailureText(strPath, SaveOutcome::NotCreated, ENOMEM));
        doc.SetModifiedFlag(true);
        return false;
    }
    if (!bBuilt) {
        reportProjectError(doc, loadString(kStrSaveFailed).arg(strPath, loadString(kStrPagesNotSaved)));
        doc.SetModifiedFlag(true);
        return false;
    }
    int nSystemError = 0;
    const SaveOutcome outcome = saveFileAtomically(strPath, bytes, {}, &nSystemError);
    doc.strMessage.clear();
    if (outcome != SaveOutcome::Saved) {
        reportProjectError(doc, saveFailureText(strPath, outcome, nSystemError));
        doc.SetModifiedFlag(true);
        return false;
    }
    doc.SetModifiedFlag(false);
    return true;
}
