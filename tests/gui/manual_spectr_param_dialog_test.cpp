/*
 * Checks CManualSpectrParamDialog through its accessors. Accepted untouched, it reports its start
 * name, a damping of 2.0 and data type 0 of three. With edited fields it reads them back on
 * accept, while damping text with no number keeps accept from taking effect.
 */
#include "dialogs/manual_spectr_param_dialog.h"

#include "core/string_resources.h"
#include "ui/float_edit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

TEST(ManualSpectrParamDialog, OkAtOnceGivesTheStartValues)
{
    CManualSpectrParamDialog dialog;
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), loadString(61403));
    EXPECT_FALSE(dialog.name().isEmpty());
    EXPECT_DOUBLE_EQ(dialog.damping(), 2.0);
    EXPECT_EQ(dialog.dataType(), 0);
    EXPECT_EQ(dialog.dataTypeList()->count(), 3);
}

TEST(ManualSpectrParamDialog, EditedValuesAndARefusedDamping)
{
    CManualSpectrParamDialog dialog;
    std::vector<QString> messages;
    dialog.setMessageSink([&](const QString& strText) { messages.push_back(strText); });
    dialog.nameField()->setText(QStringLiteral("Floor"));
    dialog.dataTypeList()->setCurrentIndex(2);
    // The comma is read as the decimal point, so this damping comes back as 7.5.
    dialog.dampingField()->setText(QStringLiteral("7,5"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.name(), QStringLiteral("Floor"));
    EXPECT_DOUBLE_EQ(dialog.damping(), 7.5);
    EXPECT_EQ(dialog.dataType(), 2);

    CManualSpectrParamDialog refused;
    refused.setMessageSink([&](const QString& strText) { messages.push_back(strText); });
    refused.dampingField()->setText(QStringLiteral("abc"));
    refused.accept();
    // A damping of "abc" makes accept refuse, so the result is never Accepted.
    EXPECT_NE(refused.result(), QDialog::Accepted);
}

} // namespace
