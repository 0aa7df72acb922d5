#include "io/report_template_file.h"

#include "core/plot_template_list.h"
#include "io/atomic_save.h"
#include "io/plot_template_format.h"
#include "io/xml_value_text.h"
#include "platform/repgen/template_document.h"

#include <QFile>

#include <pugixml.hpp>

#include <sstream>
#include <string>

namespace {

constexpr const char* kPositionElement = "page_text_description_position";
constexpr const char* kEnableElement = "enable";
constexpr const char* kPlotTemplatesElement = "paint_template";
constexpr int kLastDescriptionPosition = 3;

} // namespace

ReportTemplate::ReportTemplate()
{
    header.initialize(HFT_Header, nullptr);
    footer.initialize(HFT_Footer, nullptr);
}

QByteArray reportTemplateBytes(const ReportTemplate& source, const CPlotTemplateList* pPlotTemplates)
{
    pugi::xml_document document;
    source.variables.writeXml(document);
    source.header.appendXml(document);
    source.footer.appendXml(document);
    // The plot templates before the form's two elements, which always end the document: a file
    // cut short lacks at least "enable" and is known to be damaged.
    if (pPlotTemplates != nullptr)
        writePlotTemplatesXml(detail::replaceTopLevelElement(document, kPlotTemplatesElement), *pPlotTemplates);
    detail::replaceTopLevelElement(document, kPositionElement).text().set(source.nDescriptionPosition);
    // Replaced, never appended beside an older one.
    detail::replaceTopLevelElement(document, kEnableElement).text().set(source.bInsertPageDescription ? "true" : "false");

    std::ostringstream output;
    document.save(output, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string bytes = output.str();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool saveReportTemplateFile(const QString& strPath, const ReportTemplate& source,
                            const CPlotTemplateList* pPlotTemplates, QByteArray* pWritten)
{
    const QByteArray bytes = reportTemplateBytes(source, pPlotTemplates);
    if (saveFileAtomically(strPath, bytes) != SaveOutcome::Saved)
        return false;
    if (pWritten != nullptr)
        *pWritten = bytes;
    return true;
}

ReportTemplateRead readReportTemplate(const QByteArray& bytes, ReportTemplate& target, CPlotTemplateList& plotTemplates)
{
    ReportTemplateRead read;
    pugi::xml_document document;
    // Whitespace-only texts are kept, as the report library reads them: a value of blanks
    // stays.
    if (!document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                              pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_auto))
        return read;

    // The form's elements, which the writer always writes, as it writes them: a file without
    // them was cut short, and a value of another form was damaged. Such a file is treated as
    // no template at all: nothing of it is taken.
    const pugi::xml_node positionElement = detail::lastTopLevelElement(document, kPositionElement);
    const pugi::xml_node enableElement = detail::lastTopLevelElement(document, kEnableElement);
    const std::string strEnable = enableElement.text().get();
    int nPosition = 0;
    if (!positionElement || !enableElement || !xmltext::parseIntExact(positionElement.text().get(), nPosition) ||
        nPosition < 0 || nPosition > kLastDescriptionPosition || (strEnable != "true" && strEnable != "false"))
        return read;
    const pugi::xml_node plotTemplatesElement = detail::lastTopLevelElement(document, kPlotTemplatesElement);
    CPlotTemplateList list;
    if (plotTemplatesElement && !readPlotTemplatesXml(plotTemplatesElement, list))
        return read;

    read.bXml = true;
    // A part that cannot be read leaves its target as it was.
    CReportVariables variables = target.variables;
    read.bVariables = variables.readXml(document);
    if (read.bVariables)
        target.variables = variables;
    read.bHeader = target.header.readXml(HFT_Header, document);
    read.bFooter = target.footer.readXml(HFT_Footer, document);
    target.nDescriptionPosition = nPosition;
    target.bInsertPageDescription = strEnable == "true";
    if (plotTemplatesElement) {
        plotTemplates.replaceWith(list);
        read.bPlotTemplates = true;
    }
    return read;
}

ReportTemplateRead loadReportTemplateFile(const QString& strPath, ReportTemplate& target,
                                          CPlotTemplateList& plotTemplates)
{
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return readReportTemplate(bytes, target, plotTemplates);
}
