#include "dialogs/accel_step_dialog.h"

#include "io/accelerogram_record.h"
#include "modal_answerer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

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

} // namespace
