/*
 * Checks acceptCancelButtons in two cases: with no handler the accepting button calls the dialog's
 * accept, and with a handler the button runs the handler instead. In both cases the cancelling
 * button rejects the dialog. The button texts and the default button are checked as well.
 */
#include "ui/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(DialogButtons, TheAcceptingButtonRunsTheHandlerInsteadOfAcceptAndCancelRejects)
{
    struct Case {
        const char* szName;
        bool bHandler;
        int nResultAfterAccept;
    };
    const Case cases[] = {
        {"the dialog's accept", false, QDialog::Accepted},
        {"a handler that does not accept", true, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        QDialog dialog;
        // Starting from Rejected, a result of Accepted can only come from accept having run.
        dialog.setResult(QDialog::Rejected);
        int nHandled = 0;
        // An empty std::function stands for "no handler", which leaves the dialog's own accept in
        // place.
        const std::function<void()> fnHandler = c.bHandler ? std::function<void()>([&nHandled] { ++nHandled; })
                                                           : std::function<void()>();
        QDialogButtonBox* pButtons = acceptCancelButtons(&dialog, QStringLiteral("Go"), QStringLiteral("Stop"), fnHandler);
        QPushButton* pAccept = acceptButton(pButtons);
        QPushButton* pCancel = cancelButton(pButtons);
        ASSERT_NE(pAccept, nullptr);
        ASSERT_NE(pCancel, nullptr);
        EXPECT_EQ(pAccept->text(), QStringLiteral("Go"));
        EXPECT_TRUE(pAccept->isDefault());
        EXPECT_EQ(pCancel->text(), QStringLiteral("Stop"));

        pAccept->click();
        // The handler does not call accept, so the result stays Rejected. This shows that the
        // handler replaced accept rather than running before it.
        EXPECT_EQ(dialog.result(), c.nResultAfterAccept);
        EXPECT_EQ(nHandled, c.bHandler ? 1 : 0);

        // Set to Accepted so that Rejected after the cancel click comes from the click itself.
        dialog.setResult(QDialog::Accepted);
        pCancel->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

} // namespace
