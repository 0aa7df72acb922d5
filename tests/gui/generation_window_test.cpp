#include "dialogs/envelope_shape_form.h"
#include "dialogs/frequency_scale_dialog.h"
#include "dialogs/generation_page_parts.h"
#include "dialogs/generation_tab_form.h"
#include "dialogs/generation_window.h"
#include "dialogs/generation_window_strings.h"
#include "dialogs/target_spectra_form.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "generation/generation_session.h"
#include "modal_answerer.h"
#include "plot/graphic_ctrl.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/scripted_generation_library.h"
#include "support/unit_tables_scope.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"

#include <QCheckBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using testsupport::CScriptedLibrary;
using testsupport::isNear;
using Window = CGenerateAccelerogrammFromSpectrDlg;

// A target at 5 % damping, in g, from 0.2 to 50 Hz.
const std::vector<float> kTargetFrequencies = {0.2f, 0.5f, 1.0f, 2.5f, 9.0f, 20.0f, 33.0f, 50.0f};
const std::vector<float> kTargetValues = {0.06f, 0.15f, 0.3f, 0.75f, 0.75f, 0.45f, 0.3f, 0.3f};
// Each run of the generator in these tests, correction iterations.
constexpr int kIterations = 5;

class GenerationWindowTest : public ::testing::Test {
protected:
    void SetUp() override { setInterfaceLanguage(kLanguageEnglish); }
    void TearDown() override { pWindow.reset(); }

    // A session set up for the target with a short record (8 s), kIterations per run.
    std::unique_ptr<CGenerationSession> makeSession()
    {
        auto pSession = std::make_unique<CGenerationSession>(record, 0, library);
        EXPECT_TRUE(pSession->init(static_cast<int>(kTargetFrequencies.size()), 5.0f, kTargetFrequencies.data(),
                                   kTargetValues.data()));
        pSession->envelope.dDuration = 8.0;
        pSession->envelope.dParameters[1] = 1.0;
        pSession->envelope.dParameters[2] = 5.0;
        pSession->result.nIterations = kIterations;
        pSession->result.nSeed = 4711;
        EXPECT_TRUE(pSession->checkEnvelope());
        return pSession;
    }
    Window& openWindow()
    {
        pWindow = std::make_unique<Window>(makeSession(), nullptr);
        pWindow->show();
        pWindow->activateWindow();
        return *pWindow;
    }
    // A new window on page nPage, no message box seen yet.
    Window& openWindowAt(int nPage)
    {
        boxes.clear();
        openWindow().tabs()->setCurrentIndex(nPage);
        return *pWindow;
    }
    CGenerationTabForm& openGenerationPage() { return *openWindowAt(Window::kGenerationPage).generationPage(); }
    // Message boxes are written down and answered with OK.
    ModalAnswerer answerBoxes()
    {
        return ModalAnswerer([this](QDialog& dialog) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&dialog)) {
                boxes << pBox->text();
                bWindowShownAtBox = pWindow != nullptr && pWindow->isVisible();
            }
        });
    }
    static void retype(QLineEdit* pEdit, const QString& strText)
    {
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClicks(pEdit, strText);
    }
    static bool waitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 60000); }
    static bool generate(CGenerationTabForm& page)
    {
        const int nDone = page.progressPosition();
        page.generateButton()->click();
        return waitUntil([&] { return page.progressPosition() > nDone; });
    }

    testsupport::LanguageScope language{kLanguageEnglish};
    CRecord record{CRecord::kSpectra};
    CScriptedLibrary library;
    std::unique_ptr<Window> pWindow;
    QStringList boxes;
    bool bWindowShownAtBox = false;
};

TEST_F(GenerationWindowTest, PageWithUnappliedChangesRefusesToBeLeftUntilApplied)
{
    struct Case {
        const char* szName;
        int nPage;
        std::function<QLineEdit*(Window&)> field;
        std::function<QPushButton*(Window&)> apply;
        unsigned nRefusal;
    } const cases[] = {
        {"target", Window::kTargetPage, [](Window& w) { return w.targetPage()->pointCountEdit(); },
         [](Window& w) { return w.targetPage()->applyButton(); }, kStrTargetNotApplied},
        {"envelope", Window::kEnvelopePage, [](Window& w) { return w.envelopePage()->durationEdit(); },
         [](Window& w) { return w.envelopePage()->applyButton(); }, kStrEnvelopeNotApplied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Window& window = openWindowAt(c.nPage);
        QLineEdit* pField = c.field(window);
        retype(pField, pField->text());
        const int nOther = Window::kGenerationPage;
        {
            const ModalAnswerer answerer = answerBoxes();
            window.tabs()->setCurrentIndex(nOther);
        }
        EXPECT_EQ(window.tabs()->currentIndex(), c.nPage);
        EXPECT_EQ(boxes, QStringList{loadString(c.nRefusal)});

        c.apply(window)->click();
        {
            const ModalAnswerer answerer = answerBoxes();
            window.tabs()->setCurrentIndex(nOther);
        }
        EXPECT_EQ(window.tabs()->currentIndex(), nOther);
        EXPECT_EQ(boxes.size(), 1);
    }
}

// A refused keystroke is no edit: the page keeps the value the field shows, and a page left
// after one holds nothing unapplied.
TEST_F(GenerationWindowTest, ARefusedKeystrokeLeavesThePagesValuesAsTheFieldShowsThem)
{
    struct RefusedKeyCase {
        const char* szName;
        int nPage;
        std::function<QLineEdit*(Window&)> field;
    } const cases[] = {
        {"cut-off frequency", Window::kGenerationPage, [](Window& w) { return w.generationPage()->cutoffEdit(); }},
        {"time step", Window::kGenerationPage, [](Window& w) { return w.generationPage()->timeStepEdit(); }},
        {"envelope duration", Window::kEnvelopePage, [](Window& w) { return w.envelopePage()->durationEdit(); }},
    };
    for (const RefusedKeyCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Window& window = openWindowAt(c.nPage);
        QLineEdit* pField = c.field(window);
        const QString strShown = pField->text();
        ASSERT_GE(strShown.size(), 1);
        pField->setFocus();
        pField->setCursorPosition(1);

        QTest::keyClicks(pField, QStringLiteral("-"));
        ASSERT_EQ(pField->text(), strShown) << "the minus is refused";
        {
            const ModalAnswerer answerer = answerBoxes();
            window.tabs()->setCurrentIndex(Window::kTargetPage);
            window.tabs()->setCurrentIndex(c.nPage);
        }

        EXPECT_EQ(boxes, QStringList{});
        EXPECT_EQ(window.tabs()->currentIndex(), c.nPage);
        EXPECT_EQ(c.field(window)->text(), strShown);
    }
}

// The page takes a field's text as soon as it changes: a pasted text that is no number is
// refused whole, so the page never runs on the number it begins with.
TEST_F(GenerationWindowTest, APastedCutOffFrequencyIsTakenWholeOrRefused)
{
    struct PastedCutoffCase {
        const char* szClipboard;
        bool bTaken;
        double dTaken;
    } const cases[] = {
        {"1.234,5", false, 0.0},
        {"1.2,7", false, 0.0},
        {"1e-3,5", false, 0.0},
        {"2,5", true, 2.5},
        {"40", true, 40.0},
    };
    for (const PastedCutoffCase& c : cases) {
        SCOPED_TRACE(c.szClipboard);
        CGenerationTabForm& page = openGenerationPage();
        CFloatEdit* pField = page.cutoffEdit();
        const QString strShown = pField->text();
        const double dShown = pWindow->session()->result.dCutoff;
        pField->setFocus();
        pField->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(c.szClipboard));

        QTest::keyClick(pField, Qt::Key_V, Qt::ControlModifier);

        EXPECT_EQ(pField->isBalloonShown(), !c.bTaken);
        EXPECT_EQ(pField->text(), c.bTaken ? QString::fromLatin1(c.szClipboard) : strShown);
        const double dExpected = c.bTaken ? c.dTaken : dShown;
        EXPECT_TRUE(isNear(pWindow->session()->result.dCutoff, dExpected, 1e-12, 1e-12))
            << pWindow->session()->result.dCutoff;
    }
}

// The plot of the target page shows the grid in force: a point count typed, or refused and
// replaced by the library's proposal in the field, changes nothing in it until an Apply is
// accepted.
TEST_F(GenerationWindowTest, PlotOfTheTargetPageDrawsTheGridInForceUntilACountIsApplied)
{
    Window& window = openWindow();
    CTargetSpectraForm& page = *window.targetPage();
    const CGenerationSession& session = *window.session();
    const std::vector<double> vecGrid = session.working.vecFrequencies;
    const int nGridPoints = static_cast<int>(vecGrid.size());
    ASSERT_EQ(page.pointCountEdit()->text(), QString::number(nGridPoints));
    const QImage inForce = page.plot()->render();

    retype(page.pointCountEdit(), QStringLiteral("10"));
    EXPECT_TRUE(page.plot()->render() == inForce) << "typed, not applied";

    {
        const ModalAnswerer answerer = answerBoxes();
        QTest::keyClick(page.pointCountEdit(), Qt::Key_Return);
    }
    ASSERT_EQ(boxes.size(), 1);
    const int nProposed = page.pointCountEdit()->text().toInt();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("from %1 to").arg(nProposed))) << boxes[0].toStdString();
    EXPECT_GT(nProposed, 10);
    EXPECT_LT(nProposed, nGridPoints);
    EXPECT_EQ(session.working.vecFrequencies, vecGrid);
    EXPECT_TRUE(page.plot()->render() == inForce) << "refused";

    page.applyButton()->click();
    EXPECT_FALSE(page.isChanged());
    EXPECT_EQ(session.working.vecFrequencies.size(), static_cast<std::size_t>(nProposed));
    EXPECT_FALSE(page.plot()->render() == inForce) << "applied";
}

TEST_F(GenerationWindowTest, EnvelopeShowsOnlyTheParametersOfItsShape)
{
    using P = CEnvelopeShapeForm;
    struct Case {
        const char* szName;
        int nShape;
        std::vector<P::Parameter> vecVisible;
    } const cases[] = {
        {"stationary", 0, {}},
        {"trapezoidal", 1, {P::kT1, P::kT2}},
        {"compound", 2, {P::kT1, P::kT2, P::kPower, P::kAlpha}},
        {"exponential", 3, {P::kEps, P::kNu}},
    };
    Window& window = openWindow();
    window.tabs()->setCurrentIndex(Window::kEnvelopePage);
    CEnvelopeShapeForm& page = *window.envelopePage();
    std::vector<int> vecRowOf(P::kParameterCount, -1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        page.shapeList()->setCurrentIndex(c.nShape);
        emit page.shapeList()->activated(c.nShape);

        for (int i = 0; i < P::kParameterCount; ++i) {
            const auto parameter = static_cast<P::Parameter>(i);
            const bool bExpected = std::find(c.vecVisible.begin(), c.vecVisible.end(), parameter) != c.vecVisible.end();
            EXPECT_EQ(page.parameterEdit(parameter)->isVisible(), bExpected) << i;
            if (bExpected)
                vecRowOf[i] = page.parameterEdit(parameter)->y();
        }
        EXPECT_EQ(window.session()->envelope.dParameters[0], c.nShape);
        EXPECT_TRUE(page.isChanged());
    }
    // Eps and Nu stand where T1 and T2 stand.
    EXPECT_EQ(vecRowOf[P::kEps], vecRowOf[P::kT1]);
    EXPECT_EQ(vecRowOf[P::kNu], vecRowOf[P::kT2]);
}

TEST_F(GenerationWindowTest, RefusedCheckShowsTheLibraryTextAndFocusesTheNamedField)
{
    struct Case {
        const char* szName;
        int nPage;
        std::function<QLineEdit*(Window&)> field;
        const char* szText;
        std::function<QPushButton*(Window&)> apply;
        const char* szShownAfter; // the library's adjusted value, or null
    } const cases[] = {
        {"maximum frequency above the target's", Window::kTargetPage,
         [](Window& w) { return w.targetPage()->maxFrequencyEdit(); }, "500",
         [](Window& w) { return w.targetPage()->applyButton(); }, "50"},
        {"duration too short", Window::kEnvelopePage, [](Window& w) { return w.envelopePage()->durationEdit(); },
         "0.1", [](Window& w) { return w.envelopePage()->applyButton(); }, nullptr},
        {"time step zero", Window::kGenerationPage, [](Window& w) { return w.generationPage()->timeStepEdit(); },
         "0", [](Window& w) { return w.generationPage()->generateButton(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Window& window = openWindowAt(c.nPage);
        QLineEdit* pField = c.field(window);
        retype(pField, QString::fromLatin1(c.szText));
        {
            const ModalAnswerer answerer = answerBoxes();
            c.apply(window)->click();
        }

        ASSERT_EQ(boxes.size(), 1);
        EXPECT_FALSE(boxes[0].isEmpty());
        EXPECT_EQ(boxes[0], window.session()->lastErrorText());
        EXPECT_EQ(window.focusWidget(), pField);
        EXPECT_EQ(pField->selectedText(), pField->text());
        if (c.szShownAfter != nullptr) {
            EXPECT_EQ(pField->text(), QString::fromLatin1(c.szShownAfter));
        }
        EXPECT_EQ(window.tabs()->currentIndex(), c.nPage);
    }
}

TEST_F(GenerationWindowTest, ZpaIsShownAndTakenInTheCurrentUnitOfAcceleration)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    const double dG = CSettings::instance().units.acceleration().factorAt(2);
    // The target's last ordinate, 0.3 m/s², is the ZPA proposed; the generator takes 0.5 to 2
    // times it.
    struct ShownZpaCase {
        const char* szName;
        int nUnit;
        const char* szUnit;
        const char* szShown;
        const char* szTyped;
        double dHeld; // m/s²
        const char* szRefused;
        const char* szMessage;
    };
    const ShownZpaCase cases[] = {
        {"base unit", 0, "m/sec²", "0.300", "0.5", 0.5, "0.7",
         "Parameter ZPA must be in range from 0.15 m/sec² to 0.6 m/sec²"},
        {"g", 2, "g", "0.0306", "0.05", 0.05 / dG, "0.1",
         "Parameter ZPA must be in range from 0.0152905 g to 0.0611621 g"},
    };
    for (const ShownZpaCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().units.setCurrentUnit(c.nUnit, 0);
        CGenerationTabForm& page = openGenerationPage();
        CGenerationSession& session = *pWindow->session();
        EXPECT_EQ(page.zpaUnitLabel()->text(), QString::fromUtf8(c.szUnit));
        EXPECT_EQ(page.historyLabel(0)->text(), QStringLiteral("Acceleration, ") + QString::fromUtf8(c.szUnit));
        EXPECT_EQ(page.zpaEdit()->text(), QString::fromLatin1(c.szShown));
        EXPECT_EQ(session.result.dZpa, 0.3);

        retype(page.zpaEdit(), QString::fromLatin1(c.szTyped));
        EXPECT_TRUE(isNear(session.result.dZpa, c.dHeld, 1e-9, 1e-12)) << session.result.dZpa;

        retype(page.zpaEdit(), QString::fromLatin1(c.szRefused));
        {
            const ModalAnswerer answerer = answerBoxes();
            page.generateButton()->click();
        }
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.szMessage)});
        EXPECT_EQ(session.result.dZpa, 0.3);
        EXPECT_EQ(page.zpaEdit()->text(), QString::fromLatin1(c.szShown));
        EXPECT_EQ(pWindow->focusWidget(), page.zpaEdit());
    }

    // Another unit chosen in the main window while the window is open: shown when it comes back.
    CSettings::instance().units.setCurrentUnit(1, 0);
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(pWindow->generationPage(), &activation);
    EXPECT_EQ(pWindow->generationPage()->zpaUnitLabel()->text(), QStringLiteral("cm/sec²"));
    EXPECT_EQ(pWindow->generationPage()->zpaEdit()->text(), QStringLiteral("30.00"));
}

// A unit of velocity or displacement chosen in the main window while the window is open (the
// acceleration stays in g): the titles over the time histories name it when the window comes
// back, as the plots under them draw in it.
TEST_F(GenerationWindowTest, HistoryTitlesFollowAnotherUnitOfVelocityOrDisplacement)
{
    const testsupport::UnitTablesScope unitTables;
    ASSERT_TRUE(unitTables.bLoaded);
    CUnits& units = CSettings::instance().units;
    units.setCurrentUnit(2, 0); // g
    units.setCurrentUnit(0, 1);
    units.setCurrentUnit(0, 2);
    CGenerationTabForm& page = openGenerationPage();
    ASSERT_EQ(page.historyLabel(1)->text(), QStringLiteral("Velocity, m/sec"));
    struct LaterUnitCase {
        int nQuantity;
        const char* szAxis;
        const CUnitGroup& group;
    };
    const LaterUnitCase cases[] = {{1, "Velocity, ", units.velocity()}, {2, "Displacement, ", units.displacement()}};
    for (const LaterUnitCase& c : cases) {
        SCOPED_TRACE(c.szAxis);
        units.setCurrentUnit(1, c.nQuantity);

        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&page, &activation);

        EXPECT_EQ(page.historyLabel(c.nQuantity)->text(),
                  QString::fromLatin1(c.szAxis) + c.group.unitName(1, kLanguageEnglish));
        EXPECT_NE(c.group.unitName(1, kLanguageEnglish), c.group.unitName(0, kLanguageEnglish));
        EXPECT_EQ(page.zpaUnitLabel()->text(), QStringLiteral("g"));
    }
}

TEST(QuotedInShownUnit, EveryNumberOfTheTextIsBroughtIntoTheShownUnitAndNamed)
{
    struct QuotedCase {
        const char* szName;
        const char* szText;
        double dFactor;
        const char* szExpected;
    };
    const QuotedCase cases[] = {
        {"a range", "from 0.4875 to 1.95", 0.1, "from 0.04875 g to 0.195 g"},
        {"an exponent and a sign", "at least -1.5E-03 or 2e+2.", 10.0, "at least -0.015 g or 2000 g."},
        {"a whole number", "ZPA 3", 2.0, "ZPA 6 g"},
        {"no number", "Parameter ZPA", 2.0, "Parameter ZPA"},
    };
    for (const QuotedCase& c : cases) {
        SCOPED_TRACE(c.szName);
        EXPECT_EQ(quotedInShownUnit(QString::fromLatin1(c.szText), c.dFactor, QStringLiteral("g")),
                  QString::fromLatin1(c.szExpected));
    }
}

TEST_F(GenerationWindowTest, GenerateWaitsForProgressAndAFurtherGenerateContinuesTheRecord)
{
    CGenerationTabForm& page = openGenerationPage();
    EXPECT_FALSE(page.saveButton()->isEnabled());
    EXPECT_FALSE(page.viewButton(CGenerationTabForm::kViewHistories)->isEnabled());

    page.generateButton()->click();
    EXPECT_FALSE(page.generateButton()->isEnabled());
    EXPECT_FALSE(page.timeStepEdit()->isEnabled());
    EXPECT_TRUE(page.cancelButton()->isEnabled());
    EXPECT_TRUE(page.isRunning());
    ASSERT_TRUE(waitUntil([&] { return page.saveButton()->isEnabled(); }));
    EXPECT_TRUE(page.generateButton()->isEnabled());
    EXPECT_EQ(page.plot(0)->mode(), CGraphicCtrl::kModeGeneratedSpectrum);
    EXPECT_EQ(page.progressPosition(), kIterations);

    ASSERT_TRUE(generate(page));

    EXPECT_EQ(pWindow->session()->result.nTotal, 2 * kIterations);
    EXPECT_EQ(page.progressPosition(), 2 * kIterations);
    EXPECT_EQ(page.progressMaximum(), kIterations);
    EXPECT_EQ(library.callCount("chkGen"), 1);
    EXPECT_FALSE(page.timeStepEdit()->isEnabled());
    // The page holds a run: it cannot be left.
    {
        const ModalAnswerer answerer = answerBoxes();
        pWindow->tabs()->setCurrentIndex(Window::kTargetPage);
    }
    EXPECT_EQ(boxes, QStringList{loadString(kStrGenerationHoldsRun)});
    EXPECT_EQ(pWindow->tabs()->currentIndex(), Window::kGenerationPage);
}

TEST_F(GenerationWindowTest, CancelDuringARunAddsNothingAndTheNextGenerateChecksAgain)
{
    CGenerationTabForm& page = openGenerationPage();
    library.bHoldGeneration = true;
    page.generateButton()->click();
    library.entered.acquire();

    page.cancelButton()->click();
    EXPECT_TRUE(page.generateButton()->isEnabled());
    EXPECT_TRUE(page.timeStepEdit()->isEnabled());
    EXPECT_FALSE(page.cancelButton()->isEnabled());
    EXPECT_FALSE(page.isRunning());
    library.bHoldGeneration = false;
    library.release.release();
    // Whatever the cancelled worker hands back arrives and is dropped.
    QTest::qWait(100);
    EXPECT_FALSE(page.saveButton()->isEnabled());
    EXPECT_EQ(page.progressPosition(), 0);
    EXPECT_EQ(page.plot(0)->mode(), CGraphicCtrl::kModeTargetOnGrid);
    EXPECT_EQ(pWindow->session()->result.nTotal, 0);

    ASSERT_TRUE(generate(page));
    EXPECT_EQ(library.callCount("chkGen"), 2);
    EXPECT_EQ(pWindow->session()->result.nTotal, kIterations);
}

TEST_F(GenerationWindowTest, ARecordThatIsNotFiniteIsRefusedWithAMessageAndNothingToSave)
{
    CGenerationTabForm& page = openGenerationPage();
    library.changeGeneratedRecord = [](std::int32_t nOut, double* pAcc) {
        pAcc[nOut / 3] = std::numeric_limits<double>::quiet_NaN();
    };
    {
        const ModalAnswerer answerer = answerBoxes();
        page.generateButton()->click();
        // A run that is taken offers Save.
        ASSERT_TRUE(waitUntil([&] { return !boxes.isEmpty() || page.saveButton()->isEnabled(); }));
    }

    EXPECT_EQ(boxes, QStringList{loadString(22500)});
    EXPECT_FALSE(page.saveButton()->isEnabled());
    EXPECT_FALSE(page.cancelButton()->isEnabled());
    EXPECT_TRUE(page.generateButton()->isEnabled());
    EXPECT_TRUE(page.timeStepEdit()->isEnabled());
    EXPECT_FALSE(page.isRunning());
    EXPECT_FALSE(page.viewButton(CGenerationTabForm::kViewHistories)->isEnabled());
    EXPECT_EQ(page.plot(0)->mode(), CGraphicCtrl::kModeTargetOnGrid);
    EXPECT_EQ(pWindow->session()->result.nTotal, 0);

    library.changeGeneratedRecord = nullptr;
    ASSERT_TRUE(waitUntil([&] { return !pWindow->session()->isRunning(); }));
    ASSERT_TRUE(generate(page));
    EXPECT_TRUE(page.saveButton()->isEnabled());
}

TEST_F(GenerationWindowTest, StatisticsListIsFilledOnceWithTwoColumns)
{
    CGenerationTabForm& page = openGenerationPage();
    ASSERT_TRUE(generate(page));
    page.viewButton(CGenerationTabForm::kViewDeviation)->click();
    QTableWidget& list = *page.statisticsList();
    ASSERT_EQ(list.columnCount(), 2);
    const int nRows = list.rowCount();
    EXPECT_EQ(nRows, 3);
    ASSERT_TRUE(generate(page));

    const CGenerationInfo& info = pWindow->session()->infoBlock;
    EXPECT_EQ(list.columnCount(), 2);
    EXPECT_EQ(list.rowCount(), nRows);
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), loadString(kStrStatisticsParameter));
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), loadString(kStrStatisticsValue));
    for (int i = 0; i < nRows; ++i) {
        EXPECT_EQ(list.item(i, 0)->text(), info.vecNames[static_cast<std::size_t>(i)]);
        EXPECT_EQ(list.item(i, 1)->text(), info.vecValues[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(page.infoLabel()->text(), info.strRange);
    // Parameter two thirds, value one third of the list's client width.
    EXPECT_NEAR(list.columnWidth(0), 2 * list.columnWidth(1), 2);
    EXPECT_TRUE(page.plot(4)->isVisible());
    EXPECT_FALSE(page.plot(0)->isVisible());
}

TEST_F(GenerationWindowTest, FailedResetShowsItsMessageBeforeTheWindowCloses)
{
    CGenerationTabForm& page = openGenerationPage();
    library.overrideGridCount = [](std::int32_t* pCount) { *pCount = 0; };
    {
        const ModalAnswerer answerer = answerBoxes();
        page.resetButton()->click();
    }

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes[0].isEmpty());
    EXPECT_EQ(boxes[0], pWindow->session()->lastErrorText());
    EXPECT_TRUE(bWindowShownAtBox);
    EXPECT_TRUE(pWindow->isClosed());
    EXPECT_FALSE(pWindow->isVisible());
    EXPECT_EQ(library.callCount("clear"), 1);
}

TEST_F(GenerationWindowTest, UncheckedCorrectionDisablesItsValueField)
{
    struct Case {
        const char* szName;
        std::function<QCheckBox*(CGenerationTabForm&)> box;
        std::function<QLineEdit*(CGenerationTabForm&)> field;
    } const cases[] = {
        {"ZPA correction", [](CGenerationTabForm& p) { return p.zpaBox(); },
         [](CGenerationTabForm& p) { return p.zpaEdit(); }},
        {"high-pass filter", [](CGenerationTabForm& p) { return p.highPassBox(); },
         [](CGenerationTabForm& p) { return p.lowCutEdit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CGenerationTabForm& page = openGenerationPage();
        ASSERT_TRUE(c.box(page)->isChecked());
        EXPECT_TRUE(c.field(page)->isEnabled());

        c.box(page)->click();
        EXPECT_FALSE(c.field(page)->isEnabled());
        c.box(page)->click();
        EXPECT_TRUE(c.field(page)->isEnabled());
    }
}

TEST_F(GenerationWindowTest, EnterRunsThePageCommandAndEscInAPageDoesNothing)
{
    Window& window = openWindow();
    CNonNegativeIntEdit* pField = window.targetPage()->pointCountEdit();
    retype(pField, pField->text());
    ASSERT_TRUE(window.targetPage()->isChanged());

    QTest::keyClick(pField, Qt::Key_Return);
    EXPECT_FALSE(window.targetPage()->isChanged());
    QTest::keyClick(pField, Qt::Key_Escape);
    EXPECT_FALSE(window.isClosed());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(GenerationWindowTest, ActivationFocusesAndSelectsThePointCountOnlyOnTheTargetPage)
{
    struct Case {
        const char* szName;
        int nPage;
        std::function<QWidget*(Window&)> focusBefore;
        std::function<QWidget*(Window&)> focusAfter;
    } const cases[] = {
        {"target page", Window::kTargetPage, [](Window& w) { return w.targetPage()->maxFrequencyEdit(); },
         [](Window& w) { return w.targetPage()->pointCountEdit(); }},
        {"generation page keeps its focus", Window::kGenerationPage,
         [](Window& w) { return w.generationPage()->generateButton(); },
         [](Window& w) { return w.generationPage()->generateButton(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Window& window = openWindowAt(c.nPage);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        CNonNegativeIntEdit* pPointCount = window.targetPage()->pointCountEdit();
        pPointCount->deselect();
        QWidget* pBefore = c.focusBefore(window);
        pBefore->setFocus();
        ASSERT_EQ(window.focusWidget(), pBefore);

        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        EXPECT_EQ(window.focusWidget(), c.focusAfter(window));
        if (c.nPage == Window::kTargetPage) {
            EXPECT_FALSE(pPointCount->text().isEmpty());
            EXPECT_EQ(pPointCount->selectedText(), pPointCount->text());
        } else {
            EXPECT_FALSE(pPointCount->hasSelectedText());
        }
    }
}

// A refused Apply of the target or the envelope page: the page, the shape chosen before (-1:
// none), the field the refusal names and what is typed into it (a text that holds no number is
// refused with "Please enter a number." before the library's check).
struct RefusedApplyFocusCase {
    const char* szName;
    int nPage;
    int nShape;
    std::function<QLineEdit*(Window&)> field;
    const char* szTyped;
};

// How long the user of a desktop test reads a message before pressing OK.
constexpr int kReadingMilliseconds = 200;

// Counts the times a window becomes the active one.
class WindowActivationCounter : public QObject {
public:
    explicit WindowActivationCounter(QWidget& window) : pWatched(&window) { window.installEventFilter(this); }
    ~WindowActivationCounter() override
    {
        if (pWatched != nullptr)
            pWatched->removeEventFilter(this);
    }
    int count() const { return nCount; }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pObject == pWatched && pEvent->type() == QEvent::ActivationChange && pWatched->isActiveWindow())
            ++nCount;
        return false;
    }

private:
    QPointer<QWidget> pWatched;
    int nCount = 0;
};

class GenerationWindowRefusalFocusTest : public GenerationWindowTest {
protected:
    // Every refusal of the two pages' Apply; each must leave the focus, with the whole text
    // selected, in the field it names once the message is closed and the window is active
    // again. bDesktop: a window manager activates the window when the message goes; without
    // one (offscreen) the test activates it as the desktop would.
    void checkEveryRefusalKeepsItsField(bool bDesktop)
    {
        using P = CEnvelopeShapeForm;
        const auto envelope = [](P::Parameter parameter) {
            return [parameter](Window& w) -> QLineEdit* { return w.envelopePage()->parameterEdit(parameter); };
        };
        const auto duration = [](Window& w) -> QLineEdit* { return w.envelopePage()->durationEdit(); };
        const auto pointCount = [](Window& w) -> QLineEdit* { return w.targetPage()->pointCountEdit(); };
        const auto minFrequency = [](Window& w) -> QLineEdit* { return w.targetPage()->minFrequencyEdit(); };
        const auto maxFrequency = [](Window& w) -> QLineEdit* { return w.targetPage()->maxFrequencyEdit(); };
        const RefusedApplyFocusCase cases[] = {
            {"No. of Points: too few", Window::kTargetPage, -1, pointCount, "2"},
            {"Min. Frequency above 1 Hz", Window::kTargetPage, -1, minFrequency, "5"},
            {"Max. Frequency above the target's", Window::kTargetPage, -1, maxFrequency, "150"},
            {"Min. Frequency no number", Window::kTargetPage, -1, minFrequency, "e"},
            {"Total Duration too short", Window::kEnvelopePage, -1, duration, "0.1"},
            {"T1 beyond the duration", Window::kEnvelopePage, 1, envelope(P::kT1), "9"},
            {"T2 beyond the duration", Window::kEnvelopePage, 1, envelope(P::kT2), "20"},
            {"Power above 5", Window::kEnvelopePage, 2, envelope(P::kPower), "10"},
            {"Alpha above 1", Window::kEnvelopePage, 2, envelope(P::kAlpha), "5"},
            {"Eps above 0.9", Window::kEnvelopePage, 3, envelope(P::kEps), "0.99"},
            {"Nu above 0.5", Window::kEnvelopePage, 3, envelope(P::kNu), "0.9"},
            {"T1 no number", Window::kEnvelopePage, 1, envelope(P::kT1), "+"},
        };
        for (const RefusedApplyFocusCase& c : cases) {
            SCOPED_TRACE(c.szName);
            Window& window = openWindowAt(c.nPage);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
            if (c.nShape >= 0) {
                window.envelopePage()->shapeList()->setCurrentIndex(c.nShape);
                emit window.envelopePage()->shapeList()->activated(c.nShape);
            }
            QLineEdit* pField = c.field(window);
            ASSERT_TRUE(pField->isVisible());
            retype(pField, QString::fromLatin1(c.szTyped));
            ASSERT_EQ(pField->text(), QString::fromLatin1(c.szTyped));
            QPushButton* pApply = c.nPage == Window::kTargetPage ? window.targetPage()->applyButton()
                                                                 : window.envelopePage()->applyButton();
            ASSERT_TRUE(pApply->isEnabled());
            const WindowActivationCounter activations(window);
            bool bBoxActive = false;
            {
                // The user reads the message in a box that has taken the activation from the
                // window, then presses OK. A box closed the moment openbox has focused it now
                // and then leaves no window focused: the reader takes a moment.
                const ModalAnswerer answerer([&](QDialog& dialog) {
                    if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
                        boxes << pBox->text();
                    bBoxActive = QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, 5000);
                    if (bDesktop)
                        QTest::qWait(kReadingMilliseconds);
                });
                pApply->click();
            }
            ASSERT_EQ(boxes.size(), 1);
            ASSERT_TRUE(bBoxActive);

            if (!bDesktop)
                window.activateWindow();
            ASSERT_TRUE(QTest::qWaitFor([&] { return activations.count() >= 1; }, 5000));

            EXPECT_EQ(window.tabs()->currentIndex(), c.nPage);
            EXPECT_EQ(window.focusWidget(), pField);
            EXPECT_EQ(QApplication::focusWidget(), pField);
            EXPECT_FALSE(pField->text().isEmpty());
            EXPECT_EQ(pField->selectedText(), pField->text());
        }
    }
};

// The window becomes active again after the message of a refusal: offscreen the test activates
// it, as the desktop does once the message is closed.
TEST_F(GenerationWindowRefusalFocusTest, ARefusedApplyLeavesTheFocusInItsFieldWhenTheWindowIsActiveAgain)
{
    checkEveryRefusalKeepsItsField(false);
}

// The same with a window manager that activates the window by itself once the message goes
// (the test command runs it under Xvfb and openbox; skipped on other platforms).
TEST_F(GenerationWindowRefusalFocusTest, OnTheDesktopARefusedApplyLeavesTheFocusInItsField)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X display with a window manager";
    checkEveryRefusalKeepsItsField(true);
}

// The refused field keeps the focus only until the user moves on: then the window's activation
// focuses No. of Points again.
TEST_F(GenerationWindowRefusalFocusTest, AfterTheUserMovesOnFromARefusedFieldActivationFocusesThePointCount)
{
    struct MoveOnCase {
        const char* szName;
        std::function<void(CTargetSpectraForm&)> moveOn;
    } const cases[] = {
        {"focus moved to Min. Frequency",
         [](CTargetSpectraForm& page) { page.minFrequencyEdit()->setFocus(Qt::MouseFocusReason); }},
        {"focus moved away and back",
         [](CTargetSpectraForm& page) {
             page.minFrequencyEdit()->setFocus(Qt::MouseFocusReason);
             page.maxFrequencyEdit()->setFocus(Qt::MouseFocusReason);
         }},
        {"refused field typed in", [](CTargetSpectraForm& page) { QTest::keyClicks(page.maxFrequencyEdit(), "4"); }},
    };
    for (const MoveOnCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Window& window = openWindowAt(Window::kTargetPage);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
        CTargetSpectraForm& page = *window.targetPage();
        retype(page.maxFrequencyEdit(), QStringLiteral("150"));
        {
            const ModalAnswerer answerer = answerBoxes();
            page.applyButton()->click();
        }
        ASSERT_EQ(boxes.size(), 1);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 5000));
        ASSERT_EQ(window.focusWidget(), page.maxFrequencyEdit());

        c.moveOn(page);
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other, 5000));
        const WindowActivationCounter activations(window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return activations.count() >= 1; }, 5000));

        EXPECT_EQ(window.focusWidget(), page.pointCountEdit());
        EXPECT_EQ(page.pointCountEdit()->selectedText(), page.pointCountEdit()->text());
    }
}

TEST_F(GenerationWindowTest, ClosingCancelsTheWindow)
{
    Window& window = openWindow();

    window.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(window.isClosed());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.targetPage(), nullptr);
    EXPECT_EQ(library.callCount("clear"), 1);
}

class FrequencyScaleDialogTest : public GenerationWindowTest {
protected:
    void SetUp() override
    {
        GenerationWindowTest::SetUp();
        pSession = makeSession();
        dialog = std::make_unique<CFrequencyScaleDialog>(pSession.get(), nullptr);
        dialog->OnInitDialog();
        dialog->show();
        dialog->activateWindow();
    }

    std::unique_ptr<CGenerationSession> pSession;
    std::unique_ptr<CFrequencyScaleDialog> dialog;
};

TEST_F(FrequencyScaleDialogTest, DefaultScaleDisablesTheFieldsAndUserEnablesThem)
{
    EXPECT_TRUE(dialog->defaultButton()->isChecked());
    for (CFloatEdit* pEdit : {dialog->minFrequencyEdit(), dialog->maxFrequencyEdit(), dialog->spacingEdit()}) {
        EXPECT_FALSE(pEdit->isEnabled());
        EXPECT_GT(pEdit->text().toDouble(), 0.0);
    }

    dialog->userButton()->click();
    for (CFloatEdit* pEdit : {dialog->minFrequencyEdit(), dialog->maxFrequencyEdit(), dialog->spacingEdit()})
        EXPECT_TRUE(pEdit->isEnabled());

    dialog->defaultButton()->click();
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(FrequencyScaleDialogTest, RefusedMaximumKeepsTheDialogOpenWithTheFieldFocused)
{
    dialog->userButton()->click();
    dialog->maxFrequencyEdit()->setText(QStringLiteral("500"));
    {
        const ModalAnswerer answerer = answerBoxes();
        dialog->OnOK();
    }

    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes[0].isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->focusWidget(), dialog->maxFrequencyEdit());

    dialog->maxFrequencyEdit()->setText(QStringLiteral("40"));
    dialog->OnOK();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    int nMode = -1;
    double dValues[3] = {};
    ASSERT_TRUE(pSession->getScale(&nMode, dValues));
    EXPECT_EQ(nMode, 1);
    EXPECT_EQ(dValues[1], 40.0);
}

} // namespace
