/*
 * Tests CPlotTemplateList, a list of shared CPlotTemplate pointers. addUnique names a template and
 * refuses a null pointer or an exactly equal name. append takes any template, even one whose name
 * is already in the list. replaceWith moves another list's contents in. Position lookups and
 * removals ignore indices outside the list.
 */
#include "core/plot_template_list.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList namesOf(const CPlotTemplateList& list)
{
    QStringList names;
    for (const auto& spTemplate : list.all())
        names.append(spTemplate->name());
    return names;
}

// Adds four templates named a to d; addUnique also sets each template's name.
CPlotTemplateList& fourTemplates(CPlotTemplateList& list)
{
    for (const char* szName : {"a", "b", "c", "d"})
        EXPECT_TRUE(list.addUnique(std::make_shared<CPlotTemplate>(), QString::fromLatin1(szName)));
    return list;
}

TEST(PlotTemplateList, AddUniqueRefusesAnExactDuplicateNameOnly)
{
    CPlotTemplateList list;
    auto spFirst = std::make_shared<CPlotTemplate>();
    EXPECT_TRUE(list.addUnique(spFirst, QStringLiteral("Этаж")));
    EXPECT_EQ(spFirst->name(), QStringLiteral("Этаж"));

    auto spDuplicate = std::make_shared<CPlotTemplate>();
    spDuplicate->items.resize(3);
    // Refused because of the name alone, even though its items differ from the listed template's.
    EXPECT_FALSE(list.addUnique(spDuplicate, QStringLiteral("Этаж")));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.templateAt(0), spFirst) << "the listed template stays";

    EXPECT_TRUE(list.addUnique(std::make_shared<CPlotTemplate>(), QStringLiteral("этаж")))
        << "names compare with regard to case";
    EXPECT_FALSE(list.addUnique(nullptr, QStringLiteral("x")));
    EXPECT_EQ(list.count(), 2);
}

TEST(PlotTemplateList, RemovingPositionsFromTheHighestDownKeepsTheRestInOrder)
{
    CPlotTemplateList list;
    fourTemplates(list);
    // Removing from the highest position down keeps lower positions valid: taking out c and then a
    // leaves b and d. Removing 0 first would have shifted d down to index 2.
    list.removeAt(2);
    list.removeAt(0);
    EXPECT_EQ(namesOf(list), (QStringList{"b", "d"}));
    // Indices outside the list change nothing.
    list.removeAt(-1);
    list.removeAt(2);
    EXPECT_EQ(list.count(), 2);
}

TEST(PlotTemplateList, TemplateAtOutsideTheListIsEmpty)
{
    CPlotTemplateList list;
    fourTemplates(list);
    EXPECT_EQ(list.templateAt(-1), nullptr);
    EXPECT_EQ(list.templateAt(4), nullptr);
    EXPECT_EQ(list.templateAt(3)->name(), QStringLiteral("d"));
}

TEST(PlotTemplateList, AppendKeepsDuplicateNamesAndReplaceWithTakesTheOtherContent)
{
    CPlotTemplateList read;
    for (int i = 0; i < 2; ++i) {
        auto spTemplate = std::make_shared<CPlotTemplate>();
        spTemplate->setName(QStringLiteral("same"));
        // append does not check names, so two templates called "same" can sit side by side.
        read.append(spTemplate);
    }
    EXPECT_EQ(read.count(), 2);

    CPlotTemplateList current;
    fourTemplates(current);
    // The other list's templates replace the current four, and the other list is left empty.
    current.replaceWith(read);
    EXPECT_EQ(namesOf(current), (QStringList{"same", "same"}));
    EXPECT_TRUE(read.isEmpty());
    current.clear();
    EXPECT_TRUE(current.isEmpty());
}

TEST(PlotTemplateList, InstanceIsOneListForTheProcess)
{
    EXPECT_EQ(&CPlotTemplateList::instance(), &CPlotTemplateList::instance());
}

} // namespace
