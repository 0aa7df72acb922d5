#pragma once
// The list of plot templates: one process-wide instance (instance()), which every project file
// stores and the template commands fill, and plain instances that readers fill before they
// replace the process-wide content. Order is insertion order; position n is template n + 1 in
// menus and in the remove dialog. User-interface thread only: no lock.
#include "core/plot_template.h"

#include <QString>

#include <memory>
#include <vector>

class CPlotTemplateList {
public:
    CPlotTemplateList() = default;
    CPlotTemplateList(const CPlotTemplateList&) = delete;
    CPlotTemplateList& operator=(const CPlotTemplateList&) = delete;
    virtual ~CPlotTemplateList() = default;

    // The process-wide list, created on first use.
    static CPlotTemplateList& instance();

    int count() const { return static_cast<int>(templates.size()); }
    bool isEmpty() const { return templates.empty(); }
    // Empty for an index outside 0..count()-1.
    std::shared_ptr<CPlotTemplate> templateAt(int nIndex) const;

    // Names the template strName and appends it, unless a template of exactly that name
    // (case-sensitive) is already listed: then the list is unchanged, the template is dropped
    // and the result is false. A null template changes nothing (false).
    bool addUnique(std::shared_ptr<CPlotTemplate> spTemplate, const QString& strName);
    // Appends without looking at names (readers keep every template of a file). A null
    // template is not appended.
    void append(std::shared_ptr<CPlotTemplate> spTemplate);
    // Removes the template at nIndex, keeping the order of the rest; any other index changes
    // nothing.
    void removeAt(int nIndex);
    void clear();
    // Takes the content of other (which is left empty); what this list held is dropped.
    void replaceWith(CPlotTemplateList& other);

    const std::vector<std::shared_ptr<CPlotTemplate>>& all() const { return templates; }

private:
    std::vector<std::shared_ptr<CPlotTemplate>> templates;
};
