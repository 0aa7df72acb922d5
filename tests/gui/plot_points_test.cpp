/*
 * Tests the index that finds the plotted point nearest a cursor and the store of marked points
 * that notifies listeners and draws a marker. The index tests cover the empty search result, the
 * strict 3 px radius, nearest-wins with ties going to the first visited entry (records visited by
 * ascending address, entries in insertion order), and lazy fillers that run at the first search.
 * The store tests cover bounds checks, a listener added twice hearing once, worker-thread
 * notifications queued to the interface thread, and the marker's exact pixels.
 */
#include "plot/marked_points.h"
#include "plot/plot_point_index.h"

#include "core/record.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

TEST(PlotPointIndex, EmptyIndexFindsNothing)
{
    CPlotPointIndex index;
    const PlotPointHit hit = index.findNearest(QPoint(5, 5));
    EXPECT_TRUE(hit.isEmpty());
    // An empty search result still carries a point entry with -1 in its first two fields and zero
    // coordinates.
    EXPECT_EQ(hit.point, (PlotPointEntry{-1, -1, 0, 0}));
}

TEST(PlotPointIndex, FindsOnlyPointsStrictlyWithinThreePixels)
{
    CRecord record;
    struct Case {
        const char* pName;
        QPoint ptCursor;
        bool bFound;
    };
    // The distance limit is strict: (102,52) is sqrt(4+4) ≈ 2.83 px from (100,50) and found, while
    // (103,50) at exactly 3 px is not.
    const Case cases[] = {
        {"on the point", {100, 50}, true},
        {"2.83 px away", {102, 52}, true},
        {"exactly 3 px away", {103, 50}, false},
        {"far away", {200, 200}, false},
    };
    CPlotPointIndex index;
    index.add(&record, {0, 7, 100, 50});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        const PlotPointHit hit = index.findNearest(c.ptCursor);
        EXPECT_EQ(!hit.isEmpty(), c.bFound);
        if (c.bFound) {
            EXPECT_EQ(hit.point.nPoint, 7);
        }
    }
}

TEST(PlotPointIndex, NearestWinsAndTiesGoToTheFirstVisited)
{
    CRecord records[2];
    // Comparing the two addresses fixes which record the search visits first, whatever order the
    // array places them in.
    const CRecord* pLow = &records[0] < &records[1] ? &records[0] : &records[1];
    const CRecord* pHigh = pLow == &records[0] ? &records[1] : &records[0];
    CPlotPointIndex index;
    // Added in reverse address order: the search still visits the lower address first.
    index.add(pHigh, {0, 1, 11, 10});
    // Points 1, 2 and 3 all lie 1 px from (10,10), so only visiting order decides; pLow is visited
    // first and its point 2 was added before point 3.
    index.add(pLow, {0, 2, 9, 10});
    index.add(pLow, {0, 3, 11, 10});
    PlotPointHit hit = index.findNearest(QPoint(10, 10));
    EXPECT_EQ(hit.pRecord, pLow);
    EXPECT_EQ(hit.point.nPoint, 2);
    // Point 4 is also 1 px away but belongs to the later-visited record, so the earlier hit
    // stands.
    index.add(pHigh, {0, 4, 10, 11});
    hit = index.findNearest(QPoint(10, 10));
    EXPECT_EQ(hit.pRecord, pLow) << "a tie keeps the first visited point";
    // Distance 0 beats the 1 px tie, so pHigh's point 5 wins even though its record is visited
    // second.
    index.add(pHigh, {0, 5, 10, 10});
    hit = index.findNearest(QPoint(10, 10));
    EXPECT_EQ(hit.pRecord, pHigh);
    EXPECT_EQ(hit.point.nPoint, 5);
}

TEST(PlotPointIndex, LazyEntriesRunOnceAndClearDropsThem)
{
    CRecord record;
    CPlotPointIndex index;
    int nRuns = 0;
    index.add(&record, {0, 0, 1, 1});
    index.addLazy([&](CPlotPointIndex& target) {
        ++nRuns;
        target.add(&record, {0, 1, 20, 20});
    });
    // Adding a lazy filler does not run it; the next search does.
    EXPECT_EQ(nRuns, 0);
    // The filler's point (20,20) is 1 px from the cursor, while point 0 at (1,1) is far outside
    // the radius.
    EXPECT_EQ(index.findNearest(QPoint(20, 21)).point.nPoint, 1);
    EXPECT_EQ(index.size(), 2u);
    EXPECT_EQ(nRuns, 1);
    // Entries keep the order in which they were added.
    EXPECT_EQ(index.entriesOf(&record)[0].nPoint, 0);
    EXPECT_EQ(index.entriesOf(&record)[1].nPoint, 1);

    // This filler never runs because clear drops it while it is still pending, so nRuns stays 1.
    index.addLazy([&](CPlotPointIndex&) { ++nRuns; });
    index.clear();
    EXPECT_TRUE(index.isEmpty());
    EXPECT_EQ(nRuns, 1);
}

// Counts calls and records the thread of the latest call, so tests can check both how often and
// where notifications arrive.
class CountingListener : public MarkedPointsListener {
public:
    void onMarkedPointsChanged() override
    {
        ++nCalls;
        pThread = QThread::currentThread();
    }
    int nCalls = 0;
    QThread* pThread = nullptr;
};

TEST(MarkedPoints, IndexOutsideTheStoreThrows)
{
    CMarkedPoints store;
    store.add(CFloatPoint(1.0f, 2.0f));
    EXPECT_EQ(store.at(0), CFloatPoint(1.0f, 2.0f));
    // With one stored point, both -1 and 1 fall outside the valid range.
    for (int i : {-1, 1}) {
        SCOPED_TRACE(i);
        try {
            (void)store.at(i);
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "Index is out of range");
        }
    }
}

TEST(MarkedPoints, ClearKeepsListenersAndRemovedListenersHearNothing)
{
    CMarkedPoints store;
    // Notifying a store that has no listeners must be harmless.
    store.notifyListeners();
    CountingListener listener;
    store.addListener(&listener);
    // The listener is added twice, yet the later check expects one call per notification; add and
    // clear do not notify by themselves.
    store.addListener(&listener);
    store.add(CFloatPoint(1, 1));
    store.clear();
    EXPECT_EQ(store.count(), 0);
    store.notifyListeners();
    EXPECT_EQ(listener.nCalls, 1);
    store.removeListener(&listener);
    store.notifyListeners();
    EXPECT_EQ(listener.nCalls, 1);
}

TEST(MarkedPoints, WorkerNotificationsArriveOnTheInterfaceThread)
{
    CMarkedPoints store;
    CountingListener listener;
    store.addListener(&listener);
    std::thread worker([&store] {
        store.assign({CFloatPoint(1.0f, 1.0f), CFloatPoint(2.0f, 2.0f)});
        store.notifyListeners();
    });
    worker.join();
    // A notification raised on a worker thread is queued, so nothing runs before the interface
    // thread processes events.
    EXPECT_EQ(listener.nCalls, 0) << "queued, not called on the worker";
    // qWaitFor spins the event loop for up to 10 s until the queued call lands.
    EXPECT_TRUE(QTest::qWaitFor([&listener] { return listener.nCalls > 0; }, 10000));
    EXPECT_EQ(listener.nCalls, 1);
    EXPECT_EQ(listener.pThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(store.count(), 2);

    // A notification still queued when the listener leaves does not reach it.
    std::thread second([&store] { store.notifyListeners(); });
    second.join();
    // Removing the listener before the queued event is processed must stop that pending call from
    // reaching it.
    store.removeListener(&listener);
    QCoreApplication::processEvents();
    EXPECT_EQ(listener.nCalls, 1);
}

TEST(MarkedPoints, MarkerIsThreeSquaresRedDarkRedRed)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    const QPen pen(Qt::blue);
    painter.setPen(pen);
    // The marker is centred on (100,50), and drawing it must leave the painter's pen unchanged.
    CMarkedPoints::drawMarker(painter, 100, 50);
    EXPECT_EQ(painter.pen(), pen);
    painter.end();
    const QRgb red = qRgb(255, 0, 0);
    const QRgb darkRed = qRgb(150, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    struct Case {
        QPoint pt;
        QRgb rgb;
    };
    // Squares (94,44)-(106,56), (96,46)-(104,54), (98,48)-(102,52) with exclusive right and
    // bottom edges, filled white.
    const Case cases[] = {
        {{94, 44}, red},     {{105, 55}, red},     {{106, 56}, qRgb(0, 255, 0)}, {{93, 50}, qRgb(0, 255, 0)},
        {{95, 50}, white},   {{96, 46}, darkRed},  {{103, 53}, darkRed},         {{98, 48}, red},
        {{101, 51}, red},    {{99, 49}, white},    {{100, 50}, white},
    };
    // Each square's outline is red or dark red with a white inside, so (95,50) between the outer
    // and middle outlines reads white, and (93,50) outside everything keeps the green fill.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.pt.x()).arg(c.pt.y()).toStdString());
        EXPECT_EQ(image.pixel(c.pt), c.rgb);
    }
}

} // namespace
