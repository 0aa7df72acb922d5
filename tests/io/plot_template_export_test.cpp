/*
 * Tests the export of a plot template list, with ScriptedExportQuestions standing in for the user.
 * saveNames queues the answers to the save dialog, and std::nullopt answers it as cancelled. asked
 * records each question as text, strLastSaveFolder the folder the dialog starts in, and messages
 * the errors shown. A saved export must read back through loadPlotTemplateFile. A cancel must
 * write nothing, and a failed write must give exactly one message.
 */
#include "io/plot_template_export.h"

#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/tremor_doc.h"
#include "io/export_questions.h"
#include "io/plot_template_format.h"

#include "support/scripted_export_questions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Appends a default template and names it. append adds at the end, so the new template is the one
// at count() - 1.
void addExportTemplate(CPlotTemplateList& list, const QString& strName)
{
    list.append(std::make_shared<CPlotTemplate>());
    list.templateAt(list.count() - 1)->setName(strName);
}

TEST(PlotTemplateExport, AppendsTheExtensionUnlessTheNameHoldsIt)
{
    struct Case {
        const char* szChosen;
        const char* szWritten;
    };
    // Each case pairs a chosen name with the name written. A name already holding ".trpt" in any
    // letter case and in any place, even inside a folder name or before another suffix, is kept as
    // it is. Any other name gets ".trpt" appended, so "layout.xml" becomes "layout.xml.trpt" and
    // the empty name becomes ".trpt".
    const Case cases[] = {
        {"layout", "layout.trpt"},
        {"layout.TRPT", "layout.TRPT"},
        {"layout.xml", "layout.xml.trpt"},
        {"a.trpt.old", "a.trpt.old"},
        {"/dir.trpt/name", "/dir.trpt/name"},
        {"", ".trpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szChosen);
        EXPECT_EQ(withTemplateExtension(QString::fromLatin1(c.szChosen)), QString::fromLatin1(c.szWritten));
    }
}

TEST(PlotTemplateExport, WritesTheListWhereTheUserChose)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTremorDoc doc;
    // A project with a path makes the dialog start in the project's folder, which the check on
    // strLastSaveFolder below expects to be the temporary folder.
    doc.SetPathName(folder.filePath(QStringLiteral("project.trp")), false);
    CPlotTemplateList list;
    addExportTemplate(list, QStringLiteral("First"));
    addExportTemplate(list, QStringLiteral("Second"));
    testsupport::ScriptedExportQuestions questions;
    // The answer has no extension, so the file is looked for under layout.trpt after the export.
    questions.saveNames = {folder.filePath(QStringLiteral("layout"))};

    EXPECT_TRUE(exportPlotTemplates(doc, list, questions));

    ASSERT_EQ(questions.asked.size(), 1u);
    // The recorded question begins with "save", the offered name "Unnamed.trpt" and a separator,
    // and somewhere holds the *.trpt filter.
    EXPECT_TRUE(questions.asked[0].starts_with("save Unnamed.trpt | ")) << questions.asked[0];
    EXPECT_NE(questions.asked[0].find("*.trpt"), std::string::npos) << questions.asked[0];
    EXPECT_EQ(QDir(questions.strLastSaveFolder), QDir(folder.path()));
    CPlotTemplateList read;
    // Reading the file back with the file loader checks that the export writes the same format as
    // savePlotTemplateFile. The second template's name proves the order is kept.
    ASSERT_TRUE(loadPlotTemplateFile(folder.filePath(QStringLiteral("layout.trpt")), read));
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.templateAt(1)->name(), QStringLiteral("Second"));
    EXPECT_TRUE(questions.messages.empty());
}

TEST(PlotTemplateExport, CancelWritesNothingAndAFailedWriteIsReported)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    CTremorDoc doc;
    CPlotTemplateList list;
    addExportTemplate(list, QStringLiteral("Only"));

    testsupport::ScriptedExportQuestions cancel;
    // The single answer is a cancel, so the export returns false before any file is written.
    cancel.saveNames = {std::nullopt};
    EXPECT_FALSE(exportPlotTemplates(doc, list, cancel));
    EXPECT_TRUE(cancel.strLastSaveFolder.isEmpty()) << "a project without a path starts nowhere in particular";
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(cancel.messages.empty());

    testsupport::ScriptedExportQuestions missingFolder;
    // The folder part does not exist, so the write fails, the export returns false and one message
    // reports it.
    missingFolder.saveNames = {folder.filePath(QStringLiteral("no/such/folder/layout.trpt"))};
    EXPECT_FALSE(exportPlotTemplates(doc, list, missingFolder));
    EXPECT_EQ(missingFolder.messages.size(), 1u);
}

} // namespace
