/*
 * Tests a file dialog whose optional check box is tied to one file type, and a save dialog whose
 * default suffix follows the chosen type. The last constructor argument names that type: with 2
 * the box is enabled only for the second filter, whose filterIndex is 2 (one-based), and with -1
 * it is enabled for every filter. Each test picks a filter with selectNameFilter and then emits
 * filterSelected by hand, because the dialog reacts to that signal and choosing a filter in code
 * does not send it. checkState is read after done(), so it reports the box as it was when the
 * dialog closed.
 */
#include "dialogs/file_dialog_ex.h"

#include "core/string_resources.h"

#include <QCheckBox>

#include <gtest/gtest.h>

namespace {

// Description and pattern alternate between bars, and a double bar ends the list; this gives three
// file types.
const QString kFilter = QStringLiteral("Spectra files (*.dat;*rs)|*.dat; *.rs|RS files (*.rs)|*.rs|All files (*.*)|*.*||");

TEST(FileDialogEx, BoxTiedToAFileTypeIsClearedAndCountsNothingForAnotherType)
{
    setInterfaceLanguage(kLanguageEnglish);
    CFileDialogEx dialog(true, QString(), true, kFilter, nullptr, 61401, 2);
    ASSERT_NE(dialog.checkBox(), nullptr);
    EXPECT_EQ(dialog.checkBox()->text(), QStringLiteral("Add As Link"));
    EXPECT_FALSE(dialog.checkBox()->isEnabled());

    dialog.selectNameFilter(dialog.nameFilters().at(1));
    emit dialog.filterSelected(dialog.nameFilters().at(1));
    ASSERT_TRUE(dialog.checkBox()->isEnabled());
    dialog.checkBox()->setChecked(true);
    // Moving back to the first type should disable the box and also clear the tick set just above.
    dialog.selectNameFilter(dialog.nameFilters().at(0));
    emit dialog.filterSelected(dialog.nameFilters().at(0));
    EXPECT_FALSE(dialog.checkBox()->isEnabled());
    EXPECT_FALSE(dialog.checkBox()->isChecked());
    dialog.done(QDialog::Accepted);
    // The box was ticked while it was enabled, yet closing the dialog reports 0, because the type
    // change cleared it.
    EXPECT_EQ(dialog.checkState(), 0);
}

TEST(FileDialogEx, BoxForEveryTypeStaysEnabledAndKeepsItsStateAfterClosing)
{
    setInterfaceLanguage(kLanguageEnglish);
    CFileDialogEx dialog(true, QString(), true, kFilter, nullptr, 61401, -1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        dialog.selectNameFilter(dialog.nameFilters().at(i));
        emit dialog.filterSelected(dialog.nameFilters().at(i));
        EXPECT_TRUE(dialog.checkBox()->isEnabled());
        EXPECT_EQ(dialog.filterIndex(), i + 1);
    }
    dialog.checkBox()->setChecked(true);
    dialog.done(QDialog::Rejected);
    // A rejected dialog still reports the box's last state, so 1 here.
    EXPECT_EQ(dialog.checkState(), 1);
}

TEST(FileDialogEx, SaveDialogAppendsTheSuffixOfTheChosenType)
{
    CFileDialogEx dialog(false, QString(), false,
                         QStringLiteral("Tremor-QS project files (*.trp)|*.trp|Tremor-QS XML project files (*.trpx)|*.trpx||"),
                         nullptr, 0, -1);
    // Without the check-box flag and with 0, a save dialog makes no box.
    EXPECT_EQ(dialog.checkBox(), nullptr);
    dialog.setDefaultSuffixes({QStringLiteral("trp"), QStringLiteral("trpx")});
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("trp"));
    dialog.selectNameFilter(dialog.nameFilters().at(1));
    emit dialog.filterSelected(dialog.nameFilters().at(1));
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("trpx"));
    // The shown filter lists the pattern in both cases.
    EXPECT_EQ(dialog.nameFilters().at(1), QStringLiteral("Tremor-QS XML project files (*.trpx *.TRPX)"));
}

} // namespace
