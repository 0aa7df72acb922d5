/*
 * Defines the shared store of marked points. Points and listeners each have their own mutex, so
 * reading or changing points never waits on listener bookkeeping. Writers change the points and
 * then call notifyListeners. That call runs callListeners at once on the application object's
 * thread, or queues it there from any other thread. drawMarker is independent of the store's
 * state.
 */
#include "plot/marked_points.h"

#include <QBrush>
#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <QThread>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>

CMarkedPoints& CMarkedPoints::instance()
{
    // A function-local static: C++ runs its initialisation once even when several threads reach it
    // first together.
    static CMarkedPoints store;
    return store;
}

void CMarkedPoints::add(const CFloatPoint& point)
{
    const std::lock_guard lock(mutexPoints);
    vecPoints.push_back(point);
}

int CMarkedPoints::count() const
{
    const std::lock_guard lock(mutexPoints);
    return static_cast<int>(vecPoints.size());
}

CFloatPoint CMarkedPoints::at(int i) const
{
    const std::lock_guard lock(mutexPoints);
    if (i < 0 || i >= static_cast<int>(vecPoints.size()))
        throw std::out_of_range("Index is out of range");
    return vecPoints[static_cast<std::size_t>(i)];
}

std::vector<CFloatPoint> CMarkedPoints::points() const
{
    const std::lock_guard lock(mutexPoints);
    return vecPoints;
}

void CMarkedPoints::clear()
{
    const std::lock_guard lock(mutexPoints);
    vecPoints.clear();
}

void CMarkedPoints::assign(std::vector<CFloatPoint> newPoints)
{
    const std::lock_guard lock(mutexPoints);
    vecPoints = std::move(newPoints);
}

bool CMarkedPoints::samePoints(const std::vector<CFloatPoint>& a, const std::vector<CFloatPoint>& b)
{
    // The four-iterator std::equal gives false for vectors of different sizes. Comparing bits also
    // makes 0.0 and -0.0 differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CFloatPoint& p, const CFloatPoint& q) {
        return std::bit_cast<std::uint32_t>(p.x) == std::bit_cast<std::uint32_t>(q.x) &&
               std::bit_cast<std::uint32_t>(p.y) == std::bit_cast<std::uint32_t>(q.y);
    });
}

void CMarkedPoints::addListener(MarkedPointsListener* pListener)
{
    if (pListener == nullptr)
        return;
    const std::lock_guard lock(mutexListeners);
    // Adding a listener that is already registered changes nothing, so it is called once per
    // notification.
    if (std::find(vecListeners.begin(), vecListeners.end(), pListener) == vecListeners.end())
        vecListeners.push_back(pListener);
}

void CMarkedPoints::removeListener(MarkedPointsListener* pListener)
{
    const std::lock_guard lock(mutexListeners);
    // std::erase removes every copy of the pointer and does nothing when it is absent.
    std::erase(vecListeners, pListener);
}

void CMarkedPoints::notifyListeners()
{
    QCoreApplication* pApp = QCoreApplication::instance();
    // With no application object there is no event loop to queue on, so the listeners are called
    // directly.
    if (pApp == nullptr || QThread::currentThread() == pApp->thread()) {
        callListeners();
        return;
    }
    // A worker never waits for the interface thread: the call is queued and the listeners are
    // looked up when it arrives.
    QMetaObject::invokeMethod(pApp, [this] { callListeners(); }, Qt::QueuedConnection);
}

void CMarkedPoints::callListeners()
{
    std::vector<MarkedPointsListener*> listeners;
    {
        const std::lock_guard lock(mutexListeners);
        // Listeners run on this copy with the lock released, so one can add or remove listeners
        // without deadlocking on the non-recursive mutex.
        listeners = vecListeners;
    }
    for (MarkedPointsListener* pListener : listeners) {
        // A listener called earlier may have removed another one.
        bool bStillRegistered = false;
        {
            const std::lock_guard lock(mutexListeners);
            bStillRegistered = std::find(vecListeners.begin(), vecListeners.end(), pListener) != vecListeners.end();
        }
        if (bStillRegistered)
            pListener->onMarkedPointsChanged();
    }
}

void CMarkedPoints::drawMarker(QPainter& painter, int x, int y)
{
    static const QPen penRed(QBrush(QColor(255, 0, 0)), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    static const QPen penDarkRed(QBrush(QColor(150, 0, 0)), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.save();
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    int nHalf = kMarkerHalfSize;
    // The half-size goes 6, 4, 2, giving squares of 12, 8 and 4 px. They are drawn largest first,
    // so each smaller square paints over the middle of the one before.
    for (int k = 0; k < 3; ++k, nHalf -= 2) {
        painter.setPen(k == 1 ? penDarkRed : penRed);
        // The square covers (x - half, y - half) to (x + half - 1, y + half - 1) inclusive:
        // an outline of 2 * half pixels per side, as a rectangle with exclusive right and
        // bottom edges has.
        painter.drawRect(QRect(x - nHalf, y - nHalf, 2 * nHalf - 1, 2 * nHalf - 1));
    }
    painter.restore();
}
