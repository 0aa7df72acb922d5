/*
 * Exercises the XML project format end to end: projects are built in the inherited fixture, saved
 * with buildXmlProject or writeXmlProject, and read back with parseXmlProject (into a
 * CProjectContent) or readXmlProject (into a live document), often cross-checked against the
 * binary format. pugixml is used on both sides, to inspect what the writer produced and to rewrite
 * saved trees into forms other writers might produce. readXmlProject returns true only for a whole
 * read. When it returns false, the tests tell a refusal from a partly read file by the message in
 * questions.messages, the WARNING lines in console, an emptied project path and the modified flag.
 * The fixture's doc, pageList, plotState, questions, console and frame carry state across the
 * cases of one test, so several loops reset or reopen before each case.
 */
#include "project_file_test_support.h"

#include "core/page_state.h"
#include "io/binary_project_file.h"
#include "core/string_resources.h"
#include "io/project_content.h"
#include "io/project_io_strings.h"
#include "io/import_context.h"
#include "io/time_acceleration_format.h"
#include "support/scripted_import_questions.h"
#include "io/xml_project_file.h"
#include "io/xml_value_text.h"

#include <pugixml.hpp>

#include <array>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <memory>

using namespace projtest;

// The inline namespace groups the helper and the fixture under this file's name while the TEST_F
// bodies below still reach them unqualified.
inline namespace xml_project_file_test {

using testsupport::appendRecord;
using testsupport::recordCount;

// Child element names in document order, so a test can compare the writer's whole element sequence
// against one vector. children() also visits text and comment nodes, which would appear here with
// their empty names.
std::vector<std::string> childNames(const pugi::xml_node& node)
{
    std::vector<std::string> names;
    for (const pugi::xml_node& child : node.children())
        names.emplace_back(child.name());
    return names;
}

// Adds helpers that build multi-page projects, save them to a pugixml tree and open XML text. They
// work on the document, page list and plot state inherited from ProjectFileTest.
class XmlProjectFileTest : public ProjectFileTest {
protected:
    // Page 1 with spectra, page 2 (titled in Russian) with spectra and an accelerogram, and,
    // when asked, page 3 with accelerograms; the page given becomes current.
    void buildPages(int nPages, int nCurrent)
    {
        // At this point the document is on its only page, so this record is the first page's
        // chain.
        appendRecord(doc, makeRecord(CRecord::kSpectra, 2, 6, 1, QStringLiteral("first page")));
        doc.setPageTitles(CPageTitles(QStringLiteral("График 1"), QStringLiteral("Таблица 1"), QString()));
        // The records appended after this call belong to the new second page, index 1, whose title
        // is set next.
        pageList.appendNewPage(doc, &plotState);
        pageList.setPageTitle(1, QStringLiteral("Страница «Б»"));
        appendRecord(doc, makeRecord(CRecord::kSpectra, 3, 4, 2, QStringLiteral("Спектры")));
        appendRecord(doc, makeRecord(CRecord::kAccelerograms, 1, 9, 3, QStringLiteral("Акселерограмма")));
        // Set while the second page is current. The round-trip test compares it after reopening,
        // so it is a project-wide value rather than one tied to a page.
        doc.fAxisAMaximum = 30.0f;
        if (nPages > 2) {
            pageList.appendNewPage(doc, &plotState);
            appendRecord(doc, makeRecord(CRecord::kAccelerograms, 2, 7, 4, QStringLiteral("third")));
        }
        // After switching, doc.pFirstRecord holds the chain of page nCurrent, and the other pages
        // keep theirs in their page states. The round-trip loops rely on this split.
        pageList.switchToPage(nCurrent, doc, &plotState);
    }

    // Saves to memory only, with no file involved, and parses the bytes with pugixml. It uses
    // EXPECT rather than ASSERT because gtest's ASSERT macros need a void function. On failure the
    // empty document makes every later child lookup return a null node, and those checks then fail
    // on their own.
    pugi::xml_document savedTree()
    {
        QByteArray bytes;
        EXPECT_TRUE(buildXmlProject(doc, bytes));
        pugi::xml_document document;
        EXPECT_TRUE(document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
        return document;
    }

    // Opens XML text in the fixture's own document.
    bool openText(const QByteArray& text)
    {
        // Goes through a real file so that the full open path runs: the messages, console lines,
        // project path, title and modified flag all change as they would for a user's open.
        return readXmlProject(doc, writeFile(QStringLiteral("project.trpx"), text));
    }
};

} // namespace

TEST_F(XmlProjectFileTest, SinglePageProjectWritesItsElementsInOrder)
{
    // Two records on the only page produce the two "set" elements expected in the list below.
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 3, 1, QStringLiteral("a")));
    appendRecord(doc, makeRecord(CRecord::kAccelerograms, 1, 3, 1, QStringLiteral("b")));
    QByteArray bytes;

    ASSERT_TRUE(buildXmlProject(doc, bytes));

    // The declaration is written exactly so, followed by a newline and then the root element.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\"?>\n<project"));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
    const pugi::xml_node project = document.child("project");
    // The sequence is compared whole, so any element the writer adds, drops or reorders must be
    // reflected here. The odd spelling is the element name the format uses.
    EXPECT_EQ(childNames(project), (std::vector<std::string>{"parameters", "view_parameters", "axis_labels",
                                                              "templates", "page_description", "legend",
                                                              "axis_params", "AVD_scale_servive", "set", "set",
                                                              "pages"}));
    EXPECT_STREQ(project.attribute("version").value(), "2");
    // A one-page project still writes an empty pages element with count 0 and active page 0, and
    // the page list stays in the own section.
    EXPECT_STREQ(project.child("pages").attribute("count").value(), "0");
    EXPECT_STREQ(project.child("pages").attribute("active_page").value(), "0");
    EXPECT_FALSE(project.child("pages").first_child());
}

TEST_F(XmlProjectFileTest, NumbersAreWrittenInTheirFixedForms)
{
    doc.fAxisFMinimum = 0.1f;
    plotState.state.bAutoZoom = false;
    plotState.state.nLogYSpectra = 1;

    const pugi::xml_document document = savedTree();

    const pugi::xml_node project = document.child("project");
    // The time step is left at the document's default, and the writer gives it as "0.01".
    EXPECT_STREQ(project.child("parameters").child("time_step").text().get(), "0.01");
    // A float is written with enough significant digits to read back to the same value. 0.1f is
    // about 0.10000000149, which nine digits give as "0.100000001".
    EXPECT_STREQ(project.child("view_parameters").child("axis_f_minimum").text().get(), "0.100000001");
    // Switches are written as the words true and false. nLogYSpectra = 1 comes out under the
    // element named acceler_axis_logarithmic.
    EXPECT_STREQ(project.child("view_parameters").child("auto_scale").text().get(), "false");
    EXPECT_STREQ(project.child("view_parameters").child("acceler_axis_logarithmic").text().get(), "true");
}

TEST_F(XmlProjectFileTest, ReadingFollowsTheFilesRules)
{
    // Each case is a minimal XML text plus a check run on the document and plot state after the
    // open.
    struct Case {
        const char* szName;
        const char* szXml;
        void (*check)(const CTremorDoc&, const CPlotStateHolder&);
    };
    const Case cases[] = {
        {"no time-series ranges: the spectrum ranges serve both",
         "<project><view_parameters><axis_a_maximum>50</axis_a_maximum><axis_f_maximum>33</axis_f_maximum>"
         "</view_parameters></project>",
         [](const CTremorDoc& d, const CPlotStateHolder&) {
             // Only the spectrum ranges are given, so the time-series maximum ranges take their
             // values: 50 and 33.
             EXPECT_EQ(d.fAxisAMaximumAccel, 50.0f);
             EXPECT_EQ(d.fAxisFMaximumAccel, 33.0f);
         }},
        {"booleans by their first letter",
         "<project><view_parameters><auto_scale>Yes</auto_scale><auto_scale_only_x>no</auto_scale_only_x>"
         "<frequency_axis_logarithmic>1</frequency_axis_logarithmic></view_parameters></project>",
         [](const CTremorDoc&, const CPlotStateHolder& p) {
             // "Yes" reads as on and "no" as off, and for the integer switch "1" gives 1.
             EXPECT_TRUE(p.state.bAutoZoom);
             EXPECT_FALSE(p.state.bAutoZoomXOnly);
             EXPECT_EQ(p.state.nLogXSpectra, 1);
         }},
        {"every label taken, however short",
         "<project><axis_labels><en-EN><accel_axis_name>A</accel_axis_name></en-EN></axis_labels></project>",
         [](const CTremorDoc& d, const CPlotStateHolder&) {
             // A one-letter label is kept as written. A label absent from the file reads as an
             // empty string, not as a default text.
             EXPECT_EQ(d.strAccelAxisNameEn, QStringLiteral("A"));
             EXPECT_EQ(d.strTimeAxisNameRu, QString());
         }},
        {"no axis_params: axis settings from the ranges and switches",
         "<project><view_parameters><axis_a_maximum>50</axis_a_maximum><auto_scale>false</auto_scale>"
         "</view_parameters></project>",
         [](const CTremorDoc& d, const CPlotStateHolder&) {
             // With no axis_params element, the spectrum ordinate maximum is built from
             // axis_a_maximum (50) and the auto_scale switch written false.
             EXPECT_EQ(d.axisSettingsValue.spectrumOrdinate.maximum, CAxisValue(false, 50.0));
         }},
        {"report blob in the text form of older files",
         "<project><rep_template_variables_parameters><blob>abc</blob></rep_template_variables_parameters></project>",
         [](const CTremorDoc& d, const CPlotStateHolder&) {
             // A blob element without an encoding attribute is taken as its text bytes, here the
             // three bytes a, b, c.
             EXPECT_EQ(d.reportBlob, (std::vector<std::uint8_t>{'a', 'b', 'c'}));
         }},
    };
    // Every case opens into the same fixture document. Each open replaces the previous case's
    // project, which the empty-label check depends on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);

        // True means the text was read whole: none of these forms counts as damage.
        EXPECT_TRUE(openText(c.szXml));

        c.check(doc, plotState);
    }
}

TEST_F(XmlProjectFileTest, ShortLabelSurvivesTheXmlFormOnly)
{
    // A two-character English label for the time axis, saved in both formats from the same
    // document.
    doc.strTimeAxisNameEn = QStringLiteral("Ts");
    const QString strXml = filePath(QStringLiteral("labels.trpx"));
    const QString strBinary = filePath(QStringLiteral("labels.trp"));
    ASSERT_TRUE(writeXmlProject(doc, strXml));
    ASSERT_TRUE(writeBinaryProject(doc, strBinary, false));
    // Separate documents, so that neither read shares state with the fixture's document or with
    // the other read.
    ProjectDocument fromXml, fromBinary;

    ASSERT_TRUE(readXmlProject(fromXml.doc, strXml));
    ASSERT_TRUE(readBinaryProject(fromBinary.doc, strBinary, false));

    EXPECT_EQ(fromXml.doc.strTimeAxisNameEn, QStringLiteral("Ts"));
    // The XML read keeps "Ts". The binary read gives "T,(sec)" in its place, so the short label
    // survives only the XML form.
    EXPECT_EQ(fromBinary.doc.strTimeAxisNameEn, QStringLiteral("T,(sec)"));
}

TEST_F(XmlProjectFileTest, ReportBlobIsTextWhenItSurvivesAndBase64Otherwise)
{
    struct Case {
        const char* szName;
        QByteArray blob;
        bool bBase64;
    };
    // Plain text and UTF-8 markup stay text. Carriage returns, control bytes and white space alone
    // are written base64. XML parsing turns CR LF into LF, does not allow most control bytes, and
    // may drop white-space-only text, so those blobs would not come back byte for byte as text.
    const Case cases[] = {
        {"plain", QByteArray("abc"), false},
        {"UTF-8 template with Cyrillic", QStringLiteral("<переменная имя=\"Объект\"/>").toUtf8(), false},
        {"carriage returns", QByteArray("<a/>\r\n<b/>\r\n"), true},
        {"control bytes", QByteArray("a\x01\x02z", 4), true},
        {"white space only", QByteArray("   "), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // The blob is set from the case's bytes. The same document is then checked in its saved
        // form and again after a write and read through a file.
        doc.reportBlob.assign(c.blob.begin(), c.blob.end());
        const pugi::xml_document document = savedTree();
        const pugi::xml_node blob = document.child("project").child("rep_template_variables_parameters").child("blob");
        // The attribute encoding="base64" is the only sign of the encoded form. Its absence means
        // the text form.
        EXPECT_EQ(std::string(blob.attribute("encoding").value()) == "base64", c.bBase64);
        const QString strPath = filePath(QStringLiteral("blob.trpx"));
        ASSERT_TRUE(writeXmlProject(doc, strPath));
        ProjectDocument opened;

        ASSERT_TRUE(readXmlProject(opened.doc, strPath));

        // Whichever form was written, the reopened blob must equal the original bytes.
        EXPECT_EQ(opened.doc.reportBlob, doc.reportBlob);
    }
}

TEST_F(XmlProjectFileTest, FilesThatAreNoXmlProjectAreRefusedWithTheirMessage)
{
    struct Case {
        const char* szName;
        QByteArray bytes;
        const char* szMessage;
    };
    // Each of these texts is refused before any record is taken: bytes that are not XML, an
    // unclosed element, empty input, and a well-formed file whose root is another element.
    const Case cases[] = {
        {"not XML", QByteArray("Tremor\0\0\0\0\x17\0\0\0", 14), "is not a readable XML project"},
        {"unclosed element", QByteArray("<project><set>"), "is not a readable XML project"},
        {"empty", QByteArray(), "is not a readable XML project"},
        {"another root", QByteArray("<templates/>"), "its root element is not \"project\""},
    };
    // An open project, with one record and a path, that each refused open must leave exactly as it
    // was.
    appendRecord(doc, makeRecord(CRecord::kSpectra, 1, 4, 9, QStringLiteral("open before")));
    doc.strProjectPath = QStringLiteral("/projects/open.trpx");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Cleared for each case, so that the count below sees only this open's message.
        questions.messages.clear();

        EXPECT_FALSE(openText(c.bytes));

        // A refused open replaces nothing: the record chain, its record and the path all survive.
        ASSERT_EQ(recordCount(doc.pFirstRecord), 1);
        EXPECT_EQ(doc.pFirstRecord->strShortName, QStringLiteral("open before"));
        EXPECT_EQ(doc.strProjectPath, QStringLiteral("/projects/open.trpx"));
        ASSERT_EQ(questions.messages.size(), 1u);
        // The single message gives the reason for the refusal and also says that the open project
        // is kept.
        EXPECT_NE(questions.messages[0].find(c.szMessage), std::string::npos) << questions.messages[0];
        EXPECT_NE(questions.messages[0].find("The open project is left unchanged."), std::string::npos);
    }
}

TEST_F(XmlProjectFileTest, BadSetIsSkippedWithAWarningAndTheRecordsAfterItLoadAsAPartlyReadFile)
{
    // The second set holds both a spectra and an accelerograms section around empty curves. It is
    // skipped, while the first and third sets still load.
    const QByteArray xml = "<project>"
                           "<set><spectrums><spectrum name='a'><data>1 1</data></spectrum></spectrums></set>"
                           "<set><spectrums><spectrum/></spectrums><accels><accel/></accels></set>"
                           "<set><spectrums><spectrum name='c'><data>2 2</data></spectrum></spectrums></set>"
                           "</project>";

    // False marks a partly read file here, not a refusal: records were read.
    EXPECT_FALSE(openText(xml));

    ASSERT_EQ(recordCount(doc.pFirstRecord), 2);
    // Records are numbered from 1 in file order, so the skipped set is record 2 of the default
    // page title.
    EXPECT_TRUE(console.contains("WARNING: Record 2 of the page \"Page 1\" cannot be read")) << console.text();
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_TRUE(QString::fromStdString(questions.messages[0]).startsWith(loadString(kStrSevereReadError)))
        << questions.messages[0];
    // The emptied path forces a plain Save to ask for a name instead of overwriting a file that
    // was only partly read. Together with the modified flag it marks the open as partial.
    EXPECT_TRUE(doc.strProjectPath.isEmpty()) << "a plain Save must not write over the file";
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(XmlProjectFileTest, OpenSetsTitleAndPathAndClearsTheModifiedFlag)
{
    int nReloads = 0;
    // Counts how often an open reloads linked records. A whole open must do so exactly once.
    doc.hooks.reloadFromLinks = [&] { ++nReloads; };
    // Set beforehand, so that the check below shows that an open clears the flag.
    doc.SetModifiedFlag(true);
    // The smallest project the reader accepts, a bare root element.
    const QString strPath = writeFile(QStringLiteral("titled.trpx"), "<project/>");

    ASSERT_TRUE(readXmlProject(doc, strPath));

    EXPECT_EQ(doc.strProjectPath, strPath);
    EXPECT_EQ(doc.GetPathName(), strPath);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(nReloads, 1);
    // The window title holds the full path, followed by " - " and the program name.
    EXPECT_NE(frame.strTitle.find(strPath.toStdString() + " - Tremor-QS"), std::string::npos);
    // The Messages pane cleared of the previous project's lines, Rollback off (the zoom history
    // is emptied), the title, then the page current in the file shown as every page entered is.
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"new document", "rollback off", "title " + frame.strTitle, "show page"}));
}

TEST_F(XmlProjectFileTest, TwoAndThreePageProjectsReopenIdentical)
{
    struct Case {
        int nPages;
        int nCurrent;
    };
    // Two pages with the second current, three with the first current, and three with the last
    // current. Together they put the current page at the start, middle and end.
    for (const Case& c : {Case{2, 1}, Case{3, 0}, Case{3, 2}}) {
        SCOPED_TRACE(std::to_string(c.nPages) + " pages, current " + std::to_string(c.nCurrent));
        // Each iteration builds on the fixture's document. The reset at the end of the loop keeps
        // the next build from adding to the last case's pages.
        buildPages(c.nPages, c.nCurrent);
        const QString strPath = filePath(QStringLiteral("pages.trpx"));
        ASSERT_TRUE(writeXmlProject(doc, strPath));
        ProjectDocument opened;

        ASSERT_TRUE(readXmlProject(opened.doc, strPath));

        ASSERT_EQ(opened.pageList.count(), c.nPages);
        EXPECT_EQ(opened.pageList.activePage(), c.nCurrent);
        for (int i = 0; i < c.nPages; ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            EXPECT_EQ(opened.pageList.pageTitle(i), pageList.pageTitle(i));
            if (i == c.nCurrent) {
                // The current page's records live in the document's own chain rather than in its
                // page state, so they are compared there. The fields compared are those the XML
                // form keeps.
                expectSameChain(opened.doc.pFirstRecord, doc.pFirstRecord, Kept::Xml);
                continue;
            }
            // Every other page must match both in its stored state and in its record chain.
            EXPECT_TRUE(opened.pageList.pageState(i)->sameStateAs(*pageList.pageState(i)));
            expectSameChain(opened.pageList.pageState(i)->firstRecord(), pageList.pageState(i)->firstRecord(),
                            Kept::Xml);
        }
        EXPECT_EQ(opened.doc.pageTitlesValue, doc.pageTitlesValue);
        EXPECT_EQ(opened.doc.fAxisAMaximum, doc.fAxisAMaximum);
        // Empties the page list and frees the current chain. The pointer is nulled next so that
        // the following buildPages starts a fresh chain instead of appending to freed memory.
        pageList.resetPages();
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
    }
}

// A project saved in binary, opened, saved as XML, opened and saved in binary again gives the
// bytes of the first save: everything both formats hold comes through. The records carry no
// attribute word or value and the accelerograms no ZPA, which the XML form does not keep.
TEST_F(XmlProjectFileTest, BinaryToXmlToBinaryKeepsEverything)
{
    // Three pages with the middle one current. The loop below visits the records of all three,
    // taking page 1's from the document chain.
    buildPages(3, 1);
    for (int i = 0; i < 3; ++i) {
        // For the current page, index 1, the records are in the document's chain, and for the
        // others in their page states.
        CRecord* pFirst = i == 1 ? doc.pFirstRecord : pageList.pageState(i)->firstRecord();
        for (CRecord* p = pFirst; p != nullptr; p = p->pNext) {
            // Every record gets the same import format and source time before the first save, so
            // the final byte comparison covers these fields only with these values.
            p->nImportFormat = -1;
            p->tSourceTime = 0;
            // Times j * 0.01 in single precision come back from the step exactly.
            for (auto& x : p->ppX)
                for (std::size_t j = 0; j < x.size() && p->nKind == CRecord::kAccelerograms; ++j)
                    x[j] = 0.01f * static_cast<float>(j);
        }
    }
    // A four-byte text blob, which the XML writer keeps in its text form.
    doc.reportBlob = {'v', 'a', 'r', 's'};
    // The AVD scale service is a single shared instance. Its range is written by both formats and
    // must come through the XML step unchanged.
    CAVDScaleService::instance().setRange({AxisMinMax(1.0f, 5.0f, true), AxisMinMax(0.5f, 2.0f, false)}, 1, 0);
    // The current page stores the path and modified flag of the document as informative
    // fields: the document of the last save is the one opened from the XML file, unmodified.
    const QString strXml = filePath(QStringLiteral("second.trpx"));
    // The first binary save stores this path. The document that makes the last save is the one
    // opened from this same XML file, so both hold one path.
    doc.strProjectPath = strXml;
    doc.SetModifiedFlag(false);
    QByteArray firstBinary;
    // Built in memory, then written to a file only so that readBinaryProject can open it.
    ASSERT_TRUE(buildBinaryProject(doc, firstBinary));
    const QString strBinary = writeFile(QStringLiteral("first.trp"), firstBinary);
    ProjectDocument fromBinary;
    ASSERT_TRUE(readBinaryProject(fromBinary.doc, strBinary, false));
    // The binary-read document is saved as XML at the path set above, so the XML read that follows
    // gives its document that path.
    ASSERT_TRUE(writeXmlProject(fromBinary.doc, strXml));
    ProjectDocument fromXml;

    ASSERT_TRUE(readXmlProject(fromXml.doc, strXml));
    QByteArray secondBinary;
    ASSERT_TRUE(buildBinaryProject(fromXml.doc, secondBinary));

    // A byte-by-byte comparison reports the first difference with up to 40 bytes of context on
    // each side, in hex, and stops there. The lengths are compared after the loop because it stops
    // at the shorter one.
    for (qsizetype n = 0; n < std::min(firstBinary.size(), secondBinary.size()); ++n)
        ASSERT_EQ(secondBinary[n], firstBinary[n]) << "first difference at byte " << n << ": "
                                                   << firstBinary.mid(std::max<qsizetype>(0, n - 40), 80).toHex().toStdString() << "\n"
                                                   << secondBinary.mid(std::max<qsizetype>(0, n - 40), 80).toHex().toStdString();
    EXPECT_EQ(secondBinary.size(), firstBinary.size());
}

// drift.dat: 401 lines "t a" from 0 s, 200 steps of 0.01009 s then 200 of 0.00991 s, the times
// written exactly, imported as Time - Acceleration (DT = 0.01, VAR = 0.90, within the 3 %
// tolerance), saved in either format, opened and exported: every sample comes back at the time
// the file gave it, 2.018 s at 2.018 s. (Before, the XML form kept only the step
// "0.00999999978" and 399 of the 401 samples came back at other times, that one at 2.0 s.)
TEST_F(XmlProjectFileTest, AnAccelerogramWhoseStepsVaryWithinTheToleranceKeepsItsTimesInBothFormats)
{
    QByteArray text;
    std::vector<float> fileTimes;
    for (int i = 0; i <= 400; ++i) {
        // For i up to 200 the time is i * 0.01009 s, and after that 2.018 s plus (i - 200) *
        // 0.00991 s, all counted in hundred-thousandths. For example, i = 200 gives 201800 and i =
        // 400 gives 201800 + 198200 = 400000, that is 4.00000 s.
        const int nHundredThousandths = i <= 200 ? i * 1009 : 200 * 1009 + (i - 200) * 991;
        // Five fixed decimals write each time exactly as its integer count gives it. The float
        // parsed from that text is the reference the test checks against.
        const QByteArray time = QByteArray::number(nHundredThousandths / 100000.0, 'f', 5);
        text += time + (i % 2 == 0 ? " 0.25\n" : " -0.5\n");
        fileTimes.push_back(time.toFloat());
    }
    // Sample 200 is the one that must come back at 2.018 s.
    ASSERT_EQ(fileTimes[200], 2.018f);
    testsupport::ScriptedAccelQuestions importQuestions;
    // The scripted questions answer the importer's prompts, so the import runs without a user.
    ImportContext context{doc, importQuestions, {}};
    const ImportResult imported = importTimeAccelerationFile(context, writeFile(QStringLiteral("drift.dat"), text));
    ASSERT_TRUE(imported.succeeded()) << console.text();
    // The importer reports a regular step of 0.01 with variation 0.90, which is within its
    // tolerance, so it takes the file as an evenly sampled accelerogram.
    EXPECT_TRUE(console.text().ends_with("DT = 0.01, VAR = 0.90")) << console.text();
    // Even so, the imported record keeps the file's own times, sample by sample.
    ASSERT_EQ(imported.pRecord->ppX[0], fileTimes);

    for (const bool bXml : {true, false}) {
        SCOPED_TRACE(bXml ? ".trpx" : ".trp");
        QByteArray saved;
        // Saved in one format and parsed straight into a content object, without going through a
        // document.
        ASSERT_TRUE(bXml ? buildXmlProject(doc, saved) : buildBinaryProject(doc, saved));
        CProjectContent content;
        const ProjectReadResult result =
            bXml ? parseXmlProject(saved, content, QString()) : parseBinaryProject(saved, content);
        ASSERT_EQ(result.status, ProjectReadStatus::Read);
        ASSERT_NE(content.pFirstRecord, nullptr);
        const CRecord& reopened = *content.pFirstRecord;
        ASSERT_EQ(reopened.pNumPoints[0], 401);

        // The exported curve text has one line per sample, with the time in the first
        // tab-separated column.
        const QStringList lines = timeAccelerationCurveText(reopened, 0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 401);
        for (int i = 0; i <= 400; ++i) {
            const auto k = static_cast<std::size_t>(i);
            ASSERT_EQ(reopened.ppX[0][k], fileTimes[k]) << i;
            // The time parsed back from the exported text must equal the file's time, so the
            // export writes enough digits to keep it.
            ASSERT_EQ(lines[i].section(QLatin1Char('\t'), 0, 0).toFloat(), fileTimes[k]) << i;
        }
    }
}

// Cut anywhere, an XML project is no longer well-formed and is refused; with bytes changed it
// is refused or read with defaults, never past its buffers (the sanitizers watch).
TEST_F(XmlProjectFileTest, TruncatedAndCorruptedFilesAreRefusedOrReadSafely)
{
    // The records of the file's own section and of every other page, as a parse gave them
    // (the active page takes the own section's).
    auto shapeOf = [](const CProjectContent& content) {
        // The first entry is the own section's chain, the next ones are the chains of the other
        // pages in order with the active page skipped, and the last entry is the active page
        // index. Two parses thus compare equal only when every record and the active page match.
        std::vector<std::vector<std::vector<int>>> shape{testsupport::chainShape(content.pFirstRecord)};
        for (std::size_t i = 0; i < content.pages.pages.size(); ++i)
            if (static_cast<int>(i) != content.pages.nActivePage)
                shape.push_back(testsupport::chainShape(content.pages.pages[i].state.firstRecord()));
        shape.push_back({{content.pages.nActivePage}});
        return shape;
    };
    buildPages(2, 0);
    QByteArray whole;
    ASSERT_TRUE(buildXmlProject(doc, whole));
    CProjectContent wholeContent;
    // The untouched text must read whole, as the baseline every damaged read below is compared
    // with.
    ASSERT_EQ(parseXmlProject(whole, wholeContent, QString()).status, ProjectReadStatus::Read);
    const auto wholeShape = shapeOf(wholeContent);
    ASSERT_EQ(wholeContent.pages.pages.size(), 2u);

    // Every fifth prefix, from the empty one up to just before the closing root tag, lacks at
    // least that tag. So none is well-formed, and each must be refused.
    const qsizetype nEnd = whole.lastIndexOf("</project>");
    for (qsizetype n = 0; n < nEnd; n += 5) {
        CProjectContent content;
        EXPECT_EQ(parseXmlProject(whole.left(n), content, QString()).status, ProjectReadStatus::Refused) << n;
    }
    // Six replacement bytes, among them NUL, a markup character, a digit, a byte invalid in UTF-8,
    // a letter and a blank. Each is put at every ninth position of the file, trailing bytes
    // included.
    for (const char cValue : {'\x00', '<', '9', '\xFF', 'x', ' '}) {
        for (qsizetype n = 0; n < whole.size(); n += 9) {
            QByteArray damaged = whole;
            damaged[n] = cValue;
            CProjectContent content;
            const ProjectReadResult result = parseXmlProject(damaged, content, QString());
            // A refused parse must hand back no records. A partly read result is accepted without
            // further checks here: the sanitizers cover it.
            if (result.status == ProjectReadStatus::Refused) {
                EXPECT_EQ(content.pFirstRecord, nullptr) << n;
            }
            // Read whole, it is the project written (a digit for a digit changes a value only).
            if (result.status == ProjectReadStatus::Read) {
                EXPECT_EQ(shapeOf(content), wholeShape) << n << " '" << cValue << "'";
            }
        }
    }
}

// What other writers of the format may do differently opens whole all the same: another order
// of attributes, another layout, elements and attributes left out, other forms of the numbers.
TEST_F(XmlProjectFileTest, FilesInOtherFormsOfTheFormatOpenWhole)
{
    // Beyond the pages, the own section gets a linked spectrum with a relative link file, an
    // accelerogram with uneven times, and an accelerogram of a single sample.
    buildPages(3, 1);
    CRecord* pLinked = makeRecord(CRecord::kSpectra, 2, 5, 7, QStringLiteral("linked"));
    pLinked->nLinkType = 1;
    pLinked->strLinkFile = QStringLiteral("./linked.dat");
    appendRecord(doc, pLinked);
    CRecord* pIrregular = makeRecord(CRecord::kAccelerograms, 1, 5, 8, QStringLiteral("irregular"));
    pIrregular->ppX[0] = {0.0f, 0.01f, 0.03f, 0.04f, 0.07f};
    appendRecord(doc, pIrregular);
    appendRecord(doc, makeRecord(CRecord::kAccelerograms, 1, 1, 9, QStringLiteral("one sample")));
    QByteArray whole;
    ASSERT_TRUE(buildXmlProject(doc, whole));
    // A text opens whole when it parses as Read and its own section holds as many records as the
    // document's current chain.
    auto expectOpensWhole = [&](const QByteArray& text) {
        CProjectContent content;
        const ProjectReadResult result = parseXmlProject(text, content, QString());
        EXPECT_EQ(result.status, ProjectReadStatus::Read) << result.strError.toStdString();
        EXPECT_EQ(testsupport::recordCount(content.pFirstRecord), testsupport::recordCount(doc.pFirstRecord));
    };

    struct TreeCase {
        const char* szName;
        void (*change)(pugi::xml_document&);
        // The pugixml format flags used when the changed tree is saved.
        unsigned uFormat;
    };
    const TreeCase treeCases[] = {
        {"attributes in reverse order",
         [](pugi::xml_document& d) {
             for (pugi::xpath_node found : d.select_nodes("//*")) {
                 pugi::xml_node element = found.node();
                 std::vector<std::pair<std::string, std::string>> attributes;
                 for (const pugi::xml_attribute& a : element.attributes())
                     attributes.emplace_back(a.name(), a.value());
                 while (element.first_attribute())
                     element.remove_attribute(element.first_attribute());
                 for (auto it = attributes.rbegin(); it != attributes.rend(); ++it)
                     element.append_attribute(it->first.c_str()).set_value(it->second.c_str());
             }
         },
         pugi::format_default},
        {"no indentation", [](pugi::xml_document&) {}, pugi::format_raw},
        {"optional elements and attributes left out",
         [](pugi::xml_document& d) {
             // Each optional element is removed wherever it occurs, through its parent.
             for (const char* szPath : {"//parameters", "//templates", "//axis_params", "//AVD_scale_servive",
                                        "//legend", "//marker", "//region", "//page_comment", "//restore_state"})
                 for (pugi::xpath_node found : d.select_nodes(szPath))
                     found.parent().remove_child(found.node());
             // The listed attributes are removed from every element. Removing an attribute an
             // element lacks does nothing.
             for (pugi::xpath_node found : d.select_nodes("//*"))
                 for (const char* szAttribute : {"xmlns", "version", "sub_type", "dash", "color", "rise", "decay",
                                                 "cutoff", "num_iter", "random_seed", "title"})
                     found.node().remove_attribute(szAttribute);
         },
         pugi::format_default},
        {"numbers in other forms of the same kind",
         [](pugi::xml_document& d) {
             // The values of a record are finite numbers: "inf" or "nan" there is damage.
             const char* const forms[] = {"1e-05", "-0", "50", "2.5E+01", "-inf", "nan"};
             std::size_t n = 0;
             // The region values take only the first four forms, all finite, through n % 4. The
             // counter then runs on for the view ranges, which cycle through all six forms
             // including -inf and nan; a view range reads those as unset without marking the file
             // damaged.
             for (pugi::xpath_node found : d.select_nodes("//region/*"))
                 found.node().text().set(forms[n++ % 4]);
             for (pugi::xpath_node found : d.select_nodes("//view_parameters/*[starts-with(name(), 'axis_')]"))
                 found.node().text().set(forms[n++ % std::size(forms)]);
         },
         pugi::format_default},
        {"numbers with blanks around them",
         [](pugi::xml_document& d) {
             // Each number is padded with a newline, tab and blank before it and a blank and tab
             // after it.
             for (const char* szPath : {"//region/*", "//ZPA", "//marker/size"})
                 for (pugi::xpath_node found : d.select_nodes(szPath))
                     found.node().text().set((std::string("\n\t ") + found.node().text().get() + " \t").c_str());
             // The union selects every curve of both kinds. Only the listed attributes a curve has
             // are padded with blanks.
             for (pugi::xpath_node found : d.select_nodes("//spectrum | //accel"))
                 for (const char* szAttribute : {"width", "num_points", "damp"})
                     if (pugi::xml_attribute attribute = found.node().attribute(szAttribute))
                         attribute.set_value((std::string(" ") + attribute.value() + " ").c_str());
         },
         pugi::format_default},
        {"spectrum points as %.8f pairs",
         [](pugi::xml_document& d) {
             // Each spectrum's data is parsed as the writer wrote it and rewritten as fixed
             // eight-decimal values, separated by blanks, with indentation around the list.
             for (pugi::xpath_node found : d.select_nodes("//spectrum/data")) {
                 std::vector<float> values;
                 xmltext::parseFloatList(found.node().text().get(), values);
                 std::string strText;
                 for (float fValue : values)
                     strText += QString::asprintf("%.8f ", static_cast<double>(fValue)).toStdString();
                 found.node().text().set(("\n\t\t\t\t\t" + strText + "\n\t\t\t\t").c_str());
             }
         },
         pugi::format_default},
    };
    for (const TreeCase& c : treeCases) {
        SCOPED_TRACE(c.szName);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_buffer(whole.constData(), static_cast<size_t>(whole.size())));
        c.change(document);
        std::ostringstream text;
        // Saved with a tab for indentation and the case's format flags, then opened as text.
        document.save(text, "\t", c.uFormat);

        expectOpensWhole(QByteArray::fromStdString(text.str()));
    }

    struct TextCase {
        const char* szName;
        const char* szFrom;
        const char* szTo;
    };
    // Each change is made to the writer's whole text: every occurrence of the first string is
    // replaced by the second.
    const TextCase textCases[] = {
        {"line ends of two characters", "\n", "\r\n"},
        {"attributes in single quotes", "\"", "'"},
        {"blanks around the equals signs", "=\"", " = \""},
        {"comments between the elements", "<set", "<!-- a record --><set"},
        {"a declaration naming its encoding", "<?xml version=\"1.0\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"},
    };
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.szName);
        QByteArray text = whole;
        // QByteArray::replace changes every occurrence, not only the first.
        text.replace(c.szFrom, c.szTo);

        expectOpensWhole(text);
    }

    // A bare root and the writer's own form of an empty project must both read as Read.
    for (const char* szEmpty : {"<project/>", "<?xml version=\"1.0\"?>\n<project version=\"2\">\n\t<pages count=\"0\" "
                                              "active_page=\"0\" />\n</project>\n"}) {
        SCOPED_TRACE(szEmpty);
        CProjectContent content;
        EXPECT_EQ(parseXmlProject(szEmpty, content, QString()).status, ProjectReadStatus::Read);
    }
}

// The file's own section and the active page's entry always agree in a file the writers write,
// whatever the pages hold: empty projects and pages, linked records, curves shorter than their
// record.
TEST_F(XmlProjectFileTest, ProjectsOfEveryShapeOpenWholeInBothFormats)
{
    struct ShapeCase {
        const char* szName;
        // Records per page; a negative count adds the linked and short-curve records.
        std::vector<int> records;
        int nCurrent;
    };
    const ShapeCase cases[] = {
        {"empty project", {0}, 0},
        {"one page", {2}, 0},
        {"empty current page first", {0, 2}, 0},
        {"empty current page last", {2, 0}, 1},
        {"empty other page last", {2, 0}, 0},
        {"every page empty", {0, 0, 0}, 1},
        {"linked records and short curves on every page", {-1, -2}, 1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        ProjectDocument project;
        // Each page after the first is started before its records are appended, so the records of
        // entry i land on page i.
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            if (i > 0)
                project.pageList.appendNewPage(project.doc, &project.plotState);
            // Plain records alternate spectra and accelerograms, with two curves each and 4 + r
            // points.
            for (int r = 0; r < std::abs(c.records[i]); ++r)
                appendRecord(project.doc, makeRecord(r % 2 == 0 ? CRecord::kSpectra : CRecord::kAccelerograms, 2,
                                                     4 + r, r, QStringLiteral("record %1").arg(r)));
            // Only a negative count goes on to add the linked and short-curve records.
            if (c.records[i] >= 0)
                continue;
            CRecord* pLinked = makeRecord(CRecord::kAccelerograms, 1, 6, 3, QStringLiteral("linked"));
            // Link type 3 with a relative text file and unit index 2, values different from the
            // linked record of the earlier test.
            pLinked->nLinkType = 3;
            pLinked->strLinkFile = QStringLiteral("./linked.txt");
            pLinked->nUnitIndex = 2;
            appendRecord(project.doc, pLinked);
            for (int nKind : {CRecord::kSpectra, CRecord::kAccelerograms}) {
                CRecord* pShort = makeRecord(nKind, 2, 5, 4, QStringLiteral("short curve"));
                // The second curve uses only 2 of the record's 5 points.
                pShort->pNumPoints[1] = 2;
                appendRecord(project.doc, pShort);
            }
        }
        // A single-page project has no page to switch to, so it stays as built.
        if (c.records.size() > 1)
            project.pageList.switchToPage(c.nCurrent, project.doc, &project.plotState);
        QByteArray binary, xml;
        ASSERT_TRUE(buildBinaryProject(project.doc, binary));
        ASSERT_TRUE(buildXmlProject(project.doc, xml));
        CProjectContent fromBinary, fromXml;

        const ProjectReadResult binaryResult = parseBinaryProject(binary, fromBinary);
        const ProjectReadResult xmlResult = parseXmlProject(xml, fromXml, QString());

        EXPECT_EQ(binaryResult.status, ProjectReadStatus::Read) << binaryResult.strError.toStdString();
        EXPECT_EQ(xmlResult.status, ProjectReadStatus::Read) << xmlResult.strError.toStdString();
        // Single-page projects come back with no page entries, and multi-page ones with one entry
        // per page. For example, {0} gives 0 and {0, 2} gives 2.
        EXPECT_EQ(fromBinary.pages.pages.size(), c.records.size() > 1 ? c.records.size() : 0u);
        EXPECT_EQ(fromXml.pages.pages.size(), c.records.size() > 1 ? c.records.size() : 0u);
    }
}

// The Messages pane says why a record was left out: a damaged value, not only a record of
// both kinds or neither.
TEST_F(XmlProjectFileTest, ARecordLeftOutForADamagedValueIsNamedSo)
{
    // "1x" is not a number, so the only record is left out and the open reports a partly read
    // file.
    EXPECT_FALSE(openText("<project><set><spectrums><spectrum name='a'><data>1 1x</data></spectrum></spectrums>"
                          "</set></project>"));

    // The warning gives the cause of the loss, a damaged value.
    EXPECT_TRUE(console.contains("WARNING: Record 1 of the page \"Page 1\" cannot be read (a value in it is damaged"))
        << console.text();
}

// A record holding what the format does not have (here an attribute another writer adds) is
// kept as the format reads it, named in a WARNING line, and the project opens as partly read:
// a plain Save would write the file without it.
TEST_F(XmlProjectFileTest, ARecordWithWhatTheFormatDoesNotHaveIsKeptAndTheProjectOpensPartlyRead)
{
    struct UnexpectedRecordCase {
        const char* szName;
        const char* szCurvePath;
        // When set, the case adds a child element "unit" instead of the attribute.
        bool bElement; // a child element "unit" in place of the attribute
        const char* szWarning;
    };
    const UnexpectedRecordCase cases[] = {
        {"in the file's own section", "/project/set/spectrums/spectrum", false,
         "WARNING: Record 1 of the page \"Page 1\" holds what the project format does not have: curve 1: the "
         "attribute unit=\"m/sec2\" of \"spectrum\" (not read)"},
        {"on a page other than the active one", "/project/pages/page[2]/set/spectrums/spectrum", false,
         "WARNING: Record 1 of the page \"Страница «Б»\" holds what the project format does not have: curve 1: the "
         "attribute unit=\"m/sec2\" of \"spectrum\" (not read)"},
        {"an attribute of the kind element", "/project/set/spectrums", false,
         "WARNING: Record 1 of the page \"Page 1\" holds what the project format does not have: the attribute "
         "unit=\"m/sec2\" of \"spectrums\" (not read)"},
        {"an attribute of the data", "/project/pages/page[2]/set/spectrums/spectrum/data", false,
         "WARNING: Record 1 of the page \"Страница «Б»\" holds what the project format does not have: curve 1: the "
         "attribute unit=\"m/sec2\" of \"data\" (not read); curve 2: the attribute unit=\"m/sec2\" of \"data\" (not "
         "read); curve 3"},
        {"an element of a curve", "/project/set/spectrums/spectrum", true,
         "WARNING: Record 1 of the page \"Page 1\" holds what the project format does not have: curve 1: the element "
         "\"unit\" in \"spectrum\" (not read)"},
    };
    for (const UnexpectedRecordCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Two pages with the first current, so /project/set is the first page's own section and
        // page[2], counted from 1 in XPath, is the second page.
        ProjectDocument saved;
        appendRecord(saved.doc, makeRecord(CRecord::kSpectra, 2, 6, 1, QStringLiteral("first page")));
        saved.pageList.appendNewPage(saved.doc, &saved.plotState);
        saved.pageList.setPageTitle(1, QStringLiteral("Страница «Б»"));
        appendRecord(saved.doc, makeRecord(CRecord::kSpectra, 3, 4, 2, QStringLiteral("Спектры")));
        saved.pageList.switchToPage(0, saved.doc, &saved.plotState);
        QByteArray whole;
        ASSERT_TRUE(buildXmlProject(saved.doc, whole));
        pugi::xml_document tree;
        ASSERT_TRUE(tree.load_buffer(whole.constData(), static_cast<size_t>(whole.size())));
        // Every node the path selects is changed. Under "data" that is each curve of the record,
        // which is why that warning names curves 1, 2 and 3.
        for (pugi::xpath_node found : tree.select_nodes(c.szCurvePath)) {
            if (c.bElement)
                found.node().append_child("unit").text().set("m/sec2");
            else
                found.node().append_attribute("unit").set_value("m/sec2");
        }
        std::ostringstream text;
        tree.save(text, "\t");
        questions.messages.clear();
        console.clear();

        // The record is kept even so, but the unexpected content makes the open partly read.
        EXPECT_FALSE(openText(QByteArray::fromStdString(text.str())));

        // Both pages and their single records come back, and the changed record still has its 3
        // curves.
        ASSERT_EQ(pageList.count(), 2);
        EXPECT_EQ(recordCount(doc.pFirstRecord), 1);
        ASSERT_NE(pageList.pageState(1), nullptr);
        ASSERT_EQ(recordCount(pageList.pageState(1)->firstRecord()), 1);
        EXPECT_EQ(pageList.pageState(1)->firstRecord()->nCurveCount, 3);
        EXPECT_TRUE(console.contains(c.szWarning)) << console.text();
        EXPECT_TRUE(doc.strProjectPath.isEmpty()) << "a plain Save asks for a name";
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(questions.messages.size(), 1u);
        EXPECT_NE(questions.messages[0].find("holds what the project format does not have in some records"),
                  std::string::npos)
            << questions.messages[0];
    }
}

// A view range that is no finite number is never held (nor written again): it reads unset, as a
// new project holds it. A view range is no data of the project, so the project opens whole.
TEST_F(XmlProjectFileTest, AViewRangeThatIsNoFiniteNumberReadsUnset)
{
    // The values a range reads as when it is unset. A maximum slot takes kUnsetMaximum and a
    // minimum slot kUnsetMinimum, whatever the bad text's sign.
    constexpr float kMin = CTremorDoc::kUnsetMinimum;
    constexpr float kMax = CTremorDoc::kUnsetMaximum;
    // In the order of the document's ranges below: spectra ordinate maximum and minimum,
    // frequency maximum and minimum, then the same four of the time series.
    const char* const kRangeNames[] = {"axis_a_maximum",       "axis_a_minimum",       "axis_f_maximum",
                                       "axis_f_minimum",       "axis_a_maximum_accel", "axis_a_minimum_accel",
                                       "axis_f_maximum_accel", "axis_f_minimum_accel"};
    // The values written for the eight ranges, in the order of the names above.
    const float kWritten[] = {50.0f, -5.0f, 60.0f, 0.2f, 3.0f, -3.0f, 40.0f, 0.5f};
    struct ViewRangeCase {
        const char* szName;
        int nRange;
        const char* szText;
        std::array<float, 8> expected;
    };
    // Traced by slot: nan in minimum slot 1 reads kMin, inf in maximum slot 2 reads kMax, -inf in
    // minimum slot 7 reads kMin, 1e39 in slot 0 overflows a float and reads kMax, and -1e39 in
    // maximum slot 4 reads kMax too. FLT_MAX written out is kept.
    const ViewRangeCase cases[] = {
        {"nan", 1, "nan", {50.0f, kMin, 60.0f, 0.2f, 3.0f, -3.0f, 40.0f, 0.5f}},
        {"inf", 2, "inf", {50.0f, -5.0f, kMax, 0.2f, 3.0f, -3.0f, 40.0f, 0.5f}},
        {"-inf", 7, "-inf", {50.0f, -5.0f, 60.0f, 0.2f, 3.0f, -3.0f, 40.0f, kMin}},
        {"beyond the float range", 0, "1e39", {kMax, -5.0f, 60.0f, 0.2f, 3.0f, -3.0f, 40.0f, 0.5f}},
        {"a time-series ordinate maximum: the time series keep their other ranges", 4, "-1e39",
         {50.0f, -5.0f, 60.0f, 0.2f, kMax, -3.0f, 40.0f, 0.5f}},
        {"boundary: the largest float is kept", 6, "3.40282347e+38",
         {50.0f, -5.0f, 60.0f, 0.2f, 3.0f, -3.0f, FLT_MAX, 0.5f}},
    };
    for (const ViewRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::string strXml = "<project><view_parameters>";
        for (int i = 0; i < 8; ++i) {
            // Every range but the damaged one is written in the writer's own float form.
            const std::string strValue = i == c.nRange ? c.szText : xmltext::floatText(kWritten[i]);
            strXml += std::string("<") + kRangeNames[i] + ">" + strValue + "</" + kRangeNames[i] + ">";
        }
        strXml += "</view_parameters></project>";
        questions.messages.clear();

        EXPECT_TRUE(openText(QByteArray::fromStdString(strXml)));

        // No message at all, so a bad view range does not make the open partial.
        EXPECT_TRUE(questions.messages.empty());
        const std::array<float, 8> ranges = {doc.fAxisAMaximum,      doc.fAxisAMinimum,      doc.fAxisFMaximum,
                                             doc.fAxisFMinimum,      doc.fAxisAMaximumAccel, doc.fAxisAMinimumAccel,
                                             doc.fAxisFMaximumAccel, doc.fAxisFMinimumAccel};
        EXPECT_EQ(ranges, c.expected);
    }
}

// A project's display mode is 0 (spectra) or 1 (time series). A file holding another value
// opens in the nearest of them, as a page's own plot kind is taken (below spectra spectra,
// above it time series), in both formats, and is saved back so; a value that is no number
// ("2x") also makes the file partly read. (Before, the value was kept: a mode of 2 drew the
// curves of time series while fitting and the axis dialog worked as for spectra, and was saved
// back as 2.)
TEST_F(XmlProjectFileTest, ADisplayModeOtherThanSpectraOrTimeSeriesOpensAsTheNearestOfThem)
{
    struct DisplayModeFileCase {
        const char* szName;
        bool bXml;
        int nStored;
        const char* szText; // the XML text of show_type in place of nStored; null: nStored
        int nExpected;
    };
    // Values up to 0 open as spectra and values of 1 and above as time series. "2x" opens as time
    // series but makes the file partly read. The int limits check the two ends.
    const DisplayModeFileCase cases[] = {
        {"xml -1", true, -1, nullptr, CTremorDoc::kDisplaySpectra},
        {"xml 0", true, 0, nullptr, CTremorDoc::kDisplaySpectra},
        {"xml 1", true, 1, nullptr, CTremorDoc::kDisplayTimeSeries},
        {"xml 2", true, 2, nullptr, CTremorDoc::kDisplayTimeSeries},
        {"xml 7", true, 7, nullptr, CTremorDoc::kDisplayTimeSeries},
        {"xml \"2x\"", true, 0, "2x", CTremorDoc::kDisplayTimeSeries},
        {"xml, boundary: the smallest int", true, INT_MIN, nullptr, CTremorDoc::kDisplaySpectra},
        {"binary -1", false, -1, nullptr, CTremorDoc::kDisplaySpectra},
        {"binary 0", false, 0, nullptr, CTremorDoc::kDisplaySpectra},
        {"binary 1", false, 1, nullptr, CTremorDoc::kDisplayTimeSeries},
        {"binary 2", false, 2, nullptr, CTremorDoc::kDisplayTimeSeries},
        {"binary 7", false, 7, nullptr, CTremorDoc::kDisplayTimeSeries},
        {"binary, boundary: the largest int", false, INT_MAX, nullptr, CTremorDoc::kDisplayTimeSeries},
    };
    // One accelerogram, so the project has something to show in either mode.
    appendRecord(doc, makeRecord(CRecord::kAccelerograms, 1, 9, 3, QStringLiteral("a")));
    for (const DisplayModeFileCase& c : cases) {
        SCOPED_TRACE(c.szName);
        doc.setDisplayMode(c.nStored);
        QByteArray bytes;
        ASSERT_TRUE(c.bXml ? buildXmlProject(doc, bytes) : buildBinaryProject(doc, bytes));
        // Only the XML cases with text swap the written number for that text. The assertion
        // confirms the writer wrote the stored number in this exact element form.
        if (c.szText != nullptr) {
            const QByteArray written = "<show_type>" + QByteArray::number(c.nStored) + "</show_type>";
            ASSERT_TRUE(bytes.contains(written));
            bytes.replace(written, "<show_type>" + QByteArray(c.szText) + "</show_type>");
        }
        const QString strPath = writeFile(c.bXml ? QStringLiteral("mode.trpx") : QStringLiteral("mode.trp"), bytes);
        ProjectDocument opened;

        // The read is whole exactly when no text was substituted, whatever the stored number.
        const bool bWhole = c.bXml ? readXmlProject(opened.doc, strPath) : readBinaryProject(opened.doc, strPath, false);

        EXPECT_EQ(bWhole, c.szText == nullptr);
        EXPECT_EQ(opened.doc.displayMode(), c.nExpected);
        QByteArray saved;
        // Saving the opened document and parsing it again shows that the nearest mode, not the
        // stored one, is written back.
        ASSERT_TRUE(c.bXml ? buildXmlProject(opened.doc, saved) : buildBinaryProject(opened.doc, saved));
        CProjectContent content;
        const ProjectReadResult reread =
            c.bXml ? parseXmlProject(saved, content, strPath) : parseBinaryProject(saved, content);
        ASSERT_EQ(reread.status, ProjectReadStatus::Read) << reread.strError.toStdString();
        EXPECT_EQ(content.nDisplayMode, std::optional(c.nExpected));
    }
}

TEST_F(XmlProjectFileTest, ASettingNotOfTheWritersFormMakesTheFilePartlyRead)
{
    struct DamagedSettingCase {
        const char* szName;
        const char* szFrom;
        const char* szTo;
    };
    // Each case damages only the first occurrence of its element: a letter before a range or
    // switch value, a letter before the display mode, or a pen width written with a comma. The
    // last case relies on the writer's "<templates />" form for an empty list.
    const DamagedSettingCase cases[] = {
        {"a range with a letter", "<axis_a_maximum>", "<axis_a_maximum>x"},
        {"the display mode", "<show_type>", "<show_type>O"},
        {"a switch of a page", "<show_zpa>", "<show_zpa>x"},
        {"a plot template's pen",
         "<templates />", "<templates><template name=\"t\" enable=\"true\"><items><item><pen width=\"2,5\"/></item>"
                          "</items></template></templates>"},
    };
    buildPages(2, 0);
    QByteArray whole;
    ASSERT_TRUE(buildXmlProject(doc, whole));
    for (const DamagedSettingCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QByteArray damaged = whole;
        const qsizetype nAt = damaged.indexOf(c.szFrom);
        ASSERT_GE(nAt, 0);
        damaged.replace(nAt, qsizetype(std::strlen(c.szFrom)), c.szTo);
        questions.messages.clear();

        // A damaged setting does not refuse the file but opens it as partly read, with the
        // settings message.
        EXPECT_FALSE(openText(damaged));

        EXPECT_TRUE(doc.strProjectPath.isEmpty()) << "a plain Save asks for a name";
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(questions.messages.size(), 1u);
        EXPECT_NE(questions.messages[0].find("some of its settings or plot templates could not be read"),
                  std::string::npos)
            << questions.messages[0];
    }
}

// The line setting dialog offers widths of 1 to 15 and marker sizes of 1 to 50. A curve or a plot
// template whose pen or marker is outside them (two billion pixels would paint the whole plot)
// is brought into range and named in a WARNING line; the project opens as partly read, so that
// a plain Save asks for a name.
TEST_F(XmlProjectFileTest, ALineWidthOrMarkerSizeOutsideWhatTheProgramUsesIsBroughtIntoRangeAndNamed)
{
    struct XmlStyleRangeCase {
        const char* szName;
        bool bTemplate;
        const char* szWarning;
        const char* szMessage;
    };
    const XmlStyleRangeCase cases[] = {
        {"a curve", false,
         "WARNING: Record 1 of the page \"Page 1\" holds what the project format does not have: curve 1: line width "
         "2000000000 (outside 1 to 15, read as 15); curve 1: marker size 2000000000 (outside 1 to 50, read as 50)",
         "holds what the project format does not have in some records"},
        {"a plot template", true,
         "WARNING: The plot template \"t\" holds values outside what the program uses: item 1: line width 2000000000 "
         "(outside 1 to 15, read as 15); item 1: marker size 2000000000 (outside 1 to 50, read as 50). They were "
         "read as noted.",
         "some of its settings or plot templates could not be read"},
    };
    // A two-page project saved once. Each case starts from a copy of that tree.
    buildPages(2, 0);
    const pugi::xml_document saved = savedTree();
    for (const XmlStyleRangeCase& c : cases) {
        SCOPED_TRACE(c.szName);
        pugi::xml_document tree;
        // reset(saved) copies the whole saved tree, so changes made in one case do not reach the
        // next.
        tree.reset(saved);
        if (c.bTemplate) {
            // The writer's empty templates element is replaced by one template, inserted after
            // axis_labels to keep the writer's element order.
            tree.child("project").remove_child("templates");
            pugi::xml_document templates;
            ASSERT_TRUE(templates.load_string(
                "<templates><template name=\"t\" enable=\"true\"><items><item>"
                "<pen style=\"2\" width=\"2000000000\" color=\"#000000FF\"/>"
                "<marker style=\"3\" size=\"2000000000\" border_color=\"#00000000\" background_color=\"#00000000\"/>"
                "<comment enable=\"false\"><text/></comment></item></items></template></templates>"));
            pugi::xml_node project = tree.child("project");
            project.insert_copy_after(templates.first_child(), project.child("axis_labels"));
        } else {
            // The first spectrum of the own section gets both an out-of-range width attribute and
            // an out-of-range marker size.
            pugi::xml_node curve = tree.select_node("/project/set/spectrums/spectrum").node();
            curve.attribute("width").set_value("2000000000");
            curve.child("marker").child("size").text().set("2000000000");
        }
        std::ostringstream text;
        tree.save(text, "\t");
        questions.messages.clear();
        console.clear();

        EXPECT_FALSE(openText(QByteArray::fromStdString(text.str())));

        if (c.bTemplate) {
            // Templates go into the shared template list rather than the document. Their values
            // are clamped to the largest allowed, 15 and 50.
            ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
            EXPECT_EQ(CPlotTemplateList::instance().templateAt(0)->itemRef(0).pen.width, 15);
            EXPECT_EQ(CPlotTemplateList::instance().templateAt(0)->itemRef(0).marker.size, 50);
        } else {
            ASSERT_NE(doc.pFirstRecord, nullptr);
            // The record's first curve is clamped in the same way.
            EXPECT_EQ(doc.pFirstRecord->pLineWidth[0], 15);
            EXPECT_EQ(doc.pFirstRecord->pMarkerSize[0], 50);
        }
        EXPECT_TRUE(console.contains(c.szWarning)) << console.text();
        EXPECT_TRUE(doc.strProjectPath.isEmpty()) << "a plain Save asks for a name";
        ASSERT_EQ(questions.messages.size(), 1u);
        EXPECT_NE(questions.messages[0].find(c.szMessage), std::string::npos) << questions.messages[0];
    }
}

// A plot template whose axes hold a limit that is no finite number (a maximum y of inf would
// give the plot the range -3 to 0 when applied) reads as a template without axes, so that
// applying it leaves the plot's axes alone; a WARNING line names it, the project opens as
// damaged (a plain Save asks for a name), and nothing that is no number is written again.
TEST_F(XmlProjectFileTest, APlotTemplateWithAnAxisLimitThatIsNoFiniteNumberReadsWithoutAxesAndIsNamed)
{
    buildPages(2, 0);
    QByteArray text;
    ASSERT_TRUE(buildXmlProject(doc, text));
    const qsizetype nAt = text.indexOf("<templates />");
    ASSERT_GE(nAt, 0);
    // The empty templates element is replaced by two templates: "t" has one bad limit, and "u" has
    // only bad limits, including 1e39, which overflows a float.
    text.replace(nAt, qsizetype(std::strlen("<templates />")),
                 "<templates><template name=\"t\" enable=\"true\"><axises_description enable=\"true\">"
                 "<minimum_x>0.1</minimum_x><maximum_x>100</maximum_x><minimum_y>-3</minimum_y>"
                 "<maximum_y>inf</maximum_y></axises_description></template>"
                 "<template name=\"u\" enable=\"true\"><axises_description enable=\"true\">"
                 "<minimum_x>nan</minimum_x><maximum_x>inf</maximum_x><minimum_y>-inf</minimum_y>"
                 "<maximum_y>1e39</maximum_y></axises_description></template></templates>");
    questions.messages.clear();
    console.clear();

    EXPECT_FALSE(openText(text));

    const CPlotTemplateList& templates = CPlotTemplateList::instance();
    ASSERT_EQ(templates.count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Both templates keep existing but lose their axes, which compare equal to the default
        // axes.
        EXPECT_FALSE(templates.templateAt(i)->hasAxes());
        EXPECT_EQ(templates.templateAt(i)->axes(), CPlotTemplateAxes());
    }
    EXPECT_TRUE(console.contains("WARNING: The plot template \"t\" holds values outside what the program uses: axis "
                                 "limits that are no finite number (read without axes). They were read as noted."))
        << console.text();
    // Only the start of "u"'s line is checked: the template is named in a warning of its own.
    EXPECT_TRUE(console.contains("WARNING: The plot template \"u\"")) << console.text();
    EXPECT_TRUE(doc.strProjectPath.isEmpty()) << "a plain Save asks for a name";
    ASSERT_EQ(questions.messages.size(), 1u);
    EXPECT_NE(questions.messages[0].find("some of its settings or plot templates could not be read"),
              std::string::npos)
        << questions.messages[0];
    // Bad template limits affect only the templates, not the project's records.
    EXPECT_EQ(recordCount(doc.pFirstRecord), 1) << "the records are all read";
    QByteArray again;
    ASSERT_TRUE(buildXmlProject(doc, again));
    // Searching for "inf<" looks for an element text ending in inf, without matching longer words
    // that contain those letters.
    EXPECT_FALSE(again.contains("nan")) << "nothing that is no number is written again";
    EXPECT_FALSE(again.contains("inf<"));
}

// A plot template written by hand or by another writer, in forms its format reads: blanks
// around numbers and switches, a switch written off, colours with "0x". The project opens whole.
TEST_F(XmlProjectFileTest, PlotTemplatesInOtherFormsOfTheirFormatOpenWhole)
{
    buildPages(2, 0);
    QByteArray whole;
    ASSERT_TRUE(buildXmlProject(doc, whole));
    QByteArray text = whole;
    const qsizetype nAt = text.indexOf("<templates />");
    ASSERT_GE(nAt, 0);
    // Hand-written forms: padded numbers and switches, switches written "off" and "Yes", a colour
    // given with "0x" after the "#", a colour of a single digit, and a colour with a blank after
    // the "#".
    text.replace(nAt, qsizetype(std::strlen("<templates />")),
                 "<templates><template name=\"hand\" enable=\" true \"><items><item>"
                 "<pen style=\" 0 \" width=\"2 \" color=\"#0x0000FF00\"/>"
                 "<marker style=\"3\" size=\" 4\t\" border_color=\"#0\" background_color=\"# 00FFFFFF\"/>"
                 "<comment enable=\"off\"><text/></comment></item></items>"
                 "<axises_description enable=\"Yes\"><logarithmic_x> true </logarithmic_x>"
                 "<logarithmic_y>off</logarithmic_y><maximum_x> 100 </maximum_x></axises_description>"
                 "</template></templates>");
    questions.messages.clear();

    EXPECT_TRUE(openText(text));

    // gtest evaluates the streamed text only when the check fails, so front() is reached only when
    // a message exists.
    EXPECT_TRUE(questions.messages.empty()) << questions.messages.front();
    // A whole open keeps the file's path, unlike the partly read cases above.
    EXPECT_FALSE(doc.strProjectPath.isEmpty());
    const CPlotTemplateList& templates = CPlotTemplateList::instance();
    ASSERT_EQ(templates.count(), 1);
    const CPlotTemplate& read = *templates.templateAt(0);
    EXPECT_TRUE(read.isEnabled());
    ASSERT_EQ(read.itemCount(), 1);
    EXPECT_EQ(read.itemRef(0).pen.width, 2);
    // "#0x0000FF00" reads as the colour 0x0000FF00 and "# 00FFFFFF" as 0x00FFFFFF.
    EXPECT_EQ(read.itemRef(0).pen.colour, COLORREF(0x0000FF00));
    EXPECT_EQ(read.itemRef(0).marker.size, 4);
    EXPECT_EQ(read.itemRef(0).marker.backgroundColour, COLORREF(0x00FFFFFF));
    EXPECT_FALSE(read.itemRef(0).bCommentEnable);
    ASSERT_TRUE(read.hasAxes());
    EXPECT_TRUE(read.axes().logX);
    EXPECT_FALSE(read.axes().logY);
    EXPECT_EQ(read.axes().maxX, 100.0f);
}

TEST_F(XmlProjectFileTest, FailedSaveReportsAndKeepsTheDocumentModified)
{
    // Cleared first, so the check below shows that a failed save sets the document modified, or
    // leaves it so.
    doc.SetModifiedFlag(false);

    // The folder in the path is never created, so the file cannot be opened for writing.
    EXPECT_FALSE(writeXmlProject(doc, filePath(QStringLiteral("no folder/p.trpx"))));

    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(questions.messages.size(), 1u);
    // A failed save reports through one message, which says that the file could not be created.
    EXPECT_NE(questions.messages[0].find("Unable to create file."), std::string::npos);
}
