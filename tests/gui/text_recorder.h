#pragma once
// A paint device that keeps the texts drawn on it, so that tests can read the tick labels a
// picture carries. Nothing else is drawn.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>
#include <QTextItem>

namespace testsupport {

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(int nWidth = 400, int nHeight = 300) : nDeviceWidth(nWidth), nDeviceHeight(nHeight) {}

    QStringList texts;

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
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { pOwner->texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }

    private:
        TextRecorder* pOwner;
    };

    int nDeviceWidth;
    int nDeviceHeight;
    mutable Engine engine{this};
};

} // namespace testsupport
