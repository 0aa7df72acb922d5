#include "io/report_template_file.h"

#include "core/plot_template_list.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>

namespace {

std::wstring valueOf(const CReportVariables& variables, const std::wstring& strName)
{
    return variables.variableOfIndex(variables.indexOfName(strName)).value();
}

void addTemplate(CPlotTemplateList& list, const QString& strName)
{
    auto spTemplate = std::make_shared<CPlotTemplate>();
    spTemplate->setName(strName);
    list.append(spTemplate);
}

// A template with every part changed from its default.
ReportTemplate filledTemplate()
{
    ReportTemplate source;
    source.variables.updateOfIndex(source.variables.indexOfName(L"$Project"), L"АЭС, блок 2");
    source.variables.updateImageCaption(L"Рисунок $FigureNo. $PageTitleGraphic");
    source.variables.updateTableCaption(L"Таблица $TableNo");
    source.header.updateSize(RP_Size(5, 4));
    source.header.setCellValue(3, 4, L"нижний правый");
    source.footer.updateSize(RP_Size(2, 2));
    source.footer.setCellValue(1, 0, L"$Author");
    source.nDescriptionPosition = 3;
    source.bInsertPageDescription = true;
    return source;
}

int countTopLevel(const QByteArray& bytes, const char* pszName)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    return static_cast<int>(std::distance(document.children(pszName).begin(), document.children(pszName).end()));
}

TEST(ReportTemplateFileTest, RoundTripKeepsEveryPart)
{
    QTemporaryDir dir;
    const QString strPath = dir.filePath(QStringLiteral("report.rptx"));
    CPlotTemplateList plotTemplates;
    addTemplate(plotTemplates, QStringLiteral("Спектры"));
    addTemplate(plotTemplates, QStringLiteral("second"));
    QByteArray written;
    ASSERT_TRUE(saveReportTemplateFile(strPath, filledTemplate(), &plotTemplates, &written));

    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\"?>\n<report_variables>"));
    EXPECT_TRUE(written.contains("\n\t<"));

    ReportTemplate read;
    CPlotTemplateList plotRead;
    addTemplate(plotRead, QStringLiteral("replaced"));
    const ReportTemplateRead result = loadReportTemplateFile(strPath, read, plotRead);
    EXPECT_TRUE(result.bXml && result.bVariables && result.bHeader && result.bFooter && result.bPlotTemplates);
    EXPECT_EQ(valueOf(read.variables, L"$Project"), L"АЭС, блок 2");
    EXPECT_EQ(read.variables.imageCaption(), L"Рисунок $FigureNo. $PageTitleGraphic");
    EXPECT_EQ(read.variables.tableCaption(), L"Таблица $TableNo");
    EXPECT_EQ(read.header.size(), RP_Size(5, 4));
    EXPECT_EQ(read.header.cellValue(3, 4), L"нижний правый");
    EXPECT_EQ(read.footer.size(), RP_Size(2, 2));
    EXPECT_EQ(read.footer.cellValue(1, 0), L"$Author");
    EXPECT_EQ(read.nDescriptionPosition, 3);
    EXPECT_TRUE(read.bInsertPageDescription);
    ASSERT_EQ(plotRead.count(), 2);
    EXPECT_EQ(plotRead.templateAt(0)->name(), QStringLiteral("Спектры"));
    EXPECT_EQ(plotRead.templateAt(1)->name(), QStringLiteral("second"));
}

TEST(ReportTemplateFileTest, PlotTemplatesOnlyOnRequest)
{
    CPlotTemplateList plotTemplates;
    addTemplate(plotTemplates, QStringLiteral("kept"));
    const QByteArray bytes = reportTemplateBytes(filledTemplate(), nullptr);
    EXPECT_EQ(countTopLevel(bytes, "paint_template"), 0);

    ReportTemplate read;
    const ReportTemplateRead result = readReportTemplate(bytes, read, plotTemplates);
    EXPECT_FALSE(result.bPlotTemplates);
    ASSERT_EQ(plotTemplates.count(), 1);
    EXPECT_EQ(plotTemplates.templateAt(0)->name(), QStringLiteral("kept"));

    // An empty list written on request empties the reader's list.
    const CPlotTemplateList empty;
    EXPECT_TRUE(readReportTemplate(reportTemplateBytes(filledTemplate(), &empty), read, plotTemplates).bPlotTemplates);
    EXPECT_TRUE(plotTemplates.isEmpty());
}

TEST(ReportTemplateFileTest, FormElementsAreWrittenOnce)
{
    ReportTemplate source = filledTemplate();
    const QByteArray first = reportTemplateBytes(source, nullptr);

    // An older writer appended a second enable; reading takes the last, writing leaves one.
    QByteArray older = first;
    older.append("<enable>false</enable>\n<page_text_description_position>1</page_text_description_position>\n");
    CPlotTemplateList plotTemplates;
    ReportTemplate read;
    ASSERT_TRUE(readReportTemplate(older, read, plotTemplates).bXml);
    EXPECT_FALSE(read.bInsertPageDescription);
    EXPECT_EQ(read.nDescriptionPosition, 1);

    const QByteArray rewritten = reportTemplateBytes(read, nullptr);
    for (const char* pszName : {"report_variables", "report_header", "report_footer", "page_text_description_position", "enable"}) {
        SCOPED_TRACE(pszName);
        EXPECT_EQ(countTopLevel(rewritten, pszName), 1);
    }
}

TEST(ReportTemplateFileTest, FormElementsReadTheirDefaults)
{
    struct Case {
        const char* pszName;
        QByteArray forms;
        int nPosition;
        bool bEnable;
    };
    const Case cases[] = {
        {"both missing", "<other/>", 0, false},
        {"position 2, enable true", "<page_text_description_position>2</page_text_description_position><enable>true</enable>", 2, true},
        {"position out of range", "<page_text_description_position>7</page_text_description_position>", 0, false},
        {"position not a number", "<page_text_description_position>top</page_text_description_position>", 0, false},
        {"enable false", "<enable>false</enable>", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        ReportTemplate read;
        read.nDescriptionPosition = 1;
        read.bInsertPageDescription = true;
        CPlotTemplateList plotTemplates;
        const ReportTemplateRead result = readReportTemplate("<?xml version=\"1.0\"?>\n" + c.forms, read, plotTemplates);
        EXPECT_TRUE(result.bXml);
        EXPECT_FALSE(result.bVariables || result.bHeader || result.bFooter);
        EXPECT_EQ(read.nDescriptionPosition, c.nPosition);
        EXPECT_EQ(read.bInsertPageDescription, c.bEnable);
    }
}

TEST(ReportTemplateFileTest, BytesThatAreNoXmlChangeNothing)
{
    ReportTemplate read = filledTemplate();
    CPlotTemplateList plotTemplates;
    addTemplate(plotTemplates, QStringLiteral("kept"));
    const ReportTemplateRead result = readReportTemplate("<report_variables>", read, plotTemplates);
    EXPECT_FALSE(result.bXml || result.bVariables || result.bHeader || result.bFooter || result.bPlotTemplates);
    EXPECT_EQ(read.nDescriptionPosition, 3);
    EXPECT_TRUE(read.bInsertPageDescription);
    EXPECT_EQ(valueOf(read.variables, L"$Project"), L"АЭС, блок 2");
    EXPECT_EQ(plotTemplates.count(), 1);

    QTemporaryDir dir;
    EXPECT_FALSE(loadReportTemplateFile(dir.filePath(QStringLiteral("missing.rptx")), read, plotTemplates).bXml);
}

TEST(ReportTemplateFileTest, FailedSaveReportsNoBytes)
{
    QTemporaryDir dir;
    QByteArray written("untouched");
    EXPECT_FALSE(saveReportTemplateFile(dir.filePath(QStringLiteral("missing/report.rptx")), filledTemplate(), nullptr,
                                        &written));
    EXPECT_EQ(written, QByteArray("untouched"));
}

} // namespace
