/*
 * Tests the report template file. reportTemplateBytes and saveReportTemplateFile write XML holding
 * the variables, the header and footer tables, the form's description position and switch, and, on
 * request, the plot template list. readReportTemplate and loadReportTemplateFile read it back into
 * a ReportTemplate and a CPlotTemplateList. The result flags each part as read or not, and each
 * form element as Read, Missing or Damaged. A part that isn't taken leaves its target as it was.
 * Round trips, other layouts and a sweep of damaged copies check that every read either matches
 * the written content or reports something.
 */
#include "io/report_template_file.h"

#include "core/plot_template_list.h"
#include "support/damage_sweep.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::wstring valueOf(const CReportVariables& variables, const std::wstring& strName)
{
    // Looks the variable up by name, then reads the value stored at that index.
    return variables.variableOfIndex(variables.indexOfName(strName)).value();
}

void addTemplate(CPlotTemplateList& list, const QString& strName)
{
    // Only the name is set; the rest of the template keeps its defaults.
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
    // Each table is resized before its cell is set, so every written cell lies inside the new
    // size.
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
    // The written document has several top-level elements rather than one root. pugixml loads it
    // as it stands, and this counts the top-level elements of the given name.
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
    // written receives the saved bytes, to be compared with the file on disk.
    ASSERT_TRUE(saveReportTemplateFile(strPath, filledTemplate(), &plotTemplates, &written));

    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written);
    // The XML declaration comes first, then the variables as the first element, with tab-indented
    // children.
    EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\"?>\n<report_variables>"));
    EXPECT_TRUE(written.contains("\n\t<"));

    ReportTemplate read;
    CPlotTemplateList plotRead;
    // The reader's list already holds an entry. Reading must replace it, leaving exactly the two
    // written templates in order.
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
    // Passing no list writes no paint_template element at all.
    const QByteArray bytes = reportTemplateBytes(filledTemplate(), nullptr);
    EXPECT_EQ(countTopLevel(bytes, "paint_template"), 0);

    ReportTemplate read;
    // With no plot templates in the document, the list keeps its entry and bPlotTemplates stays
    // false.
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
    // These elements are appended after the whole document, as an older writer left them.
    older.append("<enable>false</enable>\n<page_text_description_position>1</page_text_description_position>\n");
    CPlotTemplateList plotTemplates;
    ReportTemplate read;
    ASSERT_TRUE(readReportTemplate(older, read, plotTemplates).bXml);
    // The appended values win over the earlier ones: switch off and position 1 instead of true and
    // 3.
    EXPECT_FALSE(read.bInsertPageDescription);
    EXPECT_EQ(read.nDescriptionPosition, 1);

    const QByteArray rewritten = reportTemplateBytes(read, nullptr);
    // The rewrite has exactly one of each library part and each form element, whatever the read
    // bytes held.
    for (const char* pszName : {"report_variables", "report_header", "report_footer", "page_text_description_position", "enable"}) {
        SCOPED_TRACE(pszName);
        EXPECT_EQ(countTopLevel(rewritten, pszName), 1);
    }
}

// The filled template's document without the form's two elements.
QByteArray libraryPartsOnly()
{
    // Removes the exact text that filledTemplate's two form elements are written as. EXPECT_GE
    // flags a writer whose layout no longer matches these strings.
    QByteArray bytes = reportTemplateBytes(filledTemplate(), nullptr);
    for (const char* pszElement : {"<page_text_description_position>3</page_text_description_position>\n",
                                   "<enable>true</enable>\n"}) {
        const qsizetype nAt = bytes.indexOf(pszElement);
        EXPECT_GE(nAt, 0) << pszElement;
        bytes.remove(nAt, qsizetype(std::strlen(pszElement)));
    }
    return bytes;
}

TEST(ReportTemplateFileTest, FormElementsAreReadWhereTheyCanBeAndTheRestOfTheFileIsRead)
{
    using Found = ReportFormElementRead;
    struct FormElementsCase {
        const char* pszName;
        QByteArray forms;
        int nPosition;
        bool bEnable;
        Found position;
        Found enable;
        bool bPlotTemplatesDamaged;
    };
    // Positions 0 to 3 are read, while 4, -1 and non-numbers are Damaged. The switch accepts true,
    // false, 1, yes, no and their first letters in any case, with surrounding blanks trimmed. A
    // longer word such as "yeah" is Damaged.
    const FormElementsCase cases[] = {
        {"position 2, enable true", "<page_text_description_position>2</page_text_description_position><enable>true</enable>",
         2, true, Found::Read, Found::Read, false},
        {"position 0, enable false", "<page_text_description_position>0</page_text_description_position><enable>false</enable>",
         0, false, Found::Read, Found::Read, false},
        {"neither: no position chosen, descriptions off", "", 0, false, Found::Missing, Found::Missing, false},
        {"enable missing: descriptions off", "<page_text_description_position>2</page_text_description_position>", 2,
         false, Found::Read, Found::Missing, false},
        {"position missing: none chosen", "<enable>true</enable>", 0, true, Found::Missing, Found::Read, false},
        {"values on lines of their own, a switch in capitals",
         "<page_text_description_position>\n\t2\n</page_text_description_position><enable> TRUE </enable>", 2, true,
         Found::Read, Found::Read, false},
        {"a switch of 1", "<page_text_description_position>3</page_text_description_position><enable>1</enable>", 3, true,
         Found::Read, Found::Read, false},
        {"a switch of yes", "<page_text_description_position>2</page_text_description_position><enable>yes</enable>", 2,
         true, Found::Read, Found::Read, false},
        {"a switch of Y", "<page_text_description_position>2</page_text_description_position><enable>Y</enable>", 2, true,
         Found::Read, Found::Read, false},
        {"a switch of t", "<page_text_description_position>2</page_text_description_position><enable> t </enable>", 2,
         true, Found::Read, Found::Read, false},
        {"a switch of No", "<page_text_description_position>2</page_text_description_position><enable>No</enable>", 2,
         false, Found::Read, Found::Read, false},
        {"a switch of n", "<page_text_description_position>2</page_text_description_position><enable>n</enable>", 2,
         false, Found::Read, Found::Read, false},
        {"a switch of F", "<page_text_description_position>2</page_text_description_position><enable>F</enable>", 2,
         false, Found::Read, Found::Read, false},
        {"position just out of range", "<page_text_description_position>4</page_text_description_position><enable>true</enable>",
         1, true, Found::Damaged, Found::Read, false},
        {"position negative", "<page_text_description_position>-1</page_text_description_position><enable>true</enable>",
         1, true, Found::Damaged, Found::Read, false},
        {"position not a number", "<page_text_description_position>t0p</page_text_description_position><enable>true</enable>",
         1, true, Found::Damaged, Found::Read, false},
        {"enable neither true nor false", "<page_text_description_position>2</page_text_description_position><enable>trxe</enable>",
         2, false, Found::Read, Found::Damaged, false},
        {"enable a word beginning as a switch does", "<page_text_description_position>2</page_text_description_position>"
         "<enable>yeah</enable>", 2, false, Found::Read, Found::Damaged, false},
        {"damaged plot templates",
         "<paint_template><templates><template nxme=\"a\" enable=\"true\"/></templates></paint_template>"
         "<page_text_description_position>2</page_text_description_position><enable>true</enable>",
         2, true, Found::Read, Found::Read, true},
        {"a plot template axis limit that is no finite number",
         "<paint_template><templates><template name=\"a\" enable=\"true\"><axises_description enable=\"true\">"
         "<maximum_y>inf</maximum_y></axises_description></template></templates></paint_template>"
         "<page_text_description_position>2</page_text_description_position><enable>true</enable>",
         2, true, Found::Read, Found::Read, true},
    };
    // Built once; each case appends its own form text after it.
    const QByteArray libraryParts = libraryPartsOnly();
    for (const FormElementsCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        ReportTemplate read;
        // The presets show what each outcome does. A missing position sets 0, a damaged one keeps
        // the preset 1, and a missing or damaged switch ends with descriptions off.
        read.nDescriptionPosition = 1;
        read.bInsertPageDescription = false;
        CPlotTemplateList plotTemplates;
        // This entry survives unless a plot-template read succeeds and replaces the list.
        addTemplate(plotTemplates, QStringLiteral("kept"));

        const ReportTemplateRead result = readReportTemplate(libraryParts + c.forms, read, plotTemplates);

        EXPECT_TRUE(result.bXml && result.bVariables && result.bHeader && result.bFooter);
        EXPECT_EQ(result.position, c.position);
        EXPECT_EQ(result.enable, c.enable);
        EXPECT_EQ(result.bPlotTemplatesDamaged, c.bPlotTemplatesDamaged);
        // No case takes plot templates: most have none, and the two damaged ones are refused.
        EXPECT_FALSE(result.bPlotTemplates);
        EXPECT_EQ(read.nDescriptionPosition, c.nPosition);
        EXPECT_EQ(read.bInsertPageDescription, c.bEnable);
        EXPECT_EQ(valueOf(read.variables, L"$Project"), L"АЭС, блок 2");
        EXPECT_EQ(read.header.cellValue(3, 4), L"нижний правый");
        ASSERT_EQ(plotTemplates.count(), 1);
        EXPECT_EQ(plotTemplates.templateAt(0)->name(), QStringLiteral("kept"));
    }
}

// The plot templates of a report template read as a template file does: blanks around numbers
// and switches, a switch written off and a colour with "0x" are forms of their format.
TEST(ReportTemplateFileTest, PlotTemplatesInOtherFormsOfTheirFormatAreRead)
{
    ReportTemplate read;
    CPlotTemplateList plotTemplates;
    addTemplate(plotTemplates, QStringLiteral("replaced"));
    // The template has blanks around the width and the switch, a switch written as "off", and a
    // colour with "0x" after the hash.
    const QByteArray forms = "<paint_template><templates><template name=\"a\" enable=\" off \"><items><item>"
                             "<pen style=\"0\" width=\" 2 \" color=\"#0x0000FF00\"/></item></items></template>"
                             "</templates></paint_template>";

    const ReportTemplateRead result = readReportTemplate(libraryPartsOnly() + forms, read, plotTemplates);

    EXPECT_TRUE(result.bPlotTemplates);
    EXPECT_FALSE(result.bPlotTemplatesDamaged);
    ASSERT_EQ(plotTemplates.count(), 1);
    EXPECT_FALSE(plotTemplates.templateAt(0)->isEnabled());
    ASSERT_EQ(plotTemplates.templateAt(0)->itemCount(), 1);
    EXPECT_EQ(plotTemplates.templateAt(0)->itemRef(0).pen.width, 2);
    EXPECT_EQ(plotTemplates.templateAt(0)->itemRef(0).pen.colour, COLORREF(0x0000FF00));
}

// What a read gave: which variables and cells hold text, the table sizes, the form's settings
// and the plot templates' parts; texts themselves may change with a changed letter.
std::vector<int> reportTemplateShape(const ReportTemplate& read, const CPlotTemplateList& plotTemplates)
{
    // Settings come first, then 0 or 1 for whether each caption and each of three variables holds
    // text.
    std::vector<int> shape{read.nDescriptionPosition, read.bInsertPageDescription ? 1 : 0,
                           read.variables.imageCaption().empty() ? 0 : 1, read.variables.tableCaption().empty() ? 0 : 1};
    for (const std::wstring& strName : {std::wstring(L"$Project"), std::wstring(L"$Object"), std::wstring(L"$Author")})
        shape.push_back(valueOf(read.variables, strName).empty() ? 0 : 1);
    for (const CHeaderFooterTable* pTable : {&read.header, &read.footer}) {
        shape.push_back(pTable->size().nColumns);
        shape.push_back(pTable->size().nRows);
        // Every cell of the largest grid is listed, not only those inside the table's size, so
        // text appearing outside the size changes the shape.
        for (int nRow = 0; nRow < CHeaderFooterTable::kMaxRows; ++nRow)
            for (int nColumn = 0; nColumn < CHeaderFooterTable::kMaxColumns; ++nColumn)
                shape.push_back(pTable->cellValue(nRow, nColumn).empty() ? 0 : 1);
    }
    shape.push_back(plotTemplates.count());
    for (int i = 0; i < plotTemplates.count(); ++i)
        shape.push_back(static_cast<int>(plotTemplates.templateAt(i)->items.size()));
    return shape;
}

// The filled template written with a plot template of two items, and what reading it gives.
struct WrittenReportTemplate {
    CPlotTemplateList plotTemplates;
    QByteArray bytes;
    std::vector<int> readShape;
    WrittenReportTemplate()
    {
        addTemplate(plotTemplates, QStringLiteral("Спектры"));
        // Two default items, so the written item list is not empty.
        plotTemplates.templateAt(0)->items.resize(2);
        bytes = reportTemplateBytes(filledTemplate(), &plotTemplates);
        ReportTemplate read;
        CPlotTemplateList readTemplates;
        // The undamaged bytes must yield their plot templates. readShape is the baseline that
        // damaged reads are compared with.
        EXPECT_TRUE(readReportTemplate(bytes, read, readTemplates).bPlotTemplates);
        readShape = reportTemplateShape(read, readTemplates);
    }
};

TEST(ReportTemplateFileTest, EveryCutAndChangedByteReadsTheSameOrIsReported)
{
    const WrittenReportTemplate written;
    const QByteArray& whole = written.bytes;
    const std::vector<int>& wholeShape = written.readShape;
    // The undamaged read must match the source itself before damage is judged against it.
    EXPECT_EQ(wholeShape, reportTemplateShape(filledTemplate(), written.plotTemplates));

    const int nUnsafe =
        testsupport::countUnsafeDamage(whole, {testsupport::toLetter, testsupport::otherCase}, [&](const QByteArray& bytes) {
            ReportTemplate read;
            CPlotTemplateList plotTemplates;
            const ReportTemplateRead result = readReportTemplate(bytes, read, plotTemplates);
            // Reported: the form shows a message for every part not read, every element of its own
            // missing or damaged, and damaged plot templates.
            const bool bReported = !result.bVariables || !result.bHeader || !result.bFooter ||
                result.bPlotTemplatesDamaged || result.position != ReportFormElementRead::Read ||
                result.enable != ReportFormElementRead::Read;
            // A read that reports nothing yet gives a different shape counts against the test.
            return bReported || reportTemplateShape(read, plotTemplates) == wholeShape;
        });
    EXPECT_EQ(nUnsafe, 0);
}

TEST(ReportTemplateFileTest, DamagedLibraryPartIsNotTakenAndTheRestIs)
{
    // Written without plot templates, so the first matches below fall in the library parts.
    const QByteArray whole = reportTemplateBytes(filledTemplate(), nullptr);
    struct DamagedPartCase {
        const char* pszName;
        const char* pszFrom;
        const char* pszTo;
        bool bVariables;
        bool bHeader;
    };
    // Each case edits the first occurrence of its text. Names and types come first in the
    // variables part. The first row="3" and columns="5" belong to the header, which precedes the
    // footer.
    const DamagedPartCase cases[] = {
        {"a variable of no known name", "name=\"$Project\"", "name=\"$Proxect\"", false, true},
        {"a damaged attribute name", "type=", "txpe=", false, true},
        {"a cell's row that is no number", "row=\"3\"", "row=\"x\"", true, false},
        {"a table size out of range", "columns=\"5\"", "columns=\"9\"", true, false},
    };
    for (const DamagedPartCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        QByteArray damaged = whole;
        const qsizetype nAt = damaged.indexOf(c.pszFrom);
        ASSERT_GE(nAt, 0);
        damaged.replace(nAt, qsizetype(std::strlen(c.pszFrom)), c.pszTo);
        ReportTemplate read;
        // The caption stays "before" only when the variables part is rejected.
        read.variables.updateImageCaption(L"before");
        CPlotTemplateList plotTemplates;

        const ReportTemplateRead result = readReportTemplate(damaged, read, plotTemplates);

        EXPECT_TRUE(result.bXml);
        EXPECT_EQ(result.bVariables, c.bVariables);
        EXPECT_EQ(result.bHeader, c.bHeader);
        EXPECT_TRUE(result.bFooter);
        // A damaged part leaves its target as it was.
        EXPECT_EQ(read.variables.imageCaption() == L"before", !c.bVariables);
        EXPECT_EQ(read.header.size() == RP_Size(5, 4), c.bHeader);
        // The form's position is read whichever library part is damaged.
        EXPECT_EQ(read.nDescriptionPosition, 3);
    }
}

// The document in other layouts of the same form: the plot templates last (as older versions
// wrote them), attributes in another order, comments, a byte-order mark and CR LF line ends. Each
// reads whole, to the same content.
TEST(ReportTemplateFileTest, OtherLayoutsOfTheDocumentReadWhole)
{
    const WrittenReportTemplate written;
    const QByteArray& whole = written.bytes;

    const qsizetype nPlotStart = whole.indexOf("<paint_template>");
    // The block includes its trailing newline, so moving it leaves no blank line behind.
    const qsizetype nPlotEnd = whole.indexOf("</paint_template>\n") + qsizetype(std::strlen("</paint_template>\n"));
    // nPlotStart > 0 also checks that the block isn't the very first thing in the document.
    ASSERT_TRUE(nPlotStart > 0 && nPlotEnd > nPlotStart);
    const QByteArray plotTemplatesLast =
        whole.left(nPlotStart) + whole.mid(nPlotEnd) + whole.mid(nPlotStart, nPlotEnd - nPlotStart);
    QString strReordered = QString::fromUtf8(whole);
    // Swaps each adjacent attribute pair. The quote after row keeps "rows=" from matching the last
    // pattern.
    strReordered.replace(QRegularExpression(QStringLiteral("(name=\"[^\"]*\") (type=\"[^\"]*\")")), QStringLiteral("\\2 \\1"));
    strReordered.replace(QRegularExpression(QStringLiteral("(columns=\"[^\"]*\") (rows=\"[^\"]*\")")), QStringLiteral("\\2 \\1"));
    strReordered.replace(QRegularExpression(QStringLiteral("(row=\"[^\"]*\") (column=\"[^\"]*\")")), QStringLiteral("\\2 \\1"));
    QByteArray commented = whole;
    commented.replace("<report_header", "<!-- header -->\n<report_header");
    commented.replace("<enable>", "<!-- switch -->\n<enable>");
    // Adds a byte-order mark and turns every LF into CR LF.
    QByteArray crlf = "\xEF\xBB\xBF" + whole;
    crlf.replace("\n", "\r\n");
    const struct LayoutCase {
        const char* pszName;
        QByteArray bytes;
    } cases[] = {
        {"plot templates last", plotTemplatesLast},
        {"attributes in another order", strReordered.toUtf8()},
        {"comments", commented},
        {"byte-order mark and CR LF", crlf},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each edit must actually change the bytes, so a pattern that matched nothing can't pass
        // unnoticed.
        ASSERT_NE(c.bytes, whole);
        ReportTemplate read;
        CPlotTemplateList plotTemplates;
        const ReportTemplateRead result = readReportTemplate(c.bytes, read, plotTemplates);
        EXPECT_TRUE(result.bXml && result.bVariables && result.bHeader && result.bFooter && result.bPlotTemplates);
        EXPECT_EQ(reportTemplateShape(read, plotTemplates), written.readShape);
        EXPECT_EQ(valueOf(read.variables, L"$Project"), L"АЭС, блок 2");
        EXPECT_EQ(read.header.cellValue(3, 4), L"нижний правый");
    }
}

TEST(ReportTemplateFileTest, BytesThatAreNoXmlChangeNothing)
{
    ReportTemplate read = filledTemplate();
    CPlotTemplateList plotTemplates;
    addTemplate(plotTemplates, QStringLiteral("kept"));
    // An unclosed element isn't well-formed XML. Every flag is false, and the settings, variables
    // and list keep their values.
    const ReportTemplateRead result = readReportTemplate("<report_variables>", read, plotTemplates);
    EXPECT_FALSE(result.bXml || result.bVariables || result.bHeader || result.bFooter || result.bPlotTemplates);
    EXPECT_EQ(read.nDescriptionPosition, 3);
    EXPECT_TRUE(read.bInsertPageDescription);
    EXPECT_EQ(valueOf(read.variables, L"$Project"), L"АЭС, блок 2");
    EXPECT_EQ(plotTemplates.count(), 1);

    QTemporaryDir dir;
    // A file that doesn't exist reads as no XML.
    EXPECT_FALSE(loadReportTemplateFile(dir.filePath(QStringLiteral("missing.rptx")), read, plotTemplates).bXml);
}

TEST(ReportTemplateFileTest, FailedSaveReportsNoBytes)
{
    QTemporaryDir dir;
    QByteArray written("untouched");
    // The folder doesn't exist, so saving fails. written is left as it was rather than cleared.
    EXPECT_FALSE(saveReportTemplateFile(dir.filePath(QStringLiteral("missing/report.rptx")), filledTemplate(), nullptr,
                                        &written));
    EXPECT_EQ(written, QByteArray("untouched"));
}

} // namespace
