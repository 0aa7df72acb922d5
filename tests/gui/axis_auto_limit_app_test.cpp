// A limit left on Auto beside a fixed one in the started program: OK in the axis parameters
// dialog, opened from the plot or from the settings dialog's axis buttons, fits it to the curves
// shown, the axis runs forwards, the plot holds the curves on that side, and a save and reopen
// keep the fitted ranges. A curve shown, hidden or read in later, before or after a save and
// reopen, has the limit fitted again; a zoom stays as it is.
#include "app/main_frame.h"
#include "app/plot_commands_host.h"
#include "commands/command_ids.h"
#include "core/axis_dialog_model.h"
#include "core/record.h"
#include "core/tremor_doc.h"
#include "dialogs/axis_settings_dialog.h"
#include "io/binary_project_file.h"
#include "io/xml_project_file.h"
#include "plot/plot_geometry.h"
#include "plot/plot_view.h"
#include "ui/float_edit.h"
#include "ui/project_tree.h"

#include "support/test_records.h"

#include "modal_answerer.h"
#include "plot_gestures.h"
#include "running_app.h"
#include "tree_gestures.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Model = CAxisDialogModel;

// One OK in the axis dialog: on nAxis, the limit nFixedField fixed at szFixed and the other left
// on Auto. With szFixedFirst, the fixed limit is first typed so, Auto clicked for the other one,
// and only then the fixed limit changed to szFixed.
struct AutoLimitDialogStep {
    int nAxis;
    int nFixedField;
    const char* szFixed;
    bool bFromSettings;
    const char* szFixedFirst;
};

struct AutoLimitCase {
    const char* szName;
    bool bSpectrum;
    bool bLogAbscissa;
    std::vector<AutoLimitDialogStep> steps;
};

class AxisAutoLimitAppTest : public testsupport::PlotAppTest {
protected:
    void SetUp() override
    {
        PlotAppTest::SetUp();
        if (HasFatalFailure())
            return;
        pCommands = frame().findChild<CPlotCommandsHost*>();
        ASSERT_NE(pCommands, nullptr);
    }

    // A new project showing a spectrum of 0.1 to 50 Hz between 0.05 and 0.65 m/s2, or a record
    // of 2 s at 0.01 s between -0.88 and 0.88 m/s2; beside it, hidden, a curve "big" beyond it on
    // every side the cases leave on Auto: a spectrum of 0.1 to 200 Hz between 0.005 and 2.6 m/s2,
    // or a record of 8 s between -3.5 and 3.5 m/s2.
    void showCurve(bool bSpectrum)
    {
        doc().SetModifiedFlag(false);
        ASSERT_TRUE(frame().runCommand(cmd::kNew));
        CRecord* pRecord = nullptr;
        CRecord* pBig = nullptr;
        if (bSpectrum) {
            pRecord = testsupport::makeRecord(CRecord::kSpectra,
                                              {{{0.1f, 1.0f, 5.0f, 20.0f, 50.0f}, {0.05f, 0.3f, 0.65f, 0.2f, 0.1f}}});
            pBig = testsupport::makeRecord(CRecord::kSpectra,
                                           {{{0.1f, 1.0f, 5.0f, 50.0f, 200.0f}, {0.005f, 1.2f, 2.6f, 0.4f, 0.1f}}});
        } else {
            pRecord = testsupport::accelerogramRecord(QStringLiteral("A"), autoLimitWave(200, 0.88f), 0.01f);
            pBig = testsupport::accelerogramRecord(QStringLiteral("big"), autoLimitWave(800, 3.5f), 0.01f);
        }
        pBig->pVisible[0] = 0;
        CTremorDoc::updateRecordRanges(pRecord);
        CTremorDoc::updateRecordRanges(pBig);
        testsupport::appendRecord(doc(), pRecord);
        testsupport::appendRecord(doc(), pBig);
        doc().nDisplayMode = bSpectrum ? CTremorDoc::kDisplaySpectra : CTremorDoc::kDisplayTimeSeries;
        doc().allUpdate(true);
        ASSERT_TRUE(frame().runCommand(cmd::kAutoZoom));
    }

    // A sine of a period of 0.4 s at 0.01 s, nSteps + 1 values reaching +-fPeak.
    static std::vector<float> autoLimitWave(int nSteps, float fPeak)
    {
        std::vector<float> values;
        for (int i = 0; i <= nSteps; ++i)
            values.push_back(static_cast<float>(fPeak * std::sin(2.0 * 3.14159265358979 * i / 40.0)));
        values[10] = fPeak;
        values[30] = -fPeak;
        return values;
    }

    // The second record of the chain: "big", or a record read after it.
    static CRecord* recordAt(CTremorDoc& document, int nIndex)
    {
        CRecord* p = document.pFirstRecord;
        for (int i = 0; i < nIndex && p != nullptr; ++i)
            p = p->pNext;
        return p;
    }

    // The record's curve clicked in the project tree and Show (or Hide) chosen for it.
    void showFromTree(const CRecord& record, bool bShow)
    {
        const TreeItemRef ref = TreeItemRef::curve(record.nId, 0);
        ASSERT_NE(pTree->itemOf(ref), nullptr);
        treegestures::click(*pTree, ref);
        const bool bSpectra = record.nKind == CRecord::kSpectra;
        ASSERT_TRUE(frame().runCommand(bShow ? (bSpectra ? cmd::kShowSpectra : cmd::kShowAccelerograms)
                                             : (bSpectra ? cmd::kHideSpectra : cmd::kHideAccelerograms)));
        ASSERT_EQ(record.pVisible[0] != 0, bShow);
    }

    void runStep(const AutoLimitDialogStep& step)
    {
        nAxisDialogAxis = step.nAxis;
        const int nAutoField = step.nFixedField == Model::kMinimum ? Model::kMaximum : Model::kMinimum;
        ModalAnswerer answerer([&step, nAutoField](QDialog& dialog) {
            auto* pAxes = qobject_cast<CAxisSettingsDialog*>(&dialog);
            ASSERT_NE(pAxes, nullptr);
            pAxes->fixedButton(step.nFixedField)->click();
            if (step.szFixedFirst != nullptr) {
                pAxes->valueField(step.nFixedField)->setText(QString::fromLatin1(step.szFixedFirst));
                pAxes->autoButton(nAutoField)->click();
            } else {
                pAxes->autoButton(nAutoField)->setChecked(true);
            }
            pAxes->valueField(step.nFixedField)->setText(QString::fromLatin1(step.szFixed));
            pAxes->accept();
        });
        if (step.bFromSettings)
            pCommands->commands().editAxisParametersFromSettings();
        else
            ASSERT_TRUE(frame().runCommand(cmd::kAxisParameters));
        ASSERT_EQ(answerer.answered(), 1);
    }

    CPlotCommandsHost* pCommands = nullptr;
};

// The curves' extremes on each axis: spectra {0.1, 50} Hz by {0.05, 0.65}, the record {0, 2} s by
// {-0.88, 0.88}.
std::vector<float> autoLimitDataRanges(bool bSpectrum)
{
    return bSpectrum ? std::vector<float>{0.1f, 50.0f, 0.05f, 0.65f} : std::vector<float>{0.0f, 2.0f, -0.88f, 0.88f};
}

// The same for "big", which lies beyond them on every side the cases leave on Auto.
std::vector<float> autoLimitBigRanges(bool bSpectrum)
{
    return bSpectrum ? std::vector<float>{0.1f, 200.0f, 0.005f, 2.6f} : std::vector<float>{0.0f, 8.0f, -3.5f, 3.5f};
}

// The axis on show from 5 Hz ran back to 0 and drew the spectrum mirrored; a logarithmic one from
// 0.3 Hz showed 0.03 to 0.1 Hz and no data; the record's ordinate up to 0.5 started at 0 and lost
// its negative half, and with the time axis' maximum fixed as well read 0 to 0. A curve shown
// later beyond the Auto side (from the tree, read in, or after a save and reopen in either format)
// lay outside the axis, which kept the limit OK had fitted.
TEST_F(AxisAutoLimitAppTest, AnAutoLimitBesideAFixedOneHoldsTheCurvesShownFromOkOnThroughASaveAndReopen)
{
    const AutoLimitCase cases[] = {
        {"spectrum, frequency from 5, maximum Auto", true, false, {{Model::kAbscissa, Model::kMinimum, "5", false, nullptr}}},
        {"spectrum, logarithmic frequency from 0.3, maximum Auto", true, true,
         {{Model::kAbscissa, Model::kMinimum, "0.3", false, nullptr}}},
        {"spectrum, from the settings: ordinate up to 0.4, minimum Auto", true, false,
         {{Model::kOrdinate, Model::kMaximum, "0.4", true, nullptr}}},
        {"spectrum, ordinate from 1 above the data, maximum Auto", true, false,
         {{Model::kOrdinate, Model::kMinimum, "1", false, nullptr}}},
        {"spectrum, Auto clicked beside 80 Hz, then the minimum set to 5", true, false,
         {{Model::kAbscissa, Model::kMinimum, "5", false, "80"}}},
        {"record, ordinate up to 0.5, minimum Auto", false, false, {{Model::kOrdinate, Model::kMaximum, "0.5", false, nullptr}}},
        {"record, ordinate up to 0.5, then the time axis up to 1.5 s", false, false,
         {{Model::kOrdinate, Model::kMaximum, "0.5", false, nullptr},
          {Model::kAbscissa, Model::kMaximum, "1.5", false, nullptr}}},
        {"record, from the settings: time from -1 s below the data, maximum Auto", false, false,
         {{Model::kAbscissa, Model::kMinimum, "-1", true, nullptr}}},
        {"record, ordinate up to -2 below the data, minimum Auto", false, false,
         {{Model::kOrdinate, Model::kMaximum, "-2", false, nullptr}}},
    };
    for (const AutoLimitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        showCurve(c.bSpectrum);
        if (HasFatalFailure())
            return;
        pView->bLogXSpectra = c.bLogAbscissa ? 1 : 0;
        for (const AutoLimitDialogStep& step : c.steps) {
            runStep(step);
            if (HasFatalFailure())
                return;
        }

        // Each step's fixed limit as typed and the curves' extremes held on its Auto side.
        const auto expectAutoLimitsHold = [&c](const std::vector<float>& ranges, const std::vector<float>& data,
                                               const char* szWhen) {
            SCOPED_TRACE(szWhen);
            for (const AutoLimitDialogStep& step : c.steps) {
                const std::size_t nLow = step.nAxis == Model::kAbscissa ? 0 : 2;
                const bool bMaximumAuto = step.nFixedField == Model::kMinimum;
                const float fFixed = QString::fromLatin1(step.szFixed).toFloat();
                const float fLow = ranges[nLow];
                const float fHigh = ranges[nLow + 1];
                SCOPED_TRACE(std::to_string(fLow) + " to " + std::to_string(fHigh));
                EXPECT_EQ(bMaximumAuto ? fLow : fHigh, fFixed) << "the fixed limit as typed";
                EXPECT_LT(fLow, fHigh) << "the axis runs forwards";
                // The curves on the Auto side, where any lie beyond the fixed limit.
                if (bMaximumAuto && data[nLow + 1] > fFixed) {
                    EXPECT_GE(fHigh, data[nLow + 1]);
                }
                if (!bMaximumAuto && data[nLow] < fFixed) {
                    EXPECT_LE(fLow, data[nLow]);
                }
            }
        };
        // The limits of the axes the dialog set (the other axis is fitted with or without the
        // rounding, as the command fits it).
        const auto dialogAxes = [&c](const std::vector<float>& all) {
            std::vector<float> limits;
            for (const AutoLimitDialogStep& step : c.steps) {
                const std::size_t nLow = step.nAxis == Model::kAbscissa ? 0 : 2;
                limits.insert(limits.end(), {all[nLow], all[nLow + 1]});
            }
            return limits;
        };
        const std::vector<float> data = autoLimitDataRanges(c.bSpectrum);
        const std::vector<float> bigData = autoLimitBigRanges(c.bSpectrum);
        const std::vector<float> ranges = doc().axisRanges();
        expectAutoLimitsHold(ranges, data, "after OK");
        const CPlotGeometry geometry = plotgestures::shownGeometry(doc(), *pView);
        if (c.bLogAbscissa) {
            EXPECT_LE(geometry.logX.bounds.dLower, 0.3 * (1.0 + 1e-6));
            EXPECT_GE(geometry.logX.bounds.dUpper, 50.0) << "the spectrum's last frequency on the plot";
        } else {
            EXPECT_LT(geometry.dXLo, geometry.dXHi);
        }
        EXPECT_LT(geometry.dYLo, geometry.dYHi);

        // "big" shown from the tree with the fit switches as OK left them, then hidden again.
        showFromTree(*recordAt(doc(), 1), true);
        expectAutoLimitsHold(doc().axisRanges(), bigData, "big shown");
        showFromTree(*recordAt(doc(), 1), false);
        EXPECT_EQ(dialogAxes(doc().axisRanges()), dialogAxes(ranges)) << "big hidden again: the axes OK gave";

        for (const char* szFile : {"auto limit.trpx", "auto limit.trp"}) {
            SCOPED_TRACE(szFile);
            const QString strPath = dir.filePath(QString::fromLatin1(szFile));
            if (strPath.endsWith(QLatin1String(".trpx"))) {
                ASSERT_TRUE(writeXmlProject(doc(), strPath));
            } else {
                ASSERT_TRUE(writeBinaryProject(doc(), strPath, false));
            }
            doc().SetModifiedFlag(false);
            doc().strMessage = strPath;
            ASSERT_TRUE(frame().runCommand(cmd::kOpenProject));
            const std::vector<float> reopened = doc().axisRanges();
            for (std::size_t i = 0; i < ranges.size(); ++i)
                EXPECT_NEAR(reopened[i], ranges[i], 1e-6 * std::fabs(ranges[i])) << "reopened with the ranges fitted, " << i;
            showFromTree(*recordAt(doc(), 1), true);
            expectAutoLimitsHold(doc().axisRanges(), bigData, "reopened, big shown");
            showFromTree(*recordAt(doc(), 1), false);
        }

        // A record beyond "big" read in (hidden, as an import adds it) and shown.
        CRecord* pHuge = nullptr;
        if (c.bSpectrum) {
            pHuge = testsupport::makeRecord(CRecord::kSpectra, {{{0.1f, 5.0f, 500.0f}, {0.001f, 6.0f, 0.2f}}});
        } else {
            pHuge = testsupport::accelerogramRecord(QStringLiteral("huge"), autoLimitWave(1200, 9.0f), 0.01f);
        }
        pHuge->pVisible[0] = 0;
        CTremorDoc::updateRecordRanges(pHuge);
        testsupport::appendRecord(doc(), pHuge);
        doc().allUpdate(true);
        showFromTree(*pHuge, true);
        const std::vector<float> hugeData{pHuge->pFreqMinimum[0], pHuge->pFreqMaximum[0], pHuge->pAccelMinimum[0],
                                          pHuge->pAccelMaximum[0]};
        expectAutoLimitsHold(doc().axisRanges(), hugeData, "a record read in and shown");
        showFromTree(*pHuge, false);
        EXPECT_EQ(dialogAxes(doc().axisRanges()), dialogAxes(ranges)) << "hidden again: the axes OK gave";

        // A zoom with the mouse inside the view, then "big" shown: the zoom stays.
        const auto within = [&ranges](std::size_t nLow, float fShare) {
            return ranges[nLow] + fShare * (ranges[nLow + 1] - ranges[nLow]);
        };
        plotgestures::dragZoom(doc(), pView, within(0, 0.3f), within(2, 0.7f), within(0, 0.6f), within(2, 0.4f));
        if (HasFatalFailure())
            return;
        const std::vector<float> zoomed = doc().axisRanges();
        ASSERT_NE(zoomed, ranges) << "zoomed";
        showFromTree(*recordAt(doc(), 1), true);
        EXPECT_EQ(doc().axisRanges(), zoomed) << "a zoom stays a zoom";
    }
    pView->bLogXSpectra = 0;
}

} // namespace
