// Auto Zoom (Ctrl+A) in the started program over spectra read from DAT files: the fitted axes,
// the records' own ranges, the saved project and the plot all hold every point.
#include "app/main_frame.h"
#include "commands/command_ids.h"
#include "commands/spectrum_import_flow.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/import_context.h"
#include "io/xml_project_file.h"
#include "plot/plot_geometry.h"
#include "plot/plot_painter.h"
#include "plot/plot_view.h"

#include "support/scripted_import_questions.h"

#include "running_app.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct AutoZoomSpectrumCase {
    const char* szName;
    std::vector<float> frequencies;
    std::vector<float> ordinates;
};

// nCount frequencies from fFirst to fLast, evenly on a logarithmic scale (bLog) or linearly.
std::vector<float> autoZoomFrequencies(int nCount, float fFirst, float fLast, bool bLog)
{
    std::vector<float> values;
    for (int i = 0; i < nCount; ++i) {
        const double t = static_cast<double>(i) / (nCount - 1);
        values.push_back(static_cast<float>(bLog ? fFirst * std::pow(fLast / fFirst, t) : fFirst + (fLast - fFirst) * t));
    }
    return values;
}

// A response spectrum's shape over the frequencies: dLow at the first, rising to its peak dHigh
// at the frequency nearest fPeak and falling to dEnd at the last.
std::vector<float> autoZoomPeak(const std::vector<float>& frequencies, double dLow, double dHigh, double dEnd,
                                float fPeak)
{
    const auto itPeak = std::min_element(frequencies.begin(), frequencies.end(), [fPeak](float a, float b) {
        return std::fabs(std::log(a / fPeak)) < std::fabs(std::log(b / fPeak));
    });
    const auto nPeak = static_cast<std::size_t>(itPeak - frequencies.begin());
    std::vector<float> values;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        const double dBase = i <= nPeak ? dLow : dEnd;
        const std::size_t nFrom = i <= nPeak ? 0 : frequencies.size() - 1;
        const double dSpan = std::fabs(std::log(frequencies[nPeak] / frequencies[nFrom]));
        const double dShare = 1.0 - std::fabs(std::log(frequencies[i] / frequencies[nPeak])) / dSpan;
        values.push_back(static_cast<float>(dBase + (dHigh - dBase) * dShare * dShare));
    }
    return values;
}

// The value of the first element szTag of a saved XML project.
double savedValue(const QByteArray& bytes, const char* szTag)
{
    const QRegularExpression pattern(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(szTag)));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(bytes));
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

class AutoZoomAppTest : public testsupport::RunningAppTest {};

TEST_F(AutoZoomAppTest, AutoZoomShowsAndSavesTheWholeSpectrum)
{
    const std::vector<float> kWide = autoZoomFrequencies(40, 0.5f, 33.0f, true);
    const std::vector<float> kNarrow = autoZoomFrequencies(40, 4.889f, 14.241f, false);
    const AutoZoomSpectrumCase cases[] = {
        // Ten steps of 10 from 40 ended at 140: the peak was cut flat.
        {"48.93 to 142.72 m/s2, peak near 5 Hz", kWide, autoZoomPeak(kWide, 48.93, 142.72, 60.0, 5.0f)},
        // Ten steps of 1 from 4 ended at 14 on both axes.
        {"4.889 to 14.241 Hz and m/s2", kNarrow, kNarrow},
        // The record's range [8, 10.5] gave the fitted maximum 10.
        {"largest value 10.36", kWide, autoZoomPeak(kWide, 8.0, 10.36, 8.5, 5.0f)},
    };
    frame().resize(1100, 800);
    for (const AutoZoomSpectrumCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QString strText;
        for (std::size_t i = 0; i < c.frequencies.size(); ++i)
            strText += QString::asprintf("%.4f %.4f\n", c.frequencies[i], c.ordinates[i]);
        const QString strDat = dir.filePath(QStringLiteral("spectrum.dat"));
        QFile dat(strDat);
        ASSERT_TRUE(dat.open(QIODevice::WriteOnly | QIODevice::Truncate));
        dat.write(strText.toLatin1());
        dat.close();
        doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame().runCommand(cmd::kNew));
        testsupport::ScriptedImportQuestions questions;
        ImportContext context{doc(), questions, {}};
        ASSERT_EQ(importSpectrumFiles(context, {strDat}, false).nAdded, 1);

        const CRecord& record = *doc().pFirstRecord;
        const std::vector<float>& y = record.ppY[0];
        const float fYMin = *std::min_element(y.begin(), y.begin() + record.pNumPoints[0]);
        const float fYMax = *std::max_element(y.begin(), y.begin() + record.pNumPoints[0]);
        const float fXMax = record.ppX[0][static_cast<std::size_t>(record.pNumPoints[0] - 1)];
        ASSERT_EQ(fYMax, *std::max_element(c.ordinates.begin(), c.ordinates.end())) << "read as written";

        // Shown, as a double-click on its icon in the project tree shows it.
        doc().pFirstRecord->pVisible[0] = 1;
        doc().allUpdate(true);

        ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));

        EXPECT_GE(record.pAccelMaximum[0], fYMax) << "the record's own range";
        EXPECT_LE(record.pAccelMinimum[0], fYMin);
        EXPECT_GE(record.pFreqMaximum[0], fXMax);
        const std::vector<float> ranges = doc().axisRanges();
        EXPECT_EQ(ranges[0], 0.0f);
        EXPECT_GE(ranges[1], fXMax);
        EXPECT_EQ(ranges[2], 0.0f);
        EXPECT_GE(ranges[3], fYMax);

        // The plot draws curves only inside its area: the peak's row lies within it.
        auto* pView = frame().findChild<CPlotView*>();
        ASSERT_NE(pView, nullptr);
        const CPlotGeometry geometry = plotGeometryOf(makePlotPaintInput(doc(), PlotViewState{}, pView->size()));
        int nPeakRow = 0;
        int nLastColumn = 0;
        ASSERT_TRUE(geometry.mapY(fYMax, nPeakRow));
        ASSERT_TRUE(geometry.mapX(fXMax, nLastColumn));
        EXPECT_GE(nPeakRow, geometry.plotArea().top());
        EXPECT_LE(nLastColumn, geometry.plotArea().right());

        const QString strProject = dir.filePath(QStringLiteral("fitted.trpx"));
        ASSERT_TRUE(writeXmlProject(doc(), strProject));
        QFile saved(strProject);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        EXPECT_GE(savedValue(bytes, "axis_a_maximum"), fYMax);
        EXPECT_GE(savedValue(bytes, "axis_f_maximum"), fXMax);
        EXPECT_GE(savedValue(bytes, "accel_maximum"), fYMax) << "the record's own range, saved";
    }
}

} // namespace
