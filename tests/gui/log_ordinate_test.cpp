// Logarithmic ordinates of small values, in the main plot and in the small plots (CGraphicCtrl):
// the range holds the data, its lower bound below its upper one, the curve inside the plot, the
// labels on their lines, at every size. Values of 0.001 with zeros among them, a record of
// 1e-9 everywhere and tiny.dat (0.0025 down to 1e-12) turned the axis upside down: one label
// "0.01" at the bottom and no curve (main plot, small plots), or every value under 1.2e-7 drawn
// at the place of 1e-8 (small plots).
#include "core/nice_range.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "ops/fourier_spectrum.h"
#include "plot/graphic_ctrl.h"
#include "plot/plot_frame.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"

#include "support/language_scope.h"
#include "support/test_records.h"
#include "text_recorder.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

inline namespace log_ordinate_test {

// The colour the main plot's test curve is drawn in: no grid, axis or label has it.
constexpr COLORREF kLogOrdinateCurveColor = 0x00A000;

struct LogOrdinateLabel {
    double dValue;
    QRectF rc;
};

// The numbers a picture drew left of column nLeftOf and above row nAbove, from the bottom up.
std::vector<LogOrdinateLabel> logOrdinateLabels(const testsupport::TextRecorder& recorder, int nLeftOf, int nAbove)
{
    std::vector<LogOrdinateLabel> labels;
    for (qsizetype i = 0; i < recorder.texts.size(); ++i) {
        bool bNumber = false;
        const double dValue = recorder.texts[i].toDouble(&bNumber);
        const QRectF& rc = recorder.textRects[i];
        if (bNumber && rc.right() < nLeftOf && rc.top() < nAbove)
            labels.push_back({dValue, rc});
    }
    std::sort(labels.begin(), labels.end(),
              [](const LogOrdinateLabel& a, const LogOrdinateLabel& b) { return a.rc.top() > b.rc.top(); });
    return labels;
}

// The smallest rectangle of the pixels of colour clr; empty when there is none.
QRect logOrdinateColorBox(const QImage& image, COLORREF clr)
{
    const QRgb rgb = qRgb(redOf(clr), greenOf(clr), blueOf(clr)) & 0xFFFFFF;
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) == rgb)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

struct LogOrdinateData {
    const char* szName;
    std::vector<float> x;
    std::vector<float> y;
};

// A record of 400 samples at 0.01 s of fnValue(t).
template <class Fn>
CRecord* logOrdinateAccelerogram(Fn fnValue)
{
    std::vector<float> values;
    for (int k = 0; k < 400; ++k)
        values.push_back(static_cast<float>(fnValue(k * 0.01)));
    return testsupport::accelerogramRecord(QStringLiteral("rec"), values, 0.01f);
}

// The Fourier amplitude spectrum of the record, as the Fourier spectra dialog computes it.
LogOrdinateData logOrdinateFourier(const char* szName, CRecord* pRecord)
{
    const CFourierSpectrum spectrum = fourierSpectrum(*pRecord, 0);
    delete pRecord;
    return {szName, spectrum.vecFrequency, spectrum.vecAmplitude};
}

// The smallest value above 0 and the largest of the data, of the points at fFromX and right
// of it.
std::pair<double, double> logOrdinatePositiveRange(const std::vector<float>& x, const std::vector<float>& y,
                                                   float fFromX = -1.0f)
{
    double dSmallest = 0.0;
    double dLargest = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (x[i] < fFromX)
            continue;
        const float f = y[i];
        if (f > 0.0f && (dSmallest == 0.0 || f < dSmallest))
            dSmallest = f;
        dLargest = std::max(dLargest, static_cast<double>(f));
    }
    return {dSmallest, dLargest};
}

const std::vector<float> kTinyX = {0.1f, 0.5f, 1.0f, 5.0f, 10.0f, 30.0f};

} // namespace

// The main plot over one spectrum, fitted as Auto Zoom fits it (or left at a stale range),
// with a logarithmic ordinate, at the size of a window and at a small one.
TEST(LogOrdinate, MainPlotHoldsSmallValuesWithItsLabelsOnTheirLines)
{
    struct MainPlotLogCase {
        const char* szName;
        std::vector<float> y;
        bool bStaleRange; // the ordinate left at [0, 0.0025] (a zoom), not fitted
    };
    const MainPlotLogCase cases[] = {
        {"values of 0.001 from a zero", {0.0f, 0.0001f, 0.0005f, 0.00084f, 0.0004f, 0.0002f}, false},
        {"a spectrum of 1e-9 everywhere", std::vector<float>(6, 1e-9f), false},
        {"tiny.dat: 0.0025 down to 1e-12", {0.001f, 1e-12f, 0.0015f, 0.0025f, 0.002f, 0.001f}, false},
        {"a stale range of [0, 0.0025] over a point of 1e-30", {0.001f, 1e-30f, 0.0015f, 0.0025f, 0.002f, 0.001f},
         true},
    };
    const QSize sizes[] = {{1000, 700}, {640, 430}, {300, 220}};
    for (const MainPlotLogCase& c : cases) {
        CNiceRange::clearCache();
        CTremorDoc doc;
        CRecord* pRecord = testsupport::makeCurveRecord(CRecord::kSpectra, QStringLiteral("s"), {});
        pRecord->ppX[0] = kTinyX;
        pRecord->ppY[0] = c.y;
        pRecord->pNumPoints[0] = static_cast<int>(kTinyX.size());
        pRecord->pVisible[0] = 1;
        pRecord->pLineColor[0] = kLogOrdinateCurveColor;
        pRecord->pLineWidth[0] = 1;
        CTremorDoc::updateRecordRanges(pRecord);
        testsupport::appendRecord(doc, pRecord);
        doc.autoScale(0, true, true, false);
        if (c.bStaleRange)
            doc.setAxisRanges(0.0f, 30.0f, 0.0f, 0.0025f);
        const auto [dSmallest, dLargest] = logOrdinatePositiveRange(kTinyX, c.y);

        for (const QSize& size : sizes) {
            SCOPED_TRACE(testing::Message() << c.szName << ", " << size.width() << " x " << size.height());
            PlotViewState state;
            state.bLogYSpectra = true;
            const PlotPaintInput input = makePlotPaintInput(doc, state, size);
            const CPlotGeometry geometry = plotGeometryOf(input);
            ASSERT_TRUE(geometry.isLogY());
            const LogAxisBounds& bounds = geometry.logY.bounds;
            EXPECT_GT(bounds.dLower, 0.0);
            EXPECT_LT(bounds.dLower, bounds.dUpper) << "the axis runs upwards";
            EXPECT_LE(bounds.dLower, dSmallest * (1.0 + 1e-6)) << "the smallest value is held";
            EXPECT_GE(bounds.dUpper, dLargest);
            const QRect rcArea = geometry.plotArea();
            for (std::size_t i = 0; i < c.y.size(); ++i) {
                int nRow = 0;
                if (!geometry.mapY(c.y[i], nRow))
                    continue; // 0 has no place on a logarithmic axis
                EXPECT_GE(nRow, rcArea.top()) << c.y[i];
                EXPECT_LE(nRow, rcArea.bottom()) << c.y[i];
            }

            // The picture: the curve inside the plot area, from the row of its largest value
            // down to the row of its smallest (a curve of one value a decade above the axis).
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                (void)paintPlot(painter, input);
            }
            const QRect rcCurve = logOrdinateColorBox(image, kLogOrdinateCurveColor);
            ASSERT_FALSE(rcCurve.isEmpty()) << "the curve is drawn";
            EXPECT_GE(rcCurve.top(), rcArea.top() - 1);
            EXPECT_LE(rcCurve.bottom(), rcArea.bottom() + 1);
            int nTopRow = 0;
            int nBottomRow = 0;
            ASSERT_TRUE(geometry.mapY(dLargest, nTopRow));
            ASSERT_TRUE(geometry.mapY(dSmallest, nBottomRow));
            EXPECT_NEAR(rcCurve.top(), nTopRow, 2);
            EXPECT_NEAR(rcCurve.bottom(), nBottomRow, 2);

            // The labels: ascending upwards, each at its line (the top of a decade's label 5 px
            // above its line's row, the lower bound's 3 px above the abscissa).
            testsupport::TextRecorder recorder(size.width(), size.height());
            {
                QPainter painter(&recorder);
                (void)paintPlot(painter, input);
            }
            const std::vector<LogOrdinateLabel> labels =
                logOrdinateLabels(recorder, geometry.nLeft, size.height() - 30);
            ASSERT_GE(labels.size(), 2U);
            for (std::size_t k = 0; k < labels.size(); ++k) {
                SCOPED_TRACE(testing::Message() << "label " << labels[k].dValue);
                if (k > 0) {
                    EXPECT_GT(labels[k].dValue, labels[k - 1].dValue);
                }
                int nLine = 0;
                ASSERT_TRUE(geometry.mapDisplayY(labels[k].dValue, nLine));
                const bool bLowerBound = std::fabs(labels[k].dValue / bounds.dLower - 1.0) < 1e-5;
                EXPECT_NEAR(labels[k].rc.top(), bLowerBound ? size.height() - 38 : nLine - 5, 1.0);
            }
        }
    }
}

// The small plot of the Fourier spectra dialog with LgY on, and the synthesis window's curve
// sets (whose LgX is on): sin001.dat's spectrum (a peak of 0.00084 over a floor of rounding),
// the spectrum of a record of 1e-9, tiny.dat's values and a curve of 1e-9 everywhere.
TEST(LogOrdinate, SmallPlotHoldsSmallValuesWithItsLabelsOnTheirLines)
{
    const testsupport::LanguageScope language{kLanguageEnglish};
    const LogOrdinateData data[] = {
        logOrdinateFourier("sin001.dat's Fourier spectrum", logOrdinateAccelerogram([](double t) {
                               return 0.001 * std::sin(2.0 * 3.14159265358979323846 * 5.0 * t);
                           })),
        logOrdinateFourier("the Fourier spectrum of a record of 1e-9",
                           logOrdinateAccelerogram([](double) { return 1e-9; })),
        {"tiny.dat's values", kTinyX, {0.001f, 1e-12f, 0.0015f, 0.0025f, 0.002f, 0.001f}},
        {"a curve of 1e-9 everywhere", kTinyX, std::vector<float>(kTinyX.size(), 1e-9f)},
    };
    struct SmallPlotSize {
        int nWidth;
        int nHeight;
    };
    const SmallPlotSize sizes[] = {{640, 430}, {300, 200}, {160, 150}};
    for (const LogOrdinateData& d : data) {
        ASSERT_FALSE(d.y.empty()) << d.szName;
        const auto [dDataSmallest, dDataLargest] = logOrdinatePositiveRange(d.x, d.y);
        const GraphCurve curve{static_cast<int>(d.x.size()), d.x.data(), d.y.data(), 0.0f};
        const GraphCurveSet set{1, &curve};
        for (const bool bCurveSets : {false, true}) {
            for (const SmallPlotSize& size : sizes) {
                SCOPED_TRACE(testing::Message() << d.szName << (bCurveSets ? ", curve sets" : ", Fourier") << ", "
                                                << size.nWidth << " x " << size.nHeight);
                CGraphicCtrl plot;
                plot.resize(size.nWidth, size.nHeight);
                if (bCurveSets)
                    plot.setSpectra(&set, nullptr);
                else
                    plot.setFourierSpectrum(&set, 0);
                (void)plot.render(); // the toggles take the pointer once they have been painted
                const QPointF ptToggle(plot.logYButton().rect().center());
                QMouseEvent press(QEvent::MouseButtonPress, ptToggle, plot.mapToGlobal(ptToggle), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(&plot, &press);
                ASSERT_TRUE(plot.logYButton().isOn());
                // The curve sets' abscissa is logarithmic from 0.1 Hz: the points of 0 Hz lie
                // left of it, out of sight.
                const auto [dSmallest, dLargest] = logOrdinatePositiveRange(d.x, d.y, bCurveSets ? 0.099f : -1.0f);

                const QImage image = plot.render();
                testsupport::TextRecorder recorder(size.nWidth, size.nHeight);
                {
                    QPainter painter(&recorder);
                    plot.render(painter);
                }
                // The ordinate axis: the black column from row 40 down to 45 px above the bottom.
                int nAxisX = -1;
                for (int x = 0; x < size.nWidth / 2 && nAxisX < 0; ++x) {
                    bool bLine = true;
                    for (int y = 40; y <= size.nHeight - 45 && bLine; ++y)
                        bLine = (image.pixel(x, y) & 0xFFFFFF) == 0;
                    if (bLine)
                        nAxisX = x;
                }
                ASSERT_GE(nAxisX, 40);
                const int nAxisY = size.nHeight - 35;
                const std::vector<LogOrdinateLabel> labels = logOrdinateLabels(recorder, nAxisX, size.nHeight - 25);
                ASSERT_GE(labels.size(), 2U) << recorder.texts.join(QLatin1Char('|')).toStdString();
                // Labels ascend upwards and lie on one logarithmic scale with the lowest and the
                // highest: row = a + b * log10(value), each centred on its line within 2 px.
                const double dRowLow = labels.front().rc.center().y();
                const double dRowHigh = labels.back().rc.center().y();
                const double dLogLow = std::log10(labels.front().dValue);
                const double dLogHigh = std::log10(labels.back().dValue);
                ASSERT_GT(dLogHigh, dLogLow);
                const double dPerDecade = (dRowLow - dRowHigh) / (dLogHigh - dLogLow);
                ASSERT_GT(dPerDecade, 0.0) << "the axis runs upwards";
                const auto rowOf = [&](double dValue) { return dRowLow - (std::log10(dValue) - dLogLow) * dPerDecade; };
                for (std::size_t k = 1; k < labels.size(); ++k) {
                    SCOPED_TRACE(testing::Message() << "label " << labels[k].dValue);
                    EXPECT_GT(labels[k].dValue, labels[k - 1].dValue);
                    EXPECT_NEAR(labels[k].rc.center().y(), rowOf(labels[k].dValue), 2.0);
                    // A grey grid line runs through its row (somewhere between the axes: the curve
                    // covers it in places).
                    const int nRow = static_cast<int>(std::lround(labels[k].rc.center().y()));
                    bool bGrid = false;
                    for (int y = nRow - 1; y <= nRow + 1 && !bGrid; ++y)
                        for (int x = nAxisX + 2; x < size.nWidth - 42 && !bGrid; ++x)
                            bGrid = (image.pixel(x, y) & 0xFFFFFF) == 0x969696u;
                    EXPECT_TRUE(bGrid);
                }
                // The lowest label's value holds the data's smallest, the curve lies between the
                // axes, its top at the row of its largest value (red, drawing index 0).
                EXPECT_LE(labels.front().dValue, dDataSmallest * (1.0 + 1e-6));
                const QRect rcCurve = logOrdinateColorBox(image, PlotFrame::defaultColor(0));
                ASSERT_FALSE(rcCurve.isEmpty()) << "the curve is drawn";
                EXPECT_GE(rcCurve.left(), nAxisX);
                EXPECT_LE(rcCurve.bottom(), nAxisY);
                EXPECT_GE(rcCurve.top(), 28);
                // At the row of its largest value; with the curve sets' logarithmic abscissa the
                // line from a point of 0 Hz, far left, enters the plot above the first point it
                // shows, below the row of that point's value.
                EXPECT_LE(rcCurve.top(), rowOf(dLargest) + 3.0);
                EXPECT_GE(rcCurve.top(), rowOf(dDataLargest) - 3.0);
                // Down to the row of its smallest value; a value of 0 below it (a null of the
                // spectrum) runs down to the abscissa, where the plot ends.
                EXPECT_GE(rcCurve.bottom(), rowOf(dSmallest) - 3.0);
                if (dSmallest > 0.0 && std::find(d.y.begin(), d.y.end(), 0.0f) == d.y.end()) {
                    EXPECT_LE(rcCurve.bottom(), rowOf(dSmallest) + 3.0);
                }
            }
        }
    }
}
