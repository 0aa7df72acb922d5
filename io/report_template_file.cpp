#include "io/report_template_file.h"

#include "core/plot_template_list.h"
#include "io/atomic_save.h"
#include "io/plot_template_format.h"
#include "platform/repgen/template_document.h"

#include <QFile>

#include <pugixml.hpp>

#include <sstream>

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
    detail::replaceTopLevelElement(document, kPositionElement).text().set(source.nDescriptionPosition);
    // Replaced, never appended beside an older one.
    detail::replaceTopLevelElement(document, kEnableElement).text().set(source.bInsertPageDescription ? "true" : "false");
    if (pPlotTemplates != nullptr)
        writePlotTemplatesXml(detail::replaceTopLevelElement(document, kPlotTemplatesElement), *pPlotTemplates);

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
    read.bXml = true;
    read.bVariables = target.variables.readXml(document);
    read.bHeader = target.header.readXml(HFT_Header, document);
    read.bFooter = target.footer.readXml(HFT_Footer, document);

    const int nPosition = detail::lastTopLevelElement(document, kPositionElement).text().as_int(0);
    target.nDescriptionPosition = nPosition >= 0 && nPosition <= kLastDescriptionPosition ? nPosition : 0;
    target.bInsertPageDescription = detail::lastTopLevelElement(document, kEnableElement).text().as_bool(false);

    const pugi::xml_node plotTemplatesElement = detail::lastTopLevelElement(document, kPlotTemplatesElement);
    if (plotTemplatesElement) {
        CPlotTemplateList list;
        readPlotTemplatesXml(plotTemplatesElement, list);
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
