/*
 * Tests CProgressDialogSink, which shows a QProgressDialog for work run on another thread. Calls
 * made from a worker thread reach the dialog only when the user-interface event loop runs. Calls
 * made on the user-interface thread take effect at once. Fractions map onto a 0 to 1000 range and
 * are clamped at both ends. The cancel button is read back through isCancelled, its text follows
 * the interface language, and deleting the sink closes the dialog.
 */
#include "ui/progress_dialog_sink.h"

#include "core/string_resources.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

class ProgressDialogSinkTest : public ::testing::Test {
protected:
    void TearDown() override { setInterfaceLanguage(kLanguageEnglish); }

    CProgressDialogSink sink{QStringLiteral("Baseline correction"), nullptr};
};

TEST_F(ProgressDialogSinkTest, AWorkersProgressArrivesWhenTheEventLoopRuns)
{
    std::thread worker([this] {
        sink.setText(QStringLiteral("step 1 of 4"));
        sink.setProgress(0.25);
    });
    worker.join();
    // The worker has finished, yet nothing is applied: its calls are still waiting in the event
    // queue.
    EXPECT_EQ(sink.dialog()->value(), 0);
    EXPECT_TRUE(sink.dialog()->labelText().isEmpty());

    // qWaitFor runs the event loop until the queued calls land, for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([this] { return sink.dialog()->value() != 0; }, 10000));
    EXPECT_EQ(sink.dialog()->value(), 250);
    EXPECT_EQ(sink.dialog()->labelText(), QStringLiteral("step 1 of 4"));
}

TEST_F(ProgressDialogSinkTest, OnTheUserInterfaceThreadProgressShowsAtOnce)
{
    struct Case {
        const char* szName;
        double dFraction;
        int nValue;
    };
    // The cases share one sink and run in order, so the NaN case expects the 500 left by the case
    // before it; 0.25 elsewhere becomes 250 on the same scale.
    const Case cases[] = {
        {"a fraction", 0.5, 500},
        {"NaN changes nothing", std::nan(""), 500},
        {"beyond the end: the end, and the dialog stays", 2.0, 1000},
        {"below the start: the start", -1.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        sink.setProgress(c.dFraction);
        EXPECT_EQ(sink.dialog()->value(), c.nValue);
    }
    EXPECT_EQ(sink.dialog()->windowTitle(), QStringLiteral("Baseline correction"));
}

TEST_F(ProgressDialogSinkTest, CancelIsSeenByTheWorker)
{
    std::atomic<bool> bStarted{false};
    std::atomic<bool> bSawCancel{false};
    std::thread worker([this, &bStarted, &bSawCancel] {
        // Bounded, so that a cancel that never arrives fails the test instead of hanging it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
            sink.setProgress((i % 1000) / 1000.0);
            bStarted.store(true);
            if (sink.isCancelled()) {
                bSawCancel.store(true);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Clicking only after the worker's first call makes the cancel arrive while its loop is
    // running.
    while (!bStarted.load())
        std::this_thread::yield();
    EXPECT_FALSE(sink.isCancelled());

    QPushButton* pCancel = sink.dialog()->findChild<QPushButton*>();
    ASSERT_NE(pCancel, nullptr);
    pCancel->click();
    worker.join();
    // Delivers the setProgress calls the worker queued before it returned.
    QCoreApplication::processEvents();

    EXPECT_TRUE(bSawCancel.load());
    EXPECT_TRUE(sink.isCancelled());
}

TEST_F(ProgressDialogSinkTest, TheCancelButtonSpeaksTheInterfaceLanguage)
{
    struct Case {
        int nLanguage;
        const char* szText;
    };
    for (const Case c : {Case{kLanguageEnglish, "Cancel"}, Case{kLanguageRussian, "Отмена"}}) {
        SCOPED_TRACE(c.szText);
        setInterfaceLanguage(c.nLanguage);
        // A fresh sink is made for each language, after the switch.
        CProgressDialogSink languageSink(QString(), nullptr);
        const QPushButton* pCancel = languageSink.dialog()->findChild<QPushButton*>();
        ASSERT_NE(pCancel, nullptr);
        EXPECT_EQ(pCancel->text(), QString::fromUtf8(c.szText));
    }
}

TEST(ProgressDialogSink, DestroyingItClosesTheDialogAndDropsQueuedCalls)
{
    auto* pSink = new CProgressDialogSink(QString(), nullptr);
    const QPointer<QProgressDialog> pDialog = pSink->dialog();
    std::thread worker([pSink] { pSink->setText(QStringLiteral("late")); });
    worker.join();
    // The worker's setText is still queued when the sink is deleted. The QPointer shows the dialog
    // gone, and processEvents then delivers the queued call with no sink left to receive it.
    delete pSink;
    EXPECT_TRUE(pDialog.isNull());
    QCoreApplication::processEvents();
}

} // namespace
