/*
 * Tests CTremorDoc's helper services: renaming a .vm title and path to a .trp project name,
 * flipping the current plot template, building a plot template from the visible curves after a
 * scripted name question, and deleting queued files. The template tests share the global
 * CPlotTemplateList, so their fixture copies it before each test and puts it back afterwards. The
 * file test uses a real temporary folder and checks that a path stays queued only while its
 * deletion fails.
 */
#include "core/tremor_doc.h"

#include "core/plot_state_holder.h"
#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testsupport::makeRecord;

// Only a final ".vm" suffix, in any letter case, becomes ".trp". "data.VM.txt" keeps its name
// because "VM" is not the last suffix, and a bare "vm" has no suffix at all. Title and path are
// converted separately, as the mixed-case "a.vM" and "a.Vm" case shows.
TEST(DocumentServices, VmNameBecomesAProjectName)
{
    struct Case {
        const char* szTitle;
        const char* szPath;
        const char* szExpectedTitle;
        const char* szExpectedPath;
    };
    const Case cases[] = {
        {"data.vm", "/d/data.vm", "data.trp", "/d/data.trp"},
        {"DATA.VM", "/d/DATA.VM", "DATA.trp", "/d/DATA.trp"},
        {"a.vM", "/d/a.Vm", "a.trp", "/d/a.trp"},
        {"data.VM.txt", "/d/data.VM.txt", "data.VM.txt", "/d/data.VM.txt"},
        {"vm", "/d/vm", "vm", "/d/vm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szTitle);
        CTremorDoc doc;
        int nRecentFiles = 0;
        // Counts calls so the test can check that renaming never registers a recent file.
        doc.hooks.addToRecentFiles = [&nRecentFiles](const QString&) { ++nRecentFiles; };
        doc.SetTitle(QString::fromLatin1(c.szTitle));
        doc.SetPathName(QString::fromLatin1(c.szPath), false);
        doc.vmNameToProjectName();
        EXPECT_EQ(doc.GetTitle(), QString::fromLatin1(c.szExpectedTitle));
        EXPECT_EQ(doc.GetPathName(), QString::fromLatin1(c.szExpectedPath));
        EXPECT_EQ(nRecentFiles, 0);
    }
}

TEST(DocumentServices, TogglePlotTemplateFlipsTheCurrentTemplate)
{
    CTremorDoc doc;
    doc.togglePlotTemplate(); // no template: nothing happens
    // A new template starts enabled, so the first toggle must disable it.
    doc.spPlotTemplate = std::make_shared<CPlotTemplate>();
    ASSERT_TRUE(doc.spPlotTemplate->isEnabled());
    doc.togglePlotTemplate();
    EXPECT_FALSE(doc.spPlotTemplate->isEnabled());
    doc.togglePlotTemplate();
    EXPECT_TRUE(doc.spPlotTemplate->isEnabled());
}

// Returns the scripted choice as it stands. An unset optional acts as a cancelled dialog, which is
// what CancelCreatesNothing relies on.
class TemplateQuestions : public testsupport::ScriptedQuestions {
public:
    std::optional<PlotTemplateNameChoice> choice;
    std::optional<PlotTemplateNameChoice> askPlotTemplateName() override { return choice; }
};

class CreateTemplateTest : public ::testing::Test {
protected:
    // Builds a document with one spectra record holding two curves, axis ranges of 1..10 by 0..3
    // and known page titles. It then clears the modified flag, so each test can see whether
    // template creation sets it.
    void SetUp() override
    {
        saved.replaceWith(CPlotTemplateList::instance());
        doc.pQuestions = &questions;
        doc.pPlotState = &plot;
        doc.pFirstRecord = makeRecord(CRecord::kSpectra, {{{1, 10}, {0.5f, 2}}, {{1, 10}, {1, 3}}});
        // Hiding the second curve leaves one visible curve, so the template should get exactly one
        // item.
        doc.pFirstRecord->pVisible[1] = 0;
        doc.setAxisRanges(1, 10, 0, 3);
        doc.setPageTitles(CPageTitles(QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("D")));
        doc.SetModifiedFlag(false);
        // This log-X spectra setting is what later comes back as axes.logX being true, while logY
        // stays false.
        plot.state.nLogXSpectra = 1;
        plot.state.nAxisTitleLanguage = 1;
    }
    void TearDown() override
    {
        CPlotTemplateList::instance().replaceWith(saved);
        doc.pQuestions = nullptr;
        doc.pPlotState = nullptr;
    }

    CPlotTemplateList saved;
    TemplateQuestions questions;
    CPlotStateHolder plot;
    CTremorDoc doc;
};

TEST_F(CreateTemplateTest, CancelCreatesNothing)
{
    // No choice is scripted, so the question returns nothing: no template is listed and the
    // document stays unmodified.
    EXPECT_FALSE(doc.createPlotTemplate(0));
    EXPECT_TRUE(CPlotTemplateList::instance().isEmpty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CreateTemplateTest, TemplateTakesTheCurvesAndTheChosenParts)
{
    // With every flag set, the template keeps both the page titles and the axes. The next test
    // passes all flags as false and gets neither.
    questions.choice = UserQuestions::PlotTemplateNameChoice{QStringLiteral("Mine"), true, true, true};

    ASSERT_TRUE(doc.createPlotTemplate(0));

    ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
    const std::shared_ptr<CPlotTemplate> spTemplate = CPlotTemplateList::instance().templateAt(0);
    EXPECT_EQ(spTemplate->name(), QStringLiteral("Mine"));
    EXPECT_EQ(spTemplate->itemCount(), 1) << "one item per visible curve";
    ASSERT_TRUE(spTemplate->hasPageTitles());
    EXPECT_EQ(spTemplate->pageTitles().tableTitle(), QStringLiteral("T"));
    ASSERT_TRUE(spTemplate->hasAxes());
    const CPlotTemplateAxes axes = spTemplate->axes();
    EXPECT_TRUE(axes.logX);
    EXPECT_FALSE(axes.logY);
    EXPECT_EQ(axes.minX, 1.0f);
    EXPECT_EQ(axes.maxX, 10.0f);
    EXPECT_EQ(axes.maxY, 3.0f);
    // The captions are the document's English frequency and acceleration labels at the time of
    // creation.
    EXPECT_EQ(axes.captionX, doc.axisLabel(true, CTremorDoc::kLabelFrequency));
    EXPECT_EQ(axes.captionY, doc.axisLabel(true, CTremorDoc::kLabelAcceleration));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CreateTemplateTest, NameAlreadyListedKeepsTheOldTemplate)
{
    questions.choice = UserQuestions::PlotTemplateNameChoice{QStringLiteral("Same"), false, false, false};
    ASSERT_TRUE(doc.createPlotTemplate(0));
    const std::shared_ptr<CPlotTemplate> spFirst = CPlotTemplateList::instance().templateAt(0);
    EXPECT_FALSE(spFirst->hasAxes());
    EXPECT_FALSE(spFirst->hasPageTitles());
    // A second template with a name that is already listed still reports success. The list keeps
    // the first object, which is compared by pointer identity.
    ASSERT_TRUE(doc.createPlotTemplate(1));
    ASSERT_EQ(CPlotTemplateList::instance().count(), 1);
    EXPECT_EQ(CPlotTemplateList::instance().templateAt(0), spFirst);
}

// deletePendingFiles removes every queued path it can and keeps the ones whose deletion fails. A
// path that no longer exists ("gone.vm") is dropped, as if it had been deleted.
TEST(DocumentServices, WaitingFileStaysUntilItCanBeDeleted)
{
    QTemporaryDir folder;
    CTremorDoc doc;
    const QString strBlocked = folder.filePath(QStringLiteral("blocked.vm"));
    const QString strFree = folder.filePath(QStringLiteral("free.vm"));
    // A folder in the file's place cannot be deleted as a file, as a locked file cannot.
    ASSERT_TRUE(QDir().mkpath(strBlocked + QStringLiteral("/inner")));
    {
        QFile file(strFree);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    doc.filesToDelete = {strBlocked, strFree, folder.filePath(QStringLiteral("gone.vm"))};
    EXPECT_TRUE(doc.hasFilesToDelete());
    EXPECT_EQ(doc.pendingFileCount(), 3);

    // After this pass only the blocked path is left in the queue.
    doc.deletePendingFiles();
    EXPECT_EQ(doc.filesToDelete, (std::vector<QString>{strBlocked}));
    EXPECT_FALSE(QFileInfo::exists(strFree));

    // Replacing the folder with an ordinary file lets the second pass delete it and empty the
    // queue.
    ASSERT_TRUE(QDir(strBlocked).removeRecursively());
    {
        QFile file(strBlocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    doc.deletePendingFiles();
    EXPECT_FALSE(doc.hasFilesToDelete());
    EXPECT_FALSE(QFileInfo::exists(strBlocked));
}

} // namespace
