#pragma once
// Saving the results of a synthesis from a set of spectra: the list of what can be saved (the
// synthesised accelerogram and the response spectrum of every target, each paired with the
// curve it was made from when the targets were collected, never by position), the check-box
// tree in which the user ticks what to keep, and the rule of its Save button.
#include "core/curve_ref.h"

#include <QString>

#include <vector>

class CAccelerogramPrototype;
struct SynthesisTargetSource;

// The prefix of every record made from synthesis results.
constexpr const char* kSynthesisResultPrefix = "Vrm";

struct SynthesisSaveItem {
    enum Kind { kAccelerogram = 1, kSpectrum = 2 };

    QString strName;        // shown in the tree
    bool bTicked = true;    // made into a record on Save
    int nKind = kAccelerogram;
    int nResult = 0;        // kSpectrum: index of the result spectrum (= of its target)
    CurveRef source;        // the curve it is named after
    QString strSourceName;  // that curve's name when the targets were collected
};

// "Vrm_from_%s" with the curve's name.
QString synthesisResultName(const QString& strCurveName);

// The accelerogram of the prototype, then one spectrum for each target source in order (as many
// as there are results, at most one per source).
std::vector<SynthesisSaveItem> synthesisSaveItems(const CAccelerogramPrototype& prototype,
                                                  const std::vector<SynthesisTargetSource>& vecSources,
                                                  int nResultCount);

// The tree of check boxes over the items: per kind, accelerograms first, nothing for no item,
// one top-level node bound to a single item, or a group node "Accelerograms" / "Response
// spectra" (expanded) with one child per item. Every box starts ticked, as every item does.
class CSynthesisSaveTree {
public:
    struct Node {
        QString strText;
        int nItem = -1;    // the bound item, -1 for a group
        int nKind = SynthesisSaveItem::kAccelerogram;
        int nParent = -1;
        std::vector<int> vecChildren;
        bool bChecked = true;
    };

    explicit CSynthesisSaveTree(std::vector<SynthesisSaveItem> vecItems);

    const std::vector<Node>& nodes() const { return vecNodes; }
    const std::vector<SynthesisSaveItem>& items() const { return vecItems; }
    // A click on the node's box: the node, its item and its children (with theirs) take the
    // opposite of its state; a child's group then shows whether every item of its kind is ticked.
    void toggle(int nNode);
    bool anyTicked() const;

private:
    void setChecked(int nNode, bool bChecked);

    std::vector<SynthesisSaveItem> vecItems;
    std::vector<Node> vecNodes;
};

// What the user chose in the save dialog.
struct SynthesisSaveChoices {
    bool bNewTab = false;
    QString strTabName;
    std::vector<SynthesisSaveItem> items;
};

// Save is enabled while some item is ticked and a new tab, when asked for, has a name.
bool synthesisSaveEnabled(const CSynthesisSaveTree& tree, bool bNewTab, const QString& strTabName);
