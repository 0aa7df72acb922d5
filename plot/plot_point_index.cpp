#include "plot/plot_point_index.h"

#include <algorithm>
#include <cmath>
#include <utility>

void CPlotPointIndex::add(const CRecord* pRecord, const PlotPointEntry& entry)
{
    // Entries come in runs of one record: the list of the last one is kept (map nodes never
    // move).
    if (pLastList == nullptr || pRecord != pLastRecord) {
        pLastRecord = pRecord;
        pLastList = &listFor(pRecord);
    }
    pLastList->push_back(entry);
}

std::vector<PlotPointEntry>& CPlotPointIndex::listFor(const CRecord* pRecord)
{
    const auto it = entries.find(pRecord);
    if (it != entries.end())
        return it->second;
    std::vector<PlotPointEntry> list;
    if (!spareLists.empty()) {
        list = std::move(spareLists.back());
        spareLists.pop_back();
    }
    return entries.emplace(pRecord, std::move(list)).first->second;
}

void CPlotPointIndex::reserve(const CRecord* pRecord, std::size_t nMore)
{
    std::vector<PlotPointEntry>& list = listFor(pRecord);
    list.reserve(list.size() + nMore);
}

void CPlotPointIndex::addLazy(Generator generator)
{
    if (generator)
        pending.push_back(std::move(generator));
}

void CPlotPointIndex::runPending()
{
    if (pending.empty())
        return;
    // A generator appends through add(); take the queue first so that it runs exactly once.
    std::vector<Generator> queue;
    queue.swap(pending);
    for (Generator& generator : queue)
        generator(*this);
}

PlotPointHit CPlotPointIndex::findNearest(QPoint pt)
{
    runPending();
    PlotPointHit hit;
    float fBest = kSearchRadius;
    for (const auto& [pRecord, list] : entries) {
        for (const PlotPointEntry& entry : list) {
            const auto fDx = static_cast<float>(pt.x() - entry.nX);
            const auto fDy = static_cast<float>(pt.y() - entry.nY);
            const float fSum = fDx * fDx + fDy * fDy;
            // Cheap rejection before the root: beyond the radius squared nothing can win.
            if (fSum >= kSearchRadius * kSearchRadius && fSum >= fBest * fBest)
                continue;
            const auto fDistance = static_cast<float>(std::sqrt(static_cast<double>(fSum)));
            if (fDistance < fBest) {
                fBest = fDistance;
                hit.pRecord = pRecord;
                hit.point = entry;
            }
        }
    }
    return hit;
}

const std::vector<PlotPointEntry>& CPlotPointIndex::entriesOf(const CRecord* pRecord)
{
    static const std::vector<PlotPointEntry> empty;
    runPending();
    const auto it = entries.find(pRecord);
    return it == entries.end() ? empty : it->second;
}

std::size_t CPlotPointIndex::size()
{
    runPending();
    std::size_t nTotal = 0;
    for (const auto& item : entries)
        nTotal += item.second.size();
    return nTotal;
}

void CPlotPointIndex::clear()
{
    pLastRecord = nullptr;
    pLastList = nullptr;
    // Only as many spare lists as the last picture had records.
    spareLists.resize(std::min(spareLists.size(), entries.size()));
    for (auto& item : entries) {
        item.second.clear();
        spareLists.push_back(std::move(item.second));
    }
    entries.clear();
    pending.clear();
}
