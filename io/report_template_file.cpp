#include "io/report_template_file.h"

#include "core/plot_template_list.h"
#include "io/atomic_save.h"
#include "io/plot_template_format.h"
#include "io/xml_value_text.h"
#include "platform/regular_file.h"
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

// The element's text without the blanks, tabs and line ends around it (a value written by hand
// on lines of its own).
std::string trimmedReportText(const pugi::xml_node& element)
{
    const std::string strText = element.text().get();
    const std::size_t nBegin = strText.find_first_not_of(" \t\r\n");
    if (nBegin == std::string::npos)
        return {};
    return strText.substr(nBegin, strText.find_last_not_of(" \t\r\n") - nBegin + 1);
}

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

    read.bXml = true;
    // A part that cannot be read leaves its target as it was.
    CReportVariables variables = target.variables;
    read.bVariables = variables.readXml(document);
    if (read.bVariables)
        target.variables = variables;
    read.bHeader = target.header.readXml(HFT_Header, document);
    read.bFooter = target.footer.readXml(HFT_Footer, document);

    const pugi::xml_node positionElement = detail::lastTopLevelElement(document, kPositionElement);
    int nPosition = 0;
    if (!positionElement) {
        target.nDescriptionPosition = 0;
    } else if (xmltext::parseIntExact(trimmedReportText(positionElement).c_str(), nPosition) && nPosition >= 0 &&
               nPosition <= kLastDescriptionPosition) {
        target.nDescriptionPosition = nPosition;
        read.position = ReportFormElementRead::Read;
    } else {
        read.position = ReportFormElementRead::Damaged;
    }

    const pugi::xml_node enableElement = detail::lastTopLevelElement(document, kEnableElement);
    if (!enableElement) {
        target.bInsertPageDescription = false;
    } else {
        // The writer's "true" and "false", and the other words a switch is written as, read as
        // the format reads a switch; any other text is damage.
        const QString strEnable = QString::fromStdString(trimmedReportText(enableElement));
        if (xmltext::isSwitchWord(strEnable)) {
            target.bInsertPageDescription = xmltext::switchTextValue(strEnable);
            read.enable = ReportFormElementRead::Read;
        } else {
            read.enable = ReportFormElementRead::Damaged;
        }
    }

    const pugi::xml_node plotTemplatesElement = detail::lastTopLevelElement(document, kPlotTemplatesElement);
    if (plotTemplatesElement) {
        CPlotTemplateList list;
        if (readPlotTemplatesXml(plotTemplatesElement, list)) {
            plotTemplates.replaceWith(list);
            read.bPlotTemplates = true;
        } else {
            read.bPlotTemplatesDamaged = true;
        }
    }
    return read;
}

ReportTemplateRead loadReportTemplateFile(const QString& strPath, ReportTemplate& target,
                                          CPlotTemplateList& plotTemplates)
{
    QFile file(strPath);
    if (!openRegularFile(file))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return readReportTemplate(bytes, target, plotTemplates);
}
