#include "dialogs/accel_step_dialog.h"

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

} // namespace
