/*
 * Keeps an ordered list of shared templates with index-checked access; instance() holds the
 * process-wide list as a function-local static.
 */
#include "core/plot_template_list.h"

#include <utility>

CPlotTemplateList& CPlotTemplateList::instance()
{
    static CPlotTemplateList list;
    return list;
}

std::shared_ptr<CPlotTemplate> CPlotTemplateList::templateAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= count())
        return {};
    return templates[static_cast<std::size_t>(nIndex)];
}

bool CPlotTemplateList::addUnique(std::shared_ptr<CPlotTemplate> spTemplate, const QString& strName)
{
    if (!spTemplate)
        return false;
    // The name is set before the duplicate check, so a rejected template that the caller still
    // shares carries the new name.
    spTemplate->setName(strName);
    for (const auto& spListed : templates) {
        if (spListed->name() == strName)
            return false;
    }
    templates.push_back(std::move(spTemplate));
    return true;
}

void CPlotTemplateList::append(std::shared_ptr<CPlotTemplate> spTemplate)
{
    if (spTemplate)
        templates.push_back(std::move(spTemplate));
}

void CPlotTemplateList::removeAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= count())
        return;
    templates.erase(templates.begin() + nIndex);
}

void CPlotTemplateList::clear()
{
    templates.clear();
}

void CPlotTemplateList::replaceWith(CPlotTemplateList& other)
{
    // Without this check, moving the list into itself and then clearing other would leave it
    // empty.
    if (&other == this)
        return;
    templates = std::move(other.templates);
    // A moved-from vector is valid but not guaranteed empty, so other is cleared explicitly.
    other.templates.clear();
}
