#pragma once
// A plot template: a named preset of curve styles taken from the curves a page shows, and
// optionally the page's titles and axis set-up, to be applied later to the curves of any page.
// Templates live on the heap and are shared: the process-wide list (CPlotTemplateList) and
// the document hold shared pointers. Their binary and XML forms are in io/plot_template_format.h.
#include "core/page_titles.h"
#include "core/plot_template_axes.h"
#include "core/plot_template_item.h"

#include <QString>

#include <vector>

class CRecord;

class CPlotTemplate {
public:
    // An empty template: no items, empty name, no page titles, no axes, enabled.
    CPlotTemplate() = default;
    // The styles of the page whose record chain starts at pFirst: one item per curve, in chain
    // order and within a record in curve order, for every visible curve of quantity nQuantity
    // (0 acceleration, 1 velocity, 2 displacement) in a record of kind nPlotKind (0 spectra,
    // 1 accelerograms). Each item takes the curve's pen, marker and comment, with the comment
    // enabled when bWithComments. pFirst may be null (no items).
    CPlotTemplate(const CRecord* pFirst, int nPlotKind, int nQuantity, bool bWithComments);
    CPlotTemplate(const CPlotTemplate&) = default;
    CPlotTemplate& operator=(const CPlotTemplate&) = default;
    virtual ~CPlotTemplate() = default;

    QString name() const { return strName; }
    void setName(const QString& strNewName) { strName = strNewName; }
    // Whether the template is in force for drawing.
    bool isEnabled() const { return bEnable; }
    void setEnabled(bool bEnabled) { bEnable = bEnabled; }

    int itemCount() const { return static_cast<int>(items.size()); }
    // Throws std::out_of_range("Invalide item index") for an index outside 0..itemCount()-1.
    CPlotTemplateItem& itemRef(int nIndex);
    const CPlotTemplateItem& itemRef(int nIndex) const;

    bool hasPageTitles() const { return bHasPageTitles; }
    CPageTitles pageTitles() const { return pageTitlesValue; }
    // Also sets the page-titles flag.
    void setPageTitles(const CPageTitles& newTitles);

    bool hasAxes() const { return bHasAxes; }
    CPlotTemplateAxes axes() const { return axesValue; }
    // Also sets the axes flag.
    void setAxes(const CPlotTemplateAxes& newAxes);

    friend bool operator==(const CPlotTemplate&, const CPlotTemplate&) = default;

    // Public for the readers, which fill a template field by field and may set a flag without
    // its part (a file's flag and values are kept as read).
    std::vector<CPlotTemplateItem> items;
    QString strName;
    // A template made by the user is in force until switched off; readers set the stored value.
    bool bEnable = true;
    bool bHasPageTitles = false;
    CPageTitles pageTitlesValue;
    bool bHasAxes = false;
    CPlotTemplateAxes axesValue;
};
