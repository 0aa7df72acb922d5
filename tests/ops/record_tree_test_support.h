#pragma once
// Pages of records for the tests of the record commands: records named by a letter with curves
// named after it ("B1", "B2"), the chain written back as text ("A1 B[B1 B2]" for a record of
// one curve and a folder of two), and the tree's icons kept in a map.
#include "core/record.h"
#include "core/tremor_doc.h"
#include "core/tree_item_ref.h"

#include "support/test_records.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace recordtest {

// A page built from a layout of curve counts and kinds; records[i] is the i-th record made.
class Page {
public:
    Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // Appends record 'A' + n with nCurves curves of two points, every curve hidden, active,
    // damping 5.
    CRecord* add(int nCurves, int nKind = CRecord::kSpectra)
    {
        std::vector<testsupport::CurvePoints> curves;
        for (int c = 0; c < nCurves; ++c)
            curves.push_back({{1.0f, 2.0f}, {static_cast<float>(c), static_cast<float>(c + 1)}});
        CRecord* pRecord = testsupport::makeRecord(nKind, curves);
        const QChar letter(u'A' + static_cast<char16_t>(records.size()));
        pRecord->strShortName = QString(letter);
        for (int c = 0; c < nCurves; ++c) {
            const auto i = static_cast<std::size_t>(c);
            pRecord->curveNames[i] = QString(letter) + QString::number(c + 1);
            pRecord->pDamping[i] = 5.0f;
            pRecord->pVisible[i] = 0;
        }
        testsupport::appendRecord(doc, pRecord);
        records.push_back(pRecord);
        return pRecord;
    }
    // Records of one curve each for a layout such as {1, 3, 2}.
    void build(std::initializer_list<int> curveCounts)
    {
        for (const int n : curveCounts)
            add(n);
    }

    // The items of the records made, by their letter: item("B") the folder or single item,
    // item("B2") the second curve.
    TreeItemRef item(const std::string& strName) const
    {
        const CRecord* pRecord = records.at(static_cast<std::size_t>(strName.at(0) - 'A'));
        if (strName.size() == 1)
            return topLevelItemOf(*pRecord);
        return TreeItemRef::curve(pRecord->nId, std::stoi(strName.substr(1)) - 1);
    }
    TreeItemList items(std::initializer_list<const char*> names) const
    {
        TreeItemList list;
        for (const char* szName : names)
            list.push_back(item(szName));
        return list;
    }

    // The chain as text: "A1" for a record of one curve (its curve's name), "B[B1 B2]" for a
    // folder, records separated by blanks.
    std::string layout() const
    {
        QStringList parts;
        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext) {
            if (p->nCurveCount == 1) {
                parts << p->curveNames[0];
                continue;
            }
            QStringList curves;
            for (int c = 0; c < p->nCurveCount; ++c)
                curves << p->curveNames[static_cast<std::size_t>(c)];
            parts << p->strShortName + u'[' + curves.join(u' ') + u']';
        }
        return parts.join(u' ').toStdString();
    }

    // The visible flags of every curve in chain order, as "0110".
    std::string visibility() const
    {
        std::string strFlags;
        for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c)
                strFlags += p->pVisible[static_cast<std::size_t>(c)] != 0 ? '1' : '0';
        return strFlags;
    }
    void setVisibility(const std::string& strFlags)
    {
        std::size_t k = 0;
        for (CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
            for (int c = 0; c < p->nCurveCount; ++c)
                p->pVisible[static_cast<std::size_t>(c)] = strFlags.at(k++) == '1' ? 1 : 0;
    }

    CTremorDoc doc;
    std::vector<CRecord*> records;
};

// The tree's icons; an item never given one has icon -1, as an item the tree does not show.
class MapIcons : public TreeIcons {
public:
    int icon(const TreeItemRef& item) const override
    {
        const auto it = icons.find(key(item));
        return it == icons.end() ? -1 : it->second;
    }
    void setIcon(const TreeItemRef& item, int nIcon) override { icons[key(item)] = nIcon; }

private:
    static std::pair<std::uint64_t, int> key(const TreeItemRef& item) { return {item.nRecordId, item.nCurve}; }
    std::map<std::pair<std::uint64_t, int>, int> icons;
};

} // namespace recordtest
