#pragma once
// The process-wide store of highlighted plot points: the point-table editor puts the points
// its user selects here (partly from its worker thread), the plot painters draw each as three
// concentric squares, and the plot view listens for changes.
//
// The store is safe across threads: its points are guarded by a mutex. notifyListeners() may
// be called from any thread; listeners are always called on the user-interface thread (the
// thread of the application object): directly when called there, else through a queued call.
// A listener removes itself (removeListener) before it is destroyed; a queued notification
// looks the listeners up only when it is delivered, so it never reaches a removed one.
#include "plot/float_point.h"

#include <mutex>
#include <vector>

class QPainter;

class MarkedPointsListener {
public:
    virtual ~MarkedPointsListener() = default;
    // The store's content changed; called on the user-interface thread.
    virtual void onMarkedPointsChanged() = 0;
};

class CMarkedPoints {
public:
    // Marker squares: outer half-size 6 px, each next one 2 px smaller.
    static constexpr int kMarkerHalfSize = 6;

    // The single store, created on first use (from any thread) and destroyed at process exit.
    static CMarkedPoints& instance();

    CMarkedPoints() = default;
    virtual ~CMarkedPoints() = default;
    CMarkedPoints(const CMarkedPoints&) = delete;
    CMarkedPoints& operator=(const CMarkedPoints&) = delete;

    // Points are in the units the record stores (abscissa as stored, ordinate in base units).
    void add(const CFloatPoint& point);
    int count() const;
    // Copy of point i; throws std::out_of_range("Index is out of range") for i outside
    // 0 .. count() - 1.
    CFloatPoint at(int i) const;
    // A consistent copy of every point, for one paint.
    std::vector<CFloatPoint> points() const;
    // Removes every point; listeners stay.
    void clear();
    // Replaces every point at once (one lock, so a painter never sees half a selection).
    void assign(std::vector<CFloatPoint> newPoints);
    // Whether two sets of points mark the same places, bit for bit (a NaN is the same as itself,
    // so that a point that cannot be drawn does not count as moved each time it is looked at).
    static bool samePoints(const std::vector<CFloatPoint>& a, const std::vector<CFloatPoint>& b);

    // Appends a listener (a listener already registered is not added twice).
    void addListener(MarkedPointsListener* pListener);
    void removeListener(MarkedPointsListener* pListener);
    // Tells every listener, in the order of registration, on the user-interface thread.
    void notifyListeners();

    // Three squares of 12, 8 and 4 px centred on client pixel (x, y), outlined red,
    // dark red, red and filled white; the painter's pen and brush are restored.
    static void drawMarker(QPainter& painter, int x, int y);

private:
    void callListeners();

    mutable std::mutex mutexPoints;
    std::vector<CFloatPoint> vecPoints;
    mutable std::mutex mutexListeners;
    std::vector<MarkedPointsListener*> vecListeners;
};
