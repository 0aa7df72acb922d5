#pragma once
// A paint device that keeps the texts drawn on it, so that tests can read the tick labels a
// picture carries, and counts the points of each line, polyline, polygon and path a painter
// hands to its engine, so that they can see how much work one stroke or fill is given.
// Nothing is drawn.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QStringList>
#include <QTextItem>

#include <algorithm>

namespace testsupport {

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(int nWidth = 400, int nHeight = 300) : nDeviceWidth(nWidth), nDeviceHeight(nHeight) {}

    QStringList texts;
    // Points of the largest single line, polyline, polygon or path, and of all of them.
    long long nLargestStroke = 0;
    long long nStrokePoints = 0;

    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return nDeviceWidth;
        case PdmHeight:
            return nDeviceHeight;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 1;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* pOwner) : QPaintEngine(QPaintEngine::AllFeatures), pOwner(pOwner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath& path) override { count(path.elementCount()); }
        void drawPolygon(const QPointF*, int nPoints, PolygonDrawMode) override { count(nPoints); }
        void drawPolygon(const QPoint*, int nPoints, PolygonDrawMode) override { count(nPoints); }
        void drawLines(const QLineF*, int nLines) override
        {
            for (int i = 0; i < nLines; ++i)
                count(2);
        }
        void drawLines(const QLine*, int nLines) override
        {
            for (int i = 0; i < nLines; ++i)
                count(2);
        }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { pOwner->texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }

    private:
        void count(long long nPoints)
        {
            pOwner->nLargestStroke = std::max(pOwner->nLargestStroke, nPoints);
            pOwner->nStrokePoints += nPoints;
        }
        TextRecorder* pOwner;
    };

    int nDeviceWidth;
    int nDeviceHeight;
    mutable Engine engine{this};
};

} // namespace testsupport
