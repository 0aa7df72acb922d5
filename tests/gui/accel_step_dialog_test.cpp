#include "dialogs/accel_step_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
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

} // namespace
