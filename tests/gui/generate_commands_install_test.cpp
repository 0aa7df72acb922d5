#include "app/main_frame.h"
#include "app/project_tree_install.h"
#include "commands/command_ids.h"
#include "commands/generate_strings.h"
#include "core/page_list.h"
#include "core/record.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/generation_window.h"
#include "dialogs/save_generation_accelerograms_result_question_dlg.h"
#include "generation/generation_session.h"
#include "modal_answerer.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "running_app.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GenerateCommandInstallTest : public testsupport::RunningAppTest {
protected:
    // A spectrum the generator accepts: 30 frequencies from 0.5 to 50 Hz, 5 % damping.
    CRecord* addSpectrum(const QString& strName)
    {
        testsupport::CurvePoints points;
        for (int i = 0; i < 30; ++i) {
            const float f = 0.5f * std::pow(100.0f, static_cast<float>(i) / 29.0f);
            points.x.push_back(f);
            points.y.push_back(f < 5.0f ? 0.2f + 0.16f * f : 1.0f);
        }
        CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {points});
        pRecord->pDamping[0] = 5.0f;
        pRecord->curveNames[0] = strName;
        testsupport::appendRecord(doc(), pRecord);
        doc().allUpdate(true);
        return pRecord;
    }
    void generateFor(const CRecord& record)
    {
        CProjectTree* pTree = projectTreeOf(frame());
        ASSERT_NE(pTree, nullptr);
        pTree->clearSelection();
        pTree->selectItems({TreeItemRef::curve(record.nId, 0)});
        ASSERT_TRUE(frame().router().stateOf(cmd::kGenerateAccelerogram).bEnabled);
        EXPECT_TRUE(frame().runCommand(cmd::kGenerateAccelerogram));
    }
    CGenerateAccelerogrammFromSpectrDlg* window() const
    {
        for (QWidget* pTopLevel : QApplication::topLevelWidgets())
            if (auto* pWindow = qobject_cast<CGenerateAccelerogrammFromSpectrDlg*>(pTopLevel))
                if (!pWindow->isClosed())
                    return pWindow;
        return nullptr;
    }
};

TEST_F(GenerateCommandInstallTest, OneWindowServesOneSpectrumAtATime)
{
    const CRecord* pFirst = addSpectrum(QStringLiteral("S1"));
    const CRecord* pSecond = addSpectrum(QStringLiteral("S2"));
    generateFor(*pFirst);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->isForSpectrum(*pFirst, 0));

    QStringList messages;
    ModalAnswerer answerer([&](QDialog& dialog) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
            messages << pBox->text();
    });
    generateFor(*pSecond);

    EXPECT_EQ(messages, QStringList{loadString(kStrOtherSpectrumRunning)});
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isForSpectrum(*pFirst, 0));
}

TEST_F(GenerateCommandInstallTest, ActivatingTheMainWindowMinimisesTheOpenGenerationWindow)
{
    const CRecord* pSpectrum = addSpectrum(QStringLiteral("S1"));
    generateFor(*pSpectrum);
    ASSERT_NE(window(), nullptr);
    ASSERT_FALSE(window()->isMinimized());

    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window(), &activation);
    QCoreApplication::sendEvent(&frame(), &activation);

    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isMinimized());
    EXPECT_TRUE(window()->isVisible());
}

// The desktop reports activations late: closing the message that the window serves another
// spectrum activates the main window, and that report may come after the command has brought the
// window back. Only an activation of the main window after the window was active again is the
// user bringing the main window forward.
TEST_F(GenerateCommandInstallTest, AMainWindowActivationBeforeTheBroughtBackWindowIsActiveLeavesItRestored)
{
    const CRecord* pFirst = addSpectrum(QStringLiteral("S1"));
    const CRecord* pSecond = addSpectrum(QStringLiteral("S2"));
    generateFor(*pFirst);
    ASSERT_NE(window(), nullptr);
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window(), &activation);
    QCoreApplication::sendEvent(&frame(), &activation);
    ASSERT_TRUE(window()->isMinimized());
    {
        ModalAnswerer answerer;
        generateFor(*pSecond);
        ASSERT_EQ(answerer.answered(), 1);
    }
    ASSERT_NE(window(), nullptr);
    ASSERT_FALSE(window()->isMinimized());

    QCoreApplication::sendEvent(&frame(), &activation);
    EXPECT_FALSE(window()->isMinimized()) << "the late report of the message's end";

    QCoreApplication::sendEvent(window(), &activation);
    QCoreApplication::sendEvent(&frame(), &activation);
    EXPECT_TRUE(window()->isMinimized()) << "the main window brought forward";
}

// Counts the times a window is minimised, by the program or by the desktop.
class GenerationWindowMinimisations : public QObject {
public:
    explicit GenerationWindowMinimisations(QWidget& watchedWindow) : window(watchedWindow)
    {
        window.installEventFilter(this);
    }
    ~GenerationWindowMinimisations() override { window.removeEventFilter(this); }

    int count() const { return nCount; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pWatched == &window && pEvent->type() == QEvent::WindowStateChange && window.isMinimized())
            ++nCount;
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    QWidget& window;
    int nCount = 0;
};

// On the desktop (Xvfb and openbox in the test command; skipped offscreen): the user brings the
// main window forward, so the generation window goes out of the way, asks for another spectrum
// and closes the message; the window comes back and is not put away again. When the desktop
// reports the main window's activation by the message's end, before or after the window came
// back, depends on how soon OK is pressed and differs from try to try: the sequence is repeated.
TEST_F(GenerateCommandInstallTest, OnTheDesktopTheWindowComesBackAfterTheMessageOfAnotherSpectrum)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display with a window manager";
    const CRecord* pFirst = addSpectrum(QStringLiteral("S1"));
    const CRecord* pSecond = addSpectrum(QStringLiteral("S2"));
    generateFor(*pFirst);
    QPointer<CGenerateAccelerogrammFromSpectrDlg> pWindow = window();
    ASSERT_NE(pWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(pWindow, 5000));
    GenerationWindowMinimisations minimisations(*pWindow);

    constexpr int kTries = 12;
    for (int nTry = 0; nTry < kTries; ++nTry) {
        SCOPED_TRACE(nTry);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return pWindow->isMinimized() && frame().isActiveWindow(); }, 5000));
        const int nMinimised = minimisations.count();

        // OK is pressed in every other try as the user presses it, in the message the desktop
        // has made active (closing it is what activates the main window), in the others at once,
        // often before the desktop has activated the message at all.
        const bool bOkWhenActive = nTry % 2 == 0;
        QStringList messages;
        QTimer okOfTheMessage;
        okOfTheMessage.setInterval(5);
        const QDeadlineTimer activeDeadline(5000);
        QObject::connect(&okOfTheMessage, &QTimer::timeout, [&] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (pBox == nullptr || !pBox->isVisible())
                return;
            if (bOkWhenActive && !pBox->isActiveWindow() && !activeDeadline.hasExpired())
                return;
            messages << pBox->text();
            pBox->defaultButton()->click();
        });
        okOfTheMessage.start();
        generateFor(*pSecond);
        okOfTheMessage.stop();
        ASSERT_EQ(messages, QStringList{loadString(kStrOtherSpectrumRunning)});
        ASSERT_EQ(window(), pWindow.data());

        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return pWindow->isActiveWindow() || minimisations.count() != nMinimised; }, 5000));
        ASSERT_EQ(minimisations.count(), nMinimised) << "minimised again after it came back";
        ASSERT_FALSE(pWindow->isMinimized());
        ASSERT_TRUE(pWindow->isVisible());
    }
}

// With a real window manager (the test command runs this test under Xvfb and openbox; on the
// offscreen platform there is none, and it is skipped): putting the generation window away
// when the main window comes forward must leave the main window on the screen. A window that
// belonged to the main window would be minimised by the desktop together with it.
TEST_F(GenerateCommandInstallTest, OnTheDesktopTheMainWindowStaysUsableWhenItComesForward)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display with a window manager";
    generateFor(*addSpectrum(QStringLiteral("S1")));
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window(), 5000));

    frame().activateWindow();

    EXPECT_TRUE(QTest::qWaitFor([this] { return window() != nullptr && window()->isMinimized(); }, 5000));
    // Time for the desktop to minimise whatever it minimises with the window.
    QTest::qWait(500);
    EXPECT_FALSE(frame().isMinimized());
    EXPECT_TRUE(frame().isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frame(), 2000));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible()) << "minimised, not closed";
}

TEST_F(GenerateCommandInstallTest, GeneratedResultsAreSavedToANewPageNamedAfterTheTarget)
{
    generateFor(*addSpectrum(QStringLiteral("S1")));
    ASSERT_NE(window(), nullptr);
    CGenerationSession& session = *window()->session();
    ASSERT_TRUE(session.checkGeneration(false, false));
    ASSERT_TRUE(session.start(false, false));
    const QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && (session.isRunning() || session.publishedHistory.nCount < 1))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_GE(session.publishedHistory.nCount, 1);

    QString strProposed;
    ModalAnswerer answerer([&](QDialog& dialog) {
        auto* pQuestion = qobject_cast<CSaveGenerationAccelerogramsResultQuestionDlg*>(&dialog);
        ASSERT_NE(pQuestion, nullptr);
        strProposed = pQuestion->choices().strPageName;
        pQuestion->newPageBox()->setChecked(true);
        pQuestion->velocityBox()->setChecked(true);
        pQuestion->calculatedSpectraBox()->setChecked(true);
    });
    session.saveResults();

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(strProposed, QStringLiteral("TH from S1"));
    const CPageList& pages = frame().pageList();
    ASSERT_EQ(pages.count(), 2);
    EXPECT_EQ(pages.activePage(), 1);
    EXPECT_EQ(pages.pageTitle(1), QStringLiteral("TH from S1"));
    const std::vector<const CRecord*> records = testsupport::chainRecords(doc().pFirstRecord);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->curveName(0), QStringLiteral("Accsyn_from_S1"));
    EXPECT_EQ(records[1]->nCurveCount, 2);
    EXPECT_EQ(records[1]->nPointCount, session.publishedHistory.nCount);
    EXPECT_TRUE(doc().IsModified());
}

} // namespace
