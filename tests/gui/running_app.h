#pragma once
// The whole program as start-up puts it together, in English on a 1600 × 1000 screen, with a
// profile of its own in a temporary folder: for tests that run commands through its main frame.
// A test puts records into doc() and calls doc().allUpdate(true) before it runs a command.
#include "app/main_frame.h"
#include "app/tremor_app.h"
#include "core/avd_scale_service.h"
#include "core/axis_dialog_model.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "platform/profile_store.h"
#include "plot/plot_view.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class RunningAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance().reset();
        // The scales remembered per quantity as a new process has them: none, whatever a test
        // before left (a project written by the test would carry them).
        CAVDScaleService::instance().reset();
        CTremorApp::Environment environment;
        environment.strLocaleName = QStringLiteral("en_US");
        environment.screens = {QRect(0, 0, 1600, 1000)};
        pApp = std::make_unique<CTremorApp>(QStringList{}, environment);
        ASSERT_TRUE(pApp->initInstance());
    }
    void TearDown() override
    {
        if (pApp != nullptr) {
            // Nothing asks to save what the test left.
            pApp->document().SetModifiedFlag(false);
            (void)pApp->exitInstance(0);
        }
        pApp.reset();
        // The settings as a new process has them: reset() keeps the unit tables the start read.
        CSettings::instance() = CSettings();
        CProfileStore::setApplication(nullptr);
        setInterfaceLanguage(kLanguageEnglish);
    }

    CTremorApp& app() const { return *pApp; }
    CTremorDoc& doc() const { return pApp->document(); }
    CMainFrame& frame() const { return *pApp->mainFrame(); }

    QTemporaryDir dir;
    std::unique_ptr<CTremorApp> pApp;
};

// The started program with one accelerogram "A" of nSamples samples (0.1 at 0.01 s) shown in the
// time-series mode, so that the Accelerogram menu's operations are enabled.
class ShownAccelerogramAppTest : public RunningAppTest {
protected:
    explicit ShownAccelerogramAppTest(int nSamples = 200) : nSamples(nSamples) {}

    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        appendRecord(doc(), accelerogramRecord(QStringLiteral("A"),
                                               std::vector<float>(static_cast<std::size_t>(nSamples), 0.1f), 0.01f));
        doc().nDisplayMode = CTremorDoc::kDisplayTimeSeries;
        doc().allUpdate(true);
    }

private:
    int nSamples;
};

// The started program in a window of 1100 × 800 with its plot view and project tree at hand, for
// tests that fit, zoom and step back through the axes; the axis the axis dialog opens on is put
// back afterwards.
class PlotAppTest : public RunningAppTest {
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        nSavedDialogAxis = nAxisDialogAxis;
        frame().resize(1100, 800);
        pView = frame().findChild<CPlotView*>();
        pTree = frame().findChild<CProjectTree*>();
        ASSERT_NE(pView, nullptr);
        ASSERT_NE(pTree, nullptr);
    }
    void TearDown() override
    {
        nAxisDialogAxis = nSavedDialogAxis;
        RunningAppTest::TearDown();
    }

    CPlotView* pView = nullptr;
    CProjectTree* pTree = nullptr;

private:
    int nSavedDialogAxis = 0;
};

} // namespace testsupport
