/*
 * Tests the dialog that names a new plot template and chooses its parts, and the form that removes
 * templates from a list. Helpers build a list from names and read the names back, so each removal
 * can be checked against the expected order. The naming tests cover the proposed name in each
 * interface language, the Create button's dependence on a non-empty name, and case-insensitive
 * rejection of duplicate names. The removal tests cover selected, unselected, cancelled and
 * remove-all runs, plus index lists with repeats and out-of-range positions.
 */
#include "dialogs/paint_template_name_dlg.h"
#include "dialogs/plot_template_remove_form.h"

#include "core/plot_template.h"
#include "core/plot_template_list.h"
#include "core/string_resources.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Appends one new template per name, in the order given.
void fillList(CPlotTemplateList& list, std::initializer_list<const char*> names)
{
    for (const char* szName : names) {
        auto spTemplate = std::make_shared<CPlotTemplate>();
        spTemplate->setName(QString::fromUtf8(szName));
        list.append(spTemplate);
    }
}

QStringList namesOf(const CPlotTemplateList& list)
{
    QStringList names;
    for (const auto& spTemplate : list.all())
        names.append(spTemplate->name());
    return names;
}

// Resets the interface language to English at scope exit, so a failing expectation cannot leave
// Russian active for later tests.
class LanguageRestore {
public:
    ~LanguageRestore() { setInterfaceLanguage(kLanguageEnglish); }
};

TEST(PaintTemplateNameDlg, ProposesTheNextNumberInTheInterfaceLanguage)
{
    const LanguageRestore restore;
    CPlotTemplateList list;
    fillList(list, {"a", "b", "c"});
    setInterfaceLanguage(kLanguageEnglish);
    // Three existing templates give a proposal numbered count + 1 = 4.
    EXPECT_EQ(CPaintTemplateNameDlg(list.count(), list).templateName(), QStringLiteral("Template 4"));
    setInterfaceLanguage(kLanguageRussian);
    EXPECT_EQ(CPaintTemplateNameDlg(list.count(), list).templateName(), QStringLiteral("Шаблон 4"));
}

TEST(PaintTemplateNameDlg, CreateIsAvailableOnlyWithAName)
{
    CPlotTemplateList list;
    CPaintTemplateNameDlg dialog(0, list);
    // The dialog starts with a proposed name filled in, so Create is enabled at once.
    EXPECT_TRUE(dialog.createButton()->isEnabled());
    dialog.nameField()->clear();
    EXPECT_FALSE(dialog.createButton()->isEnabled());
    // Accepting with an empty name must not close the dialog as accepted.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted) << "Enter with an empty name does nothing";
    dialog.nameField()->setText(QStringLiteral("x"));
    EXPECT_TRUE(dialog.createButton()->isEnabled());
}

TEST(PaintTemplateNameDlg, RefusesANameTheListHoldsInAnyLetterCase)
{
    setInterfaceLanguage(kLanguageEnglish);
    CPlotTemplateList list;
    fillList(list, {"Spectra", "Мой"});
    struct Case {
        const char* szName;
        bool bAccepted;
    };
    // Names are compared without regard to letter case, Cyrillic included, while "Spectra 2"
    // differs from every existing name.
    const Case cases[] = {{"SPECTRA", false}, {"spectra", false}, {"МОЙ", false}, {"Spectra 2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        CPaintTemplateNameDlg dialog(list.count(), list);
        QStringList messages;
        // The sink collects messages in place of a message box, so the test can count and read
        // them.
        dialog.setMessageSink([&messages](const QString& strText) { messages.append(strText); });
        dialog.nameField()->setText(QString::fromUtf8(c.szName));
        // Clearing the selection lets the later check show that a rejected name is selected whole
        // again by the dialog.
        dialog.nameField()->deselect();

        dialog.accept();

        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.bAccepted);
        if (c.bAccepted) {
            EXPECT_TRUE(messages.isEmpty());
        } else {
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages.front().startsWith(QStringLiteral("A template with this name already exists")));
            EXPECT_EQ(dialog.nameField()->selectedText(), QString::fromUtf8(c.szName));
        }
    }
}

TEST(PaintTemplateNameDlg, ReportsTheChosenParts)
{
    CPlotTemplateList list;
    CPaintTemplateNameDlg dialog(0, list);
    // All three part boxes start unchecked.
    EXPECT_FALSE(dialog.addComments() || dialog.addPageDescriptions() || dialog.addAxes());
    dialog.pageDescriptionsBox()->setChecked(true);
    dialog.axesBox()->setChecked(true);
    EXPECT_FALSE(dialog.addComments());
    EXPECT_TRUE(dialog.addPageDescriptions());
    EXPECT_TRUE(dialog.addAxes());
}

TEST(PlotTemplateRemoveForm, RemovesTheSelectedTemplatesAndKeepsTheOrderOfTheRest)
{
    CPlotTemplateList list;
    fillList(list, {"t0", "t1", "t2", "t3", "t4"});
    CPlotTemplateRemoveForm form(list);
    ASSERT_EQ(form.templateList()->count(), 5);
    EXPECT_EQ(form.templateList()->item(3)->text(), QStringLiteral("t3"));
    // Items 1 and 3 are selected, so t1 and t3 go and the rest keep their relative order.
    form.templateList()->item(1)->setSelected(true);
    form.templateList()->item(3)->setSelected(true);

    form.accept();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(namesOf(list), (QStringList{"t0", "t2", "t4"}));
}

TEST(PlotTemplateRemoveForm, NothingSelectedOrCancelRemovesNothing)
{
    CPlotTemplateList list;
    fillList(list, {"a", "b"});
    {
        CPlotTemplateRemoveForm form(list);
        form.accept();
    }
    {
        CPlotTemplateRemoveForm form(list);
        form.templateList()->item(0)->setSelected(true);
        form.reject();
    }
    EXPECT_EQ(namesOf(list), (QStringList{"a", "b"}));
}

TEST(PlotTemplateRemoveForm, RemoveAllEmptiesTheListAndCloses)
{
    // Remove All closes the form as accepted even when the list is already empty.
    for (int nCount : {0, 3}) {
        SCOPED_TRACE(nCount);
        CPlotTemplateList list;
        if (nCount > 0)
            fillList(list, {"a", "b", "c"});
        CPlotTemplateRemoveForm form(list);
        form.removeAllButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_TRUE(list.isEmpty());
    }
}

TEST(PlotTemplateRemoveForm, RemovingPositionsSkipsRepeatsAndPositionsOutside)
{
    CPlotTemplateList list;
    fillList(list, {"a", "b", "c", "d"});
    // The repeated 2 is removed once, and 7 and -1 lie outside the four positions and are ignored,
    // leaving b and d.
    CPlotTemplateRemoveForm::removePositions(list, {0, 2, 2, 7, -1});
    EXPECT_EQ(namesOf(list), (QStringList{"b", "d"}));
}

} // namespace
