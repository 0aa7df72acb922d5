/*
 * Checks the baseline correction dialog against a document that holds three shown accelerograms, a
 * hidden one, an inactive one and a spectrum. The checks cover which curves the dialog lists, how
 * the order field enables Apply and what it reports, and what Apply adds to the document. The
 * fixture fills the document before OnInitDialog runs and collects the dialog's messages through a
 * sink. Two tests check that runWithProgressDialog runs its work away from the interface thread
 * and stops on Cancel. The last test runs the command from the main frame, with a ModalAnswerer
 * filling in the dialog.
 */
#include "dialogs/baseline_correction_dialog.h"

#include "commands/command_ids.h"
#include "core/curve_colors.h"
#include "core/progress_sink.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "ui/curve_style_list_box.h"
#include "ui/non_negative_int_edit.h"
#include "ui/progress_worker.h"

#include "ui/console_edit.h"

#include "modal_answerer.h"
#include "running_app.h"
#include "support/test_records.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A page with accelerograms "A", "B" and "C" shown, one hidden, one inactive and a spectrum.
class BaselineCorrectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // English strings are needed because the tests compare the dialog's title and messages
        // word for word.
        setInterfaceLanguage(kLanguageEnglish);
        for (const char* szName : {"A", "B", "C"})
            add(QString::fromLatin1(szName));
        // The visibility flag at 0 keeps "Hidden" out of the list, and the activity flag at 0 does
        // the same for "Inactive". With the spectrum the document holds six records, which is the
        // count later tests start from.
        add(QStringLiteral("Hidden"))->pVisible[0] = 0;
        add(QStringLiteral("Inactive"))->pActive[0] = 0;
        testsupport::appendRecord(doc, testsupport::makeRecord(CRecord::kSpectra, {{{1.0f, 2.0f}, {1.0f, 1.0f}}}));
        // Each message goes into messages in order, so a test can check the latest one or count
        // them. The sink is set before OnInitDialog, so every message the dialog sends is
        // captured.
        dialog.setMessageSink([this](const QString& strMessage) { messages.push_back(strMessage); });
        dialog.OnInitDialog();
    }

    CRecord* add(const QString& strName)
    {
        // Each accelerogram has 80 samples of 0.25 at a step of 0.01. The Apply test expects the
        // corrected copies to keep those 80 points.
        CRecord* pRecord = testsupport::accelerogramRecord(strName, std::vector<float>(80, 0.25f), 0.01f);
        testsupport::appendRecord(doc, pRecord);
        return pRecord;
    }

    // The order field as the user leaves it after typing.
    void typeOrder(const QString& strText)
    {
        // Clearing first makes the keystrokes replace the old text instead of adding to it. An
        // empty string sends no keys, so the edit signal a user's deletion would raise is emitted
        // by hand.
        dialog.orderEdit()->clear();
        if (strText.isEmpty())
            emit dialog.orderEdit()->textEdited(QString());
        else
            QTest::keyClicks(dialog.orderEdit(), strText);
    }

    // doc is declared before dialog, so it is built before the dialog that holds a reference to it
    // and destroyed after it.
    CTremorDoc doc;
    CBaselineCorrectionDialog dialog{doc};
    std::vector<QString> messages;
};

TEST_F(BaselineCorrectionDialogTest, ListsTheShownAccelerogramsAllSelectedAndStartsTheColoursAfterThem)
{
    CCurveStyleListBox* pList = dialog.curveList();
    ASSERT_EQ(pList->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pList->item(i)->text(), QString(QChar(u'A' + i)));
        EXPECT_TRUE(pList->item(i)->isSelected());
    }
    // Colour index 3 is the one after the three listed curves. The default order is 1, and Apply
    // starts enabled because all three curves are selected.
    EXPECT_EQ(curveColorIndex(), 3);
    EXPECT_EQ(dialog.orderEdit()->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Baseline Correction"));
}

TEST_F(BaselineCorrectionDialogTest, OrderFieldChecksEachChangeAndEnablesApplyForANonZeroOrder)
{
    // The cases run one after another on the same dialog. So "cleared after zero" starts from the
    // order 0 left by the case before, and shows that an empty field keeps that order. Apply
    // follows only whether the order is non-zero: 65537 leaves it enabled while still raising the
    // range message.
    struct Case {
        const char* szName;
        QString strTyped;
        unsigned nOrder;
        bool bApply;
        QString strMessage;
    };
    const Case cases[] = {
        {"valid order", QStringLiteral("3"), 3, true, QString()},
        {"zero", QStringLiteral("0"), 0, false, QStringLiteral("Please enter an integer between 1 and 65536.")},
        {"cleared after zero keeps the order", QString(), 0, false, QStringLiteral("Please enter an integer.")},
        {"upper limit", QStringLiteral("65536"), 65536, true, QString()},
        {"above the limit", QStringLiteral("65537"), 65537, true,
         QStringLiteral("Please enter an integer between 1 and 65536.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        // Clearing the messages per case makes an empty vector mean that this one edit raised
        // nothing.
        messages.clear();

        typeOrder(c.strTyped);

        EXPECT_EQ(dialog.splineOrder(), c.nOrder);
        EXPECT_EQ(dialog.applyButton()->isEnabled(), c.bApply);
        if (c.strMessage.isEmpty())
            EXPECT_TRUE(messages.empty());
        else
            EXPECT_EQ(messages.back(), c.strMessage);
    }
}

TEST_F(BaselineCorrectionDialogTest, EmptySelectionDisablesApply)
{
    // Apply needs at least one selected curve. Selecting any single item, here the second, is
    // enough to enable it again.
    dialog.curveList()->clearSelection();
    EXPECT_FALSE(dialog.applyButton()->isEnabled());
    dialog.curveList()->item(1)->setSelected(true);
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
}

TEST_F(BaselineCorrectionDialogTest, ApplyOffTheInterfaceThreadAddsTheRecordsHiddenAndCloses)
{
    typeOrder(QStringLiteral("3"));

    // The default runner is used here. The results are checked as soon as click returns, so the
    // correction has ended by then.
    dialog.applyButton()->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The three corrected copies come after the six records already there, at positions 6 to 8.
    // Each is named after its source with "_Cntr_" and the order, and is added hidden.
    ASSERT_EQ(testsupport::recordCount(doc.pFirstRecord), 9);
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc.pFirstRecord);
    const QString names[] = {QStringLiteral("A_Cntr_3"), QStringLiteral("B_Cntr_3"), QStringLiteral("C_Cntr_3")};
    for (int i = 0; i < 3; ++i) {
        const CRecord* pRecord = records[static_cast<std::size_t>(6 + i)];
        EXPECT_EQ(pRecord->curveNames[0], names[i]);
        EXPECT_EQ(pRecord->pVisible[0], 0);
        EXPECT_EQ(pRecord->pNumPoints[0], 80);
    }
    // The colours went on from the number of listed curves.
    EXPECT_EQ(records[6]->pLineColor[0], cycleColor(3));
    EXPECT_TRUE(doc.IsModified());
    doc.SetModifiedFlag(false);
}

TEST_F(BaselineCorrectionDialogTest, OutOfRangeOrderRunsNothing)
{
    // 70000 is above the limit of 65536. The messages from typing are dropped, so the count below
    // holds only what Apply reports.
    typeOrder(QStringLiteral("70000"));
    messages.clear();

    dialog.applyButton()->click();

    EXPECT_EQ(messages.size(), 1u);
    // The rejected order adds no record and leaves the dialog open.
    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 6);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST_F(BaselineCorrectionDialogTest, CancelledCorrectionAddsNothingAndKeepsTheDialogOpen)
{
    // This runner returns false without calling the work, as a cancelled run reports. Nothing is
    // added, the document stays unmodified, and Apply stays enabled so the user can run it again.
    dialog.setRunner([](const std::function<void(ProgressSink&)>&) { return false; });

    dialog.applyButton()->click();

    EXPECT_EQ(testsupport::recordCount(doc.pFirstRecord), 6);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(dialog.applyButton()->isEnabled());
}

TEST(ProgressWorker, CancelOfTheProgressDialogStopsTheWorkOnItsThread)
{
    // The flag is atomic because the worker thread writes it and the test thread reads it
    // afterwards.
    std::atomic<bool> bOnOtherThread{false};
    const std::thread::id uiThread = std::this_thread::get_id();
    // Presses Cancel once the dialog has shown itself.
    QTimer timer;
    // Every 20 ms the timer clicks the first push button of any visible progress dialog, which is
    // its Cancel button.
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pProgress = qobject_cast<QProgressDialog*>(pWidget); pProgress != nullptr && pProgress->isVisible())
                if (auto* pCancel = pProgress->findChild<QPushButton*>())
                    pCancel->click();
    });
    timer.start();

    const bool bFinished = runWithProgressDialog(QStringLiteral("Work"), nullptr, [&](ProgressSink& sink) {
        bOnOtherThread = std::this_thread::get_id() != uiThread;
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The loop ends on cancellation or after 20 seconds, so the test cannot hang if Cancel
        // never arrives. A false result is what shows that the cancellation came through.
        while (!sink.isCancelled() && std::chrono::steady_clock::now() < tEnd) {
            sink.setProgress(0.5);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    EXPECT_FALSE(bFinished);
    EXPECT_TRUE(bOnOtherThread);
}

TEST(ProgressWorker, WorkThatEndsReportsFinished)
{
    int nRuns = 0;
    // Work that returns by itself makes the call report true, and the work runs exactly once.
    EXPECT_TRUE(runWithProgressDialog(QStringLiteral("Work"), nullptr, [&nRuns](ProgressSink&) { ++nRuns; }));
    EXPECT_EQ(nRuns, 1);
}

class BaselineCorrectionAppTest : public testsupport::ShownAccelerogramAppTest {};

TEST_F(BaselineCorrectionAppTest, RunsFromTheMenuAndReportsTheFitInTheMessagesPane)
{
    CMainFrame& frame = this->frame();
    // The command must be enabled for this fixture's shown accelerogram before it is run.
    ASSERT_TRUE(frame.router().stateOf(cmd::kBaselineCorrection).bEnabled);
    // The callback runs for each modal dialog the command opens. It answers only the baseline
    // dialog, setting order 4 and pressing Apply, so answered() counts one dialog.
    ModalAnswerer answerer([](QDialog& dialog) {
        if (auto* pBaseline = qobject_cast<CBaselineCorrectionDialog*>(&dialog)) {
            pBaseline->orderEdit()->setText(QStringLiteral("4"));
            pBaseline->applyButton()->click();
        }
    });

    EXPECT_TRUE(frame.runCommand(cmd::kBaselineCorrection));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(testsupport::lastRecord(doc().pFirstRecord)->curveNames[0], QStringLiteral("A_Cntr_4"));
    // The fit writes its progress into the Messages pane, which the console holds.
    EXPECT_TRUE(frame.console()->toPlainText().contains(QStringLiteral("Init Hooke-Jeeves... ok")));
    EXPECT_TRUE(doc().IsModified());
}

} // namespace
