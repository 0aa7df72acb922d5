#pragma once
// A paint device that keeps the texts drawn on it and where they stand, so that tests can read
// the tick labels a picture carries, and counts the points of each line, polyline, polygon and
// path a painter hands to its engine, so that they can see how much work one stroke or fill is
// given. Nothing is drawn.
#include <QFont>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>
#include <QTextItem>

#include <algorithm>

namespace testsupport {

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(int nWidth = 400, int nHeight = 300) : nDeviceWidth(nWidth), nDeviceHeight(nHeight) {}

    QStringList texts;
    // Where each text of texts was drawn: from its start on the baseline back up by the font's
    // ascent, as wide as its advance and as high as ascent and descent together (painter
    // coordinates; the painters of the program draw without a transform).
    QList<QRectF> textRects;
    // The font each text of texts was set in.
    QList<QFont> textFonts;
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
        void drawTextItem(const QPointF& point, const QTextItem& item) override
        {
            pOwner->texts << item.text();
            pOwner->textFonts << item.font();
            pOwner->textRects << QRectF(point.x(), point.y() - item.ascent(), item.width(),
                                        item.ascent() + item.descent());
        }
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
