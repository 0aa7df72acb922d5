/*
 * Builds the list of synthesis results that can be saved, the check-box tree over that list and
 * the rule that enables Save. The tree owns its copy of the items, and each node refers to its
 * item and to other nodes by index into the tree's vectors. Toggling a node writes the new state
 * both to the nodes and to the items' bTicked flags, which are what anyTicked and the Save rule
 * read.
 */
#include "commands/synthesis_save.h"

#include "core/string_resources.h"
#include "generation/accelerogram_prototype.h"
#include "generation/synthesis_targets.h"
#include "generation/synthesis_window_strings.h"

#include <algorithm>
#include <cstddef>
#include <utility>

QString synthesisResultName(const QString& strCurveName)
{
    return QStringLiteral("Vrm_from_") + strCurveName;
}

std::vector<SynthesisSaveItem> synthesisSaveItems(const CAccelerogramPrototype& prototype,
                                                  const std::vector<SynthesisTargetSource>& vecSources,
                                                  int nResultCount)
{
    std::vector<SynthesisSaveItem> vecItems;
    vecItems.push_back({synthesisResultName(prototype.strName), true, SynthesisSaveItem::kAccelerogram, 0,
                        prototype.source, prototype.strName});
    // Spectra are paired with sources by index and cut to the shorter list: three results and five
    // sources give three spectrum items, and a negative count gives none.
    const int nSpectra = std::min(nResultCount, static_cast<int>(vecSources.size()));
    for (int i = 0; i < nSpectra; ++i) {
        const SynthesisTargetSource& source = vecSources[static_cast<std::size_t>(i)];
        vecItems.push_back({synthesisResultName(source.strCurveName), true, SynthesisSaveItem::kSpectrum, i,
                            source.curve, source.strCurveName});
    }
    return vecItems;
}

CSynthesisSaveTree::CSynthesisSaveTree(std::vector<SynthesisSaveItem> items) : vecItems(std::move(items))
{
    for (const int nKind : {int(SynthesisSaveItem::kAccelerogram), int(SynthesisSaveItem::kSpectrum)}) {
        std::vector<int> vecOfKind;
        for (std::size_t i = 0; i < vecItems.size(); ++i)
            if (vecItems[i].nKind == nKind)
                vecOfKind.push_back(static_cast<int>(i));
        if (vecOfKind.empty())
            continue;
        // A kind with a single item gets a top-level node with no parent, so toggling it never
        // updates a group.
        if (vecOfKind.size() == 1) {
            const SynthesisSaveItem& item = vecItems[static_cast<std::size_t>(vecOfKind.front())];
            vecNodes.push_back(Node{item.strName, vecOfKind.front(), nKind, -1, {}, item.bTicked});
            continue;
        }
        // The group is pushed before its children so its index is known: items acc, sp0, sp1 give
        // nodes 0 acc, 1 the spectra group, 2 sp0 and 3 sp1, both children with parent 1.
        const int nGroup = static_cast<int>(vecNodes.size());
        vecNodes.push_back(Node{loadString(nKind == SynthesisSaveItem::kAccelerogram ? kStrAccelerogramsGroup
                                                                                     : kStrResponseSpectraGroup),
                                -1, nKind, -1, {}, true});
        for (const int nItem : vecOfKind) {
            vecNodes[static_cast<std::size_t>(nGroup)].vecChildren.push_back(static_cast<int>(vecNodes.size()));
            const SynthesisSaveItem& item = vecItems[static_cast<std::size_t>(nItem)];
            vecNodes.push_back(Node{item.strName, nItem, nKind, nGroup, {}, item.bTicked});
        }
    }
}

void CSynthesisSaveTree::setChecked(int nNode, bool bChecked)
{
    Node& node = vecNodes[static_cast<std::size_t>(nNode)];
    node.bChecked = bChecked;
    // Group nodes have no item, so only their children carry the state down to the items.
    if (node.nItem >= 0)
        vecItems[static_cast<std::size_t>(node.nItem)].bTicked = bChecked;
    for (const int nChild : node.vecChildren)
        setChecked(nChild, bChecked);
}

void CSynthesisSaveTree::toggle(int nNode)
{
    // Out-of-range indices are ignored here, because setChecked itself does no bounds check.
    if (nNode < 0 || nNode >= static_cast<int>(vecNodes.size()))
        return;
    const Node& node = vecNodes[static_cast<std::size_t>(nNode)];
    setChecked(nNode, !node.bChecked);
    // Groups and single top-level nodes have nothing above them to update; for a child, the group
    // is ticked only when every item of that kind is ticked, judged from the items rather than the
    // sibling nodes.
    if (!node.vecChildren.empty() || node.nParent < 0)
        return;
    const int nKind = node.nKind;
    const bool bAll = std::all_of(vecItems.begin(), vecItems.end(), [nKind](const SynthesisSaveItem& item) {
        return item.nKind != nKind || item.bTicked;
    });
    vecNodes[static_cast<std::size_t>(node.nParent)].bChecked = bAll;
}

bool CSynthesisSaveTree::anyTicked() const
{
    return std::any_of(vecItems.begin(), vecItems.end(), [](const SynthesisSaveItem& item) { return item.bTicked; });
}

bool synthesisSaveEnabled(const CSynthesisSaveTree& tree, bool bNewTab, const QString& strTabName)
{
    // A new tab needs a non-empty name: with bNewTab set and an empty name, Save stays disabled
    // even when items are ticked.
    return tree.anyTicked() && (!bNewTab || !strTabName.isEmpty());
}
