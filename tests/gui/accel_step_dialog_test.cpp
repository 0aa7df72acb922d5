#include "dialogs/accel_step_dialog.h"

#include "io/accelerogram_record.h"
#include "modal_answerer.h"
#include "support/number_compare.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

namespace {

// The user's locale set to Russian (a decimal comma) for the scope, where the system has it.
class RussianLocaleScope {
public:
    RussianLocaleScope() : strOldLocale(std::setlocale(LC_ALL, nullptr))
    {
        bSwitched = std::setlocale(LC_ALL, "ru_RU.UTF-8") != nullptr;
        if (bSwitched)
            QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    ~RussianLocaleScope()
    {
        std::setlocale(LC_ALL, strOldLocale.c_str());
        QLocale::setDefault(oldDefault);
    }
    RussianLocaleScope(const RussianLocaleScope&) = delete;
    RussianLocaleScope& operator=(const RussianLocaleScope&) = delete;

    bool switched() const { return bSwitched; }

private:
    const std::string strOldLocale;
    const QLocale oldDefault;
    bool bSwitched = false;
};

QPushButton* okButtonOf(CAccelStepDialog& dialog)
{
    for (QPushButton* pButton : dialog.findChildren<QPushButton*>())
        if (pButton->text() == QStringLiteral("OK"))
            return pButton;
    return nullptr;
}

TEST(AccelStepDialog, OnlyOkWithAStepEndsTheDialog)
{
    CAccelStepDialog dialog;
    dialog.nPointCount = 4620;
    dialog.strInfo = QStringLiteral("4620 points were read from the file.");
    QStringList buttonTexts;
    for (const QPushButton* pButton : dialog.findChildren<QPushButton*>())
        buttonTexts << pButton->text();
    EXPECT_EQ(buttonTexts, (QStringList{QStringLiteral("OK"), QStringLiteral("Help...")}));

    bool bStillOpenAfterEscape = false;
    bool bStillOpenAfterClose = false;
    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &escape);
        bStillOpenAfterEscape = dialog.isVisible();
        dialog.close();
        bStillOpenAfterClose = dialog.isVisible();
        auto* pStep = dialog.findChildren<QLineEdit*>().value(0);
        ASSERT_NE(pStep, nullptr);
        pStep->setText(QStringLiteral("0.01"));
        for (QPushButton* pButton : dialog.findChildren<QPushButton*>())
            if (pButton->text() == QStringLiteral("OK"))
                pButton->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(bStillOpenAfterEscape);
    EXPECT_TRUE(bStillOpenAfterClose);
    EXPECT_DOUBLE_EQ(dialog.dStep, 0.01);
}

// The step places the file's values at i × step: OK takes no step whose times leave the float
// range, says so and leaves the dialog open; a step that keeps them in range ends it.
TEST(AccelStepDialog, OkRefusesAStepWhoseTimesLeaveTheFloatRange)
{
    QStringList shown;
    const ModalAnswerer answerer([&shown](QDialog& box) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&box))
            shown << pBox->text();
    });
    CAccelStepDialog dialog;
    dialog.nPointCount = 5;
    auto* pStep = dialog.findChildren<QLineEdit*>().value(0);
    ASSERT_NE(pStep, nullptr);
    QPushButton* pOk = nullptr;
    for (QPushButton* pButton : dialog.findChildren<QPushButton*>())
        if (pButton->text() == QStringLiteral("OK"))
            pOk = pButton;
    ASSERT_NE(pOk, nullptr);

    for (const char* szStep : {"1e38", "1e39"}) {
        SCOPED_TRACE(szStep);
        shown.clear();
        pStep->setText(QString::fromLatin1(szStep));
        pOk->click();
        const QString strShownStep = QString::fromLatin1(szStep).replace(QStringLiteral("e"), QStringLiteral("e+"));
        EXPECT_EQ(shown, QStringList{QStringLiteral("With the time step %1 the times of 5 samples go beyond 3.4E+38 s. "
                                                    "Please enter a smaller step.")
                                         .arg(strShownStep)});
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }

    shown.clear();
    pStep->setText(QStringLiteral("8e37"));
    pOk->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.dStep, 8e37);
}

// Times i × step that single precision cannot tell apart would give two values one time: OK
// takes no such step and asks for another. For more values than any step keeps apart it does not
// ask, since the dialog cannot be cancelled: the reader refuses the file instead.
TEST(AccelStepDialog, OkRefusesAStepWhoseTimesRepeatButNeverHoldsTheUser)
{
    QStringList shown;
    const ModalAnswerer answerer([&shown](QDialog& box) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&box))
            shown << pBox->text();
    });
    struct RepeatStepCase {
        const char* szName;
        int nPointCount;
        const char* szStep;
        const char* szMessage; // empty: accepted
    };
    const RepeatStepCase cases[] = {
        {"five values of 1e-45 s", 5, "1e-45",
         "With the time step 1e-45 the times of 5 samples do not increase: single precision gives two of them the "
         "same value. Please enter another step."},
        {"boundary: two values of 1e-45 s", 2, "1e-45", ""},
        {"more values than any step keeps apart", static_cast<int>(kMaxIncreasingEvenTimes) + 1, "0.001", ""},
    };
    for (const RepeatStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        shown.clear();
        CAccelStepDialog dialog;
        dialog.nPointCount = c.nPointCount;
        auto* pStep = dialog.findChildren<QLineEdit*>().value(0);
        ASSERT_NE(pStep, nullptr);
        QPushButton* pOk = nullptr;
        for (QPushButton* pButton : dialog.findChildren<QPushButton*>())
            if (pButton->text() == QStringLiteral("OK"))
                pOk = pButton;
        ASSERT_NE(pOk, nullptr);

        pStep->setText(QString::fromLatin1(c.szStep));
        pOk->click();

        if (*c.szMessage != '\0') {
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(c.szMessage)});
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(dialog.dStep, QString::fromLatin1(c.szStep).toDouble());
        }
    }
}

// A number is typed one key at a time: the texts on its way ("1e", "1e-", "0,") are no error,
// and a comma is a decimal point as in every numeric field, whatever the user's locale.
TEST(AccelStepDialog, TypingANumberKeyByKeyShowsNoMessageAndTakesACommaAsAPoint)
{
    struct TypedStepCase {
        const char* szName;
        bool bRussianLocale;
        bool bTypedStep; // else the duration
        const char* szKeys;
        const char* szOther; // what the other field shows
        double dStep;
    };
    // The cases under a Russian locale come last: without one the test skips them.
    const TypedStepCase cases[] = {
        {"step with an exponent", false, true, "1e-3", "4.62", 0.001},
        {"duration with an exponent and a sign", false, false, "4.62e+1", "0.01", 0.01},
        {"step with a decimal comma", true, true, "0,005", "23.1", 0.005},
        {"duration with a decimal comma", true, false, "46,2", "0.01", 0.01},
    };
    for (const TypedStepCase& c : cases) {
        SCOPED_TRACE(c.szName);
        std::optional<RussianLocaleScope> locale;
        if (c.bRussianLocale) {
            locale.emplace();
            if (!locale->switched())
                GTEST_SKIP() << "no Russian locale is installed";
        }
        QStringList shown;
        const ModalAnswerer answerer([&shown](QDialog& box) {
            if (auto* pBox = qobject_cast<QMessageBox*>(&box))
                shown << pBox->text();
        });
        CAccelStepDialog dialog;
        dialog.nPointCount = 4620;
        dialog.show();
        const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 2);
        QLineEdit* pTyped = c.bTypedStep ? fields[0] : fields[1];
        QLineEdit* pOther = c.bTypedStep ? fields[1] : fields[0];
        pTyped->setFocus();

        QTest::keyClicks(pTyped, QString::fromLatin1(c.szKeys));

        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        EXPECT_EQ(pTyped->text(), QString::fromLatin1(c.szKeys));
        EXPECT_EQ(pOther->text(), QString::fromLatin1(c.szOther));
        QPushButton* pOk = okButtonOf(dialog);
        ASSERT_NE(pOk, nullptr);
        pOk->click();
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(testsupport::isNear(dialog.dStep, c.dStep, 1e-6)) << dialog.dStep;
    }
}

// Every text on the way to a number empties the other field; a text no number begins with is
// reported at once, and the other field keeps what it showed.
TEST(AccelStepDialog, TextsOnTheirWayToANumberEmptyTheOtherFieldAndOthersAreReported)
{
    QStringList shown;
    const ModalAnswerer answerer([&shown](QDialog& box) {
        if (auto* pBox = qobject_cast<QMessageBox*>(&box))
            shown << pBox->text();
    });
    CAccelStepDialog dialog;
    dialog.nPointCount = 10;
    dialog.show();
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 2);
    QLineEdit* pStep = fields[0];
    QLineEdit* pDuration = fields[1];
    pStep->setFocus();

    QStringList durations;
    for (const char chKey : std::string("2,5e-")) {
        QTest::keyClick(pStep, chKey);
        durations << pDuration->text();
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    EXPECT_EQ(durations, (QStringList{"20", "20", "25", "", ""}));

    QTest::keyClick(pStep, 'x');
    EXPECT_EQ(shown, QStringList{QStringLiteral("The value of the step is invalid!")});
    EXPECT_EQ(pDuration->text(), QString());
}

} // namespace
