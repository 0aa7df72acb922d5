#pragma once
// Where the points of the last plot picture landed on the screen, so that the view can find
// the point under the mouse for its tooltip.
//
// Painting a long record must not pay for the index: a painter may hand in, per curve, a
// generator that produces that curve's entries by the very mapping the painter used. The
// generators run on the first query after the paint (lazy, but exact). Generators read the
// records when they run, so the owner must clear() the index whenever the record chain or a
// record's points change (the next paint refills it). Used on the user-interface thread only.
#include <QPoint>

#include <functional>
#include <map>
#include <vector>

class CRecord;

// One painted point: curve within its record, point within the curve, client pixel.
struct PlotPointEntry {
    int nCurve = -1;
    int nPoint = -1;
    int nX = 0;
    int nY = 0;

    friend bool operator==(const PlotPointEntry&, const PlotPointEntry&) = default;
};

// Result of a search; the empty hit is {null, {-1, -1, 0, 0}}.
struct PlotPointHit {
    const CRecord* pRecord = nullptr;
    PlotPointEntry point;

    bool isEmpty() const { return pRecord == nullptr; }
};

class CPlotPointIndex {
public:
    // Appends the entries of one curve to the index it is given, in paint order.
    using Generator = std::function<void(CPlotPointIndex&)>;

    // A point is found only when strictly nearer than this, in pixels.
    static constexpr float kSearchRadius = 3.0f;

    CPlotPointIndex() = default;
    virtual ~CPlotPointIndex() = default;
    CPlotPointIndex(const CPlotPointIndex&) = delete;
    CPlotPointIndex& operator=(const CPlotPointIndex&) = delete;

    // Appends the entry to the record's list (creating the list for a new record).
    void add(const CRecord* pRecord, const PlotPointEntry& entry);
    // Room for nMore further entries of the record (a generator that knows its count).
    void reserve(const CRecord* pRecord, std::size_t nMore);
    // The record's list, created empty when missing, for a generator that appends many
    // entries itself (in paint order).
    std::vector<PlotPointEntry>& listFor(const CRecord* pRecord);
    // Queues a generator; generators run in the order queued, before the next query.
    void addLazy(Generator generator);

    // The nearest entry strictly closer than kSearchRadius to pt; among equally near entries,
    // the one of the record with the lower address, then the one added first. Runs pending
    // generators first.
    PlotPointHit findNearest(QPoint pt);

    // Every entry of the record, in paint order (empty when the record has none). Runs
    // pending generators first.
    const std::vector<PlotPointEntry>& entriesOf(const CRecord* pRecord);
    // Number of entries over all records. Runs pending generators first.
    std::size_t size();
    bool isEmpty() { return size() == 0; }

    // Removes every entry and every pending generator. The lists' memory is kept for the next
    // fill (at most what the largest picture needed), so a long record does not page in
    // fresh memory at every hover after a paint.
    void clear();

private:
    void runPending();

    // Ordered by address, as the search order requires.
    std::map<const CRecord*, std::vector<PlotPointEntry>> entries;
    std::vector<Generator> pending;
    std::vector<std::vector<PlotPointEntry>> spareLists;
    const CRecord* pLastRecord = nullptr;
    std::vector<PlotPointEntry>* pLastList = nullptr;
};
