#include "core/axis_dialog_model.h"

#include "core/nice_range.h"
#include "core/plot_state_holder.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"

#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using testsupport::isNear;
using testsupport::makeRecord;
using Model = CAxisDialogModel;

// A spectra document whose spectrum ordinate is fixed at [0.5, 12.345] with a fixed major
// step of 2.5, and whose frequency axis is fully automatic.
class AxisDialogModelTest : public ::testing::Test {
protected:
    AxisDialogModelTest()
    {
        CAxisSettings settings;
        settings.spectrumOrdinate.setFixedRange(0.5f, 12.345f);
        settings.spectrumOrdinate.major = CAxisValue(false, 2.5);
        doc.setAxisSettings(settings);
        doc.SetModifiedFlag(false);
    }

    Model makeModel(int nFirstAxis = Model::kAbscissa, bool bAutoZoom = true)
    {
        return Model(doc, state.state, 0, bAutoZoom, bAutoZoom, nFirstAxis);
    }

    static Model::AxisInput withField(Model::AxisInput input, int nField, const char* szText, bool bAuto)
    {
        input[static_cast<std::size_t>(nField)] = Model::FieldInput{QString::fromLatin1(szText), bAuto};
        return input;
    }

    CTremorDoc doc;
    CPlotStateHolder state;
};

TEST_F(AxisDialogModelTest, RefusesStepsAndRangesThatCannotBeDrawn)
{
    const double dNan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* szName;
        int nField;
        const char* szText;
        bool bAuto;
        int nRefusedField; // -1: accepted
    };
    const Case cases[] = {
        {"zero major step", Model::kMajor, "0", false, Model::kMajor},
        {"negative major step", Model::kMajor, "-1", false, Model::kMajor},
        {"tiny minor step", Model::kMinor, "1e-30", false, Model::kMinor},
        {"step of 1/2000 of the fixed range", Model::kMinor, "0.006", false, Model::kMinor},
        {"step of 1/1000 of the fixed range", Model::kMinor, "0.0119", false, -1},
        {"ordinary step", Model::kMinor, "0.5", false, -1},
        {"automatic step is not looked at", Model::kMinor, "0", true, -1},
        {"maximum equal to the minimum", Model::kMaximum, "0.5", false, Model::kMaximum},
        {"limit beyond single precision", Model::kMinimum, "1e39", false, Model::kMinimum},
        {"text without a number", Model::kMajor, "abc", false, Model::kMajor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        Model model = makeModel(Model::kOrdinate);
        const Model::AxisInput input = withField(model.showAxis(Model::kOrdinate), c.nField, c.szText, c.bAuto);
        const std::optional<Model::Refusal> refusal = model.check(input);
        if (c.nRefusedField < 0) {
            EXPECT_FALSE(refusal);
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->nField, c.nRefusedField);
            EXPECT_FALSE(refusal->strMessage.isEmpty());
        }
    }

    // A stored value that cannot be typed (an older project) is refused unless it is changed.
    CAxisSettings settings = doc.axisSettings();
    settings.spectrumOrdinate.major.value = dNan;
    doc.setAxisSettings(settings);
    Model model = makeModel(Model::kOrdinate);
    Model::AxisInput input = model.showAxis(Model::kOrdinate);
    ASSERT_TRUE(model.check(input));
    EXPECT_EQ(model.check(input)->nField, Model::kMajor);
    input = withField(input, Model::kMajor, "2", false);
    EXPECT_FALSE(model.check(input));
}

TEST_F(AxisDialogModelTest, StepRefusalNamesTheSmallestStepTaken)
{
    const testsupport::LanguageScope english(1);
    Model model = makeModel(Model::kOrdinate);
    const Model::AxisInput input = withField(model.showAxis(Model::kOrdinate), Model::kMajor, "0", false);
    const std::optional<Model::Refusal> refusal = model.check(input);
    ASSERT_TRUE(refusal);
    // Span 12.345 - 0.5 over 1000 lines.
    EXPECT_TRUE(refusal->strMessage.contains(QStringLiteral("0.011845"))) << refusal->strMessage.toStdString();
    EXPECT_TRUE(isNear(minimumAxisStep(0.5, 12.345), 0.011845));
    EXPECT_EQ(minimumAxisStep(std::nullopt, 12.345), Model::kMinimumStep);
    EXPECT_EQ(minimumAxisStep(0.0, 1e-12), Model::kMinimumStep);
}

// The refusal names its limits as single-precision numbers written shortest; a limit typed
// as the message writes it is taken, whatever the stored limits' digits beyond those shown.
TEST_F(AxisDialogModelTest, ALimitTypedAsTheRefusalNamesItIsTaken)
{
    const testsupport::LanguageScope english(1);
    struct NamedLimitCase {
        const char* szName;
        const char* szMinimum; // nullptr: the fixture's stored limits stay
        const char* szMaximum;
        int nField;
        const char* szRefused;
        bool bUpperLimit; // the limit named second is typed, else the first
    };
    const NamedLimitCase cases[] = {
        {"step of the stored range 0.5 .. 12.345", nullptr, nullptr, Model::kMajor, "0", false},
        {"step of the typed range 0.1 .. 0.4", "0.1", "0.4", Model::kMinor, "0", false},
        {"step of the typed range 0 .. 1", "0", "1", Model::kMajor, "0.0001", false},
        {"maximum beyond single precision", nullptr, nullptr, Model::kMaximum, "1e39", true},
        {"minimum beyond single precision", nullptr, nullptr, Model::kMinimum, "-1e39", false},
    };
    const QRegularExpression limits(QStringLiteral("between (\\S+) and (\\S+)\\.$"));
    for (const NamedLimitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Model model = makeModel(Model::kOrdinate);
        // Automatic steps: only the field refused is fixed among them.
        Model::AxisInput input = model.showAxis(Model::kOrdinate);
        input[Model::kMajor].bAuto = true;
        input[Model::kMinor].bAuto = true;
        if (c.szMinimum != nullptr) {
            input = withField(input, Model::kMinimum, c.szMinimum, false);
            input = withField(input, Model::kMaximum, c.szMaximum, false);
        }
        const std::optional<Model::Refusal> refusal = model.check(withField(input, c.nField, c.szRefused, false));
        ASSERT_TRUE(refusal);
        const QRegularExpressionMatch match = limits.match(refusal->strMessage.trimmed());
        ASSERT_TRUE(match.hasMatch()) << refusal->strMessage.toStdString();
        const QByteArray named = match.captured(c.bUpperLimit ? 2 : 1).toLatin1();
        SCOPED_TRACE(named.constData());

        EXPECT_FALSE(model.check(withField(input, c.nField, named.constData(), false)));
    }
}

// The document holds the limits as floats in m/s²: in a unit of a factor above 1 they reach
// beyond the float range (3.33e+40 cm/sec² is 3.33e+38 m/s²), in g they end below it. A limit up
// to the largest float in m/s² is taken, one beyond it refused with the range in the shown unit,
// the limit the refusal names is taken when typed, and OK leaves a finite limit in the document.
TEST_F(AxisDialogModelTest, FixedLimitsReachTheLargestFloatOfTheBaseUnitInEveryUnit)
{
    const testsupport::LanguageScope english(1);
    const testsupport::UnitTablesScope units;
    ASSERT_TRUE(units.bLoaded);
    struct ShownLimitCase {
        const char* szName;
        int nAccelerationUnit;
        const char* szMaximum;
        bool bTaken;
    } const cases[] = {
        {"cm/sec², 3.33e+38 m/s²", 1, "3.33e+40", true},
        {"cm/sec², beyond the largest float in m/s²", 1, "3.5e+40", false},
        {"g, 2.9e+38 m/s²", 2, "3e+37", true},
        {"g, 2.9e+39 m/s²", 2, "3e+38", false},
        {"m/sec², below the largest float", 0, "3e+38", true},
        {"m/sec², beyond it", 0, "1e+39", false},
    };
    const QRegularExpression limits(QStringLiteral("between (\\S+) and (\\S+)\\.$"));
    for (const ShownLimitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CSettings::instance().units.setCurrentUnit(c.nAccelerationUnit, 0);
        Model model = makeModel(Model::kOrdinate);
        Model::AxisInput input = model.showAxis(Model::kOrdinate);
        input[Model::kMajor].bAuto = true;
        input = withField(input, Model::kMaximum, c.szMaximum, false);
        const std::optional<Model::Refusal> refusal = model.check(input);
        EXPECT_EQ(!refusal, c.bTaken);
        if (refusal) {
            EXPECT_EQ(refusal->nField, Model::kMaximum);
            const QRegularExpressionMatch match = limits.match(refusal->strMessage.trimmed());
            ASSERT_TRUE(match.hasMatch()) << refusal->strMessage.toStdString();
            input = withField(input, Model::kMaximum, match.captured(2).toLatin1().constData(), false);
            SCOPED_TRACE(input[Model::kMaximum].strText.toStdString());
            EXPECT_FALSE(model.check(input));
        }
        model.storeShownAxis(input, false);
        model.apply(doc, nullptr, model.initialOrdinateTitle(), model.initialAbscissaTitle());
        EXPECT_TRUE(std::isfinite(doc.fAxisAMaximum));
        EXPECT_GT(doc.fAxisAMaximum, 1e37f);
    }
}

TEST_F(AxisDialogModelTest, UnchangedOkKeepsStoredValuesExactly)
{
    Model model = makeModel(Model::kOrdinate);
    const Model::AxisInput input = model.showAxis(Model::kOrdinate);
    EXPECT_EQ(input[Model::kMaximum].strText, QStringLiteral("12.3"));
    ASSERT_FALSE(model.check(input));
    model.storeShownAxis(input, false);
    model.apply(doc, &state, model.initialOrdinateTitle(), model.initialAbscissaTitle());

    EXPECT_EQ(doc.axisSettings().spectrumOrdinate.maximum.value, static_cast<double>(12.345f));
    EXPECT_EQ(doc.fAxisAMaximum, 12.345f);
    EXPECT_EQ(doc.fAxisAMinimum, 0.5f);
}

TEST_F(AxisDialogModelTest, TypedValuesAreStoredAndSurviveAnAxisSwitch)
{
    Model model = makeModel(Model::kAbscissa);
    Model::AxisInput abscissa = model.showAxis(Model::kAbscissa);
    abscissa = withField(abscissa, Model::kMaximum, "50", false);
    abscissa = withField(abscissa, Model::kMinimum, "0,1", false);
    ASSERT_FALSE(model.check(abscissa));
    model.storeShownAxis(abscissa, true);

    const Model::AxisInput ordinate = model.showAxis(Model::kOrdinate);
    model.storeShownAxis(ordinate, false);
    const Model::AxisInput shownAgain = model.showAxis(Model::kAbscissa);
    EXPECT_EQ(shownAgain[Model::kMaximum].strText, QStringLiteral("50"));
    EXPECT_EQ(shownAgain[Model::kMinimum].strText, QStringLiteral("0.1"));
    EXPECT_FALSE(shownAgain[Model::kMaximum].bAuto);
    EXPECT_TRUE(model.logScale(Model::kAbscissa));

    model.storeShownAxis(shownAgain, true);
    const CAxisRange range = model.workingSettings().spectrumAbscissa;
    EXPECT_EQ(range.maximum, CAxisValue(false, 50.0));
    EXPECT_EQ(range.minimum, CAxisValue(false, 0.1));
    EXPECT_EQ(model.workingSettings().spectrumOrdinate, doc.axisSettings().spectrumOrdinate);
}

TEST_F(AxisDialogModelTest, OrdinateIsShownAndReadInTheCurrentUnit)
{
    const testsupport::UnitTablesScope units;
    ASSERT_TRUE(units.bLoaded);
    CSettings::instance().units.setCurrentUnit(1, 0); // cm/sec2, factor 100
    CAxisSettings settings;
    settings.spectrumOrdinate.setMaximum(9.81f);
    doc.setAxisSettings(settings);

    Model model = makeModel(Model::kOrdinate);
    Model::AxisInput input = model.showAxis(Model::kOrdinate);
    EXPECT_EQ(input[Model::kMaximum].strText, QStringLiteral("981"));
    input = withField(input, Model::kMaximum, "500", false);
    model.storeShownAxis(input, false);
    EXPECT_TRUE(isNear(model.workingSettings().spectrumOrdinate.maximum.value, 5.0));
    EXPECT_EQ(model.displayFactor(Model::kAbscissa), 1.0);
}

TEST_F(AxisDialogModelTest, WithoutAutoZoomFixedLimitsShowTheDocumentsLimits)
{
    CAxisSettings settings;
    settings.spectrumAbscissa.setFixedRange(1.0f, 40.0f);
    doc.setAxisSettings(settings);
    doc.fAxisFMinimum = 2.0f;
    doc.fAxisFMaximum = CTremorDoc::kUnsetMaximum;

    const Model zoomed = Model(doc, state.state, 0, true, true, 0);
    EXPECT_EQ(zoomed.workingSettings().spectrumAbscissa.minimum.value, 1.0);
    EXPECT_EQ(zoomed.workingSettings().spectrumAbscissa.maximum.value, 40.0);

    const Model fixed = Model(doc, state.state, 0, false, true, 0);
    EXPECT_EQ(fixed.workingSettings().spectrumAbscissa.minimum.value, 2.0);
    EXPECT_EQ(fixed.workingSettings().spectrumAbscissa.maximum.value, 1.0) << "an unset maximum shows 1";
    EXPECT_EQ(fixed.workingSettings().spectrumOrdinate, doc.axisSettings().spectrumOrdinate);
}

TEST_F(AxisDialogModelTest, AutomaticLimitsCoverVisibleCurvesOfThePlottedQuantityOnly)
{
    CNiceRange::clearCache();
    Model empty = makeModel(Model::kAbscissa);
    Model::AxisInput input = empty.showAxis(Model::kAbscissa);
    // Without records: 0 and 1 before rounding; [0, 1] is already round.
    EXPECT_EQ(empty.automaticLimit(Model::kMinimum, withField(input, Model::kMaximum, "1", false), nullptr),
              QStringLiteral("0"));
    EXPECT_EQ(empty.automaticLimit(Model::kMaximum, withField(input, Model::kMinimum, "0", false), nullptr),
              QStringLiteral("1"));
    EXPECT_FALSE(empty.automaticLimit(Model::kMajor, input, nullptr));

    CRecord* pSpectra = makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}, {{1, 2}, {1, 2}}});
    pSpectra->pQuantity = {0, 1, 0, 0};
    pSpectra->pVisible = {1, 1, 0, 0};
    pSpectra->pFreqMaximum = {8.0f, 500.0f, 900.0f, 0.0f};   // curve 2 is velocity, curve 3 hidden
    pSpectra->pFreqMinimum = {0.2f, 0.01f, 0.01f, 0.0f};
    CRecord* pAccelerogram = makeRecord(CRecord::kAccelerograms, {{{0, 1}, {0, 1}}});
    pAccelerogram->pQuantity = {0, 0};
    pAccelerogram->pFreqMaximum = {700.0f, 0.0f};
    pSpectra->pNext = pAccelerogram;
    doc.pFirstRecord = pSpectra;

    Model model = makeModel(Model::kAbscissa);
    input = withField(model.showAxis(Model::kAbscissa), Model::kMinimum, "0", false);
    const std::optional<QString> strMaximum = model.automaticLimit(Model::kMaximum, input, doc.pFirstRecord);
    ASSERT_TRUE(strMaximum);
    // 8 paired with 0 and rounded outward with margin 1.05: the next nice limit above 8.4.
    float fLow = 0.0f, fHigh = 8.0f;
    CNiceRange::roundRange(fLow, fHigh, 1.05);
    EXPECT_EQ(*strMaximum, QString::number(static_cast<double>(fHigh)));
    EXPECT_LT(fHigh, 500.0f);

    // The computed value is taken exactly while its text stays.
    input = withField(input, Model::kMaximum, qPrintable(*strMaximum), true);
    model.storeShownAxis(input, false);
    EXPECT_EQ(model.workingSettings().spectrumAbscissa.maximum, CAxisValue(true, static_cast<double>(fHigh)));
}

// The Auto button beside a fixed limit gives the limit OK fits: the curves' extreme on its side
// rounded outward, and, where the fixed limit lies past every point on that side, one width of
// the curves beyond it. It used to pair the data's extreme with the fixed limit as it came, and
// gave an inverted pair back (8 beside a minimum of 30).
TEST_F(AxisDialogModelTest, AnAutomaticLimitBesideAFixedOneHoldsTheCurvesOnItsSideAndRunsForwards)
{
    // The curve's own abscissa range is [0.5, 8].
    CRecord* pSpectra = makeRecord(CRecord::kSpectra, {{{1, 2}, {1, 2}}});
    pSpectra->pQuantity = {0, 0};
    pSpectra->pVisible = {1, 1};
    pSpectra->pFreqMaximum = {8.0f, 0.0f};
    pSpectra->pFreqMinimum = {0.5f, 0.0f};
    doc.pFirstRecord = pSpectra;
    struct BesideFixedCase {
        const char* szName;
        int nAutoField;
        int nFixedField;
        const char* szFixed;
        const char* szExpected;
    };
    const BesideFixedCase cases[] = {
        {"minimum 5 inside the data: [5, 8]", Model::kMaximum, Model::kMinimum, "5", "8"},
        {"minimum -10 below the data: [-10, 10]", Model::kMaximum, Model::kMinimum, "-10", "10"},
        {"minimum 30 above the data: 30 + 7.5 rounded", Model::kMaximum, Model::kMinimum, "30", "38"},
        {"boundary: minimum 8 on the data's maximum", Model::kMaximum, Model::kMinimum, "8", "16"},
        {"maximum 4 inside the data: [0.5, 4]", Model::kMinimum, Model::kMaximum, "4", "0.5"},
        {"maximum 0 below the data: 0 - 7.5 rounded", Model::kMinimum, Model::kMaximum, "0", "-8"},
        {"maximum 20 above the data: [0, 20]", Model::kMinimum, Model::kMaximum, "20", "0"},
    };
    for (const BesideFixedCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Model model = makeModel(Model::kAbscissa);
        const Model::AxisInput input = withField(model.showAxis(Model::kAbscissa), c.nFixedField, c.szFixed, false);

        EXPECT_EQ(model.automaticLimit(c.nAutoField, input, doc.pFirstRecord), QString::fromLatin1(c.szExpected));
    }
}

// OK with one limit fixed and the other left on Auto, on both axes of both plot kinds, the fixed
// limit inside the curves, on the far side of them and past them on the Auto side: the Auto
// limit is fitted to the curves shown, holds them on its side and lies beyond the fixed limit by
// at least their width where they give nothing there. OK used to take the Auto field's stored
// value (0) as the limit: a spectrum's frequency axis from 5 ran back to 0, a record's ordinate
// up to 0.5 started at 0 and lost its negative half.
// Every later fit with the axis' switch off (a curve shown, hidden, added or edited, the page
// entered) fits the Auto limit the same way while the fixed end is the setting's: a curve shown
// past the Auto side moves it there, hidden again the axis is the one OK gave; a zoom, which
// moves the fixed end, stays as it is. Later fits used to leave the Auto limit where OK put it,
// with the curve shown beyond it.
TEST_F(AxisDialogModelTest, AnAutomaticLimitBesideAFixedOneHoldsTheCurvesShownFromOkOn)
{
    // A spectrum of 0.1 to 50 Hz and 0.05 to 0.65 m/s2, and a record of 2 s between -0.88 and
    // 0.88 m/s2; each with a second curve, hidden, ten widths of the first beyond it on every
    // side.
    CRecord* pSpectrum = makeRecord(CRecord::kSpectra, {{{0.1f, 1.0f, 5.0f, 50.0f}, {0.05f, 0.65f, 0.3f, 0.1f}},
                                                        {{-498.9f, 549.0f}, {-5.95f, 6.65f}}});
    CRecord* pRecord = makeRecord(CRecord::kAccelerograms, {{{0.0f, 0.5f, 1.0f, 2.0f}, {0.0f, 0.88f, -0.88f, 0.1f}},
                                                            {{-20.0f, 22.0f}, {-18.48f, 18.48f}}});
    pSpectrum->pVisible[1] = 0;
    pRecord->pVisible[1] = 0;
    CTremorDoc::updateRecordRanges(pSpectrum);
    CTremorDoc::updateRecordRanges(pRecord);
    pSpectrum->pNext = pRecord;
    doc.pFirstRecord = pSpectrum;
    doc.setAxisSettings(CAxisSettings());
    enum Where { kInside, kFarSide, kPast };
    struct AutoBesideFixedCase {
        int nMode;
        int nAxis;
        bool bMaximumAuto;
        Where eWhere;
        float fDataLow;
        float fDataHigh;
    };
    std::vector<AutoBesideFixedCase> cases;
    for (int nMode : {CTremorDoc::kDisplaySpectra, CTremorDoc::kDisplayTimeSeries}) {
        for (int nAxis : {Model::kAbscissa, Model::kOrdinate}) {
            const bool bSpectra = nMode == CTremorDoc::kDisplaySpectra;
            const float fLow = nAxis == Model::kAbscissa ? (bSpectra ? 0.1f : 0.0f) : (bSpectra ? 0.05f : -0.88f);
            const float fHigh = nAxis == Model::kAbscissa ? (bSpectra ? 50.0f : 2.0f) : (bSpectra ? 0.65f : 0.88f);
            for (bool bMaximumAuto : {true, false})
                for (Where eWhere : {kInside, kFarSide, kPast})
                    cases.push_back({nMode, nAxis, bMaximumAuto, eWhere, fLow, fHigh});
        }
    }
    for (const AutoBesideFixedCase& c : cases) {
        const char* szWhere[] = {"inside the curves", "on their far side", "past them"};
        SCOPED_TRACE(std::string(c.nMode == 0 ? "spectra, " : "accelerograms, ") +
                     (c.nAxis == Model::kAbscissa ? "abscissa, " : "ordinate, ") +
                     (c.bMaximumAuto ? "maximum Auto, fixed minimum " : "minimum Auto, fixed maximum ") +
                     szWhere[c.eWhere]);
        doc.setDisplayMode(c.nMode);
        // Only this axis has a limit fixed.
        doc.setAxisSettings(CAxisSettings());
        const float fWidth = c.fDataHigh - c.fDataLow;
        // Toward the Auto side: up for an Auto maximum.
        const float fToward = c.bMaximumAuto ? 1.0f : -1.0f;
        const float fMiddle = (c.fDataLow + c.fDataHigh) / 2.0f;
        const float fAutoEnd = c.bMaximumAuto ? c.fDataHigh : c.fDataLow;
        const float fFarEnd = c.bMaximumAuto ? c.fDataLow : c.fDataHigh;
        const float fFixed = c.eWhere == kInside    ? fMiddle
                             : c.eWhere == kFarSide ? fFarEnd - fToward * fWidth / 2.0f
                                                    : fAutoEnd + fToward * fWidth / 2.0f;
        Model model = makeModel(c.nAxis);
        const int nFixedField = c.bMaximumAuto ? Model::kMinimum : Model::kMaximum;
        const int nAutoField = c.bMaximumAuto ? Model::kMaximum : Model::kMinimum;
        Model::AxisInput input = model.showAxis(c.nAxis);
        input = withField(input, nFixedField, qPrintable(QString::number(static_cast<double>(fFixed), 'g', 9)), false);
        input = withField(input, nAutoField, "0", true);
        ASSERT_FALSE(model.check(input));
        model.storeShownAxis(input, false);

        model.apply(doc, &state, model.initialOrdinateTitle(), model.initialAbscissaTitle());

        const std::vector<float> ranges = doc.axisRanges();
        const float fMinimum = ranges[c.nAxis == Model::kAbscissa ? 0 : 2];
        const float fMaximum = ranges[c.nAxis == Model::kAbscissa ? 1 : 3];
        const float fAuto = c.bMaximumAuto ? fMaximum : fMinimum;
        EXPECT_EQ(c.bMaximumAuto ? fMinimum : fMaximum, fFixed) << "the fixed limit as typed";
        EXPECT_LT(fMinimum, fMaximum) << "the axis runs forwards";
        if (c.eWhere == kPast)
            EXPECT_GE(fToward * (fAuto - fFixed), fWidth) << "a width of the curves beyond the fixed limit";
        else
            EXPECT_GE(fToward * (fAuto - fAutoEnd), 0.0f) << "the curves held on the Auto side";
        const CAxisRange axis = c.nAxis == Model::kAbscissa ? doc.axisSettings().abscissa(c.nMode != 0 ? 1 : 0)
                                                            : doc.axisSettings().ordinate(c.nMode != 0 ? 1 : 0);
        EXPECT_EQ(c.bMaximumAuto ? axis.maximum : axis.minimum, CAxisValue(true, static_cast<double>(fAuto)))
            << "the setting stays automatic and keeps the limit fitted";

        // The curve beyond shown, with the fit switches off.
        CRecord* pShown = c.nMode == CTremorDoc::kDisplaySpectra ? pSpectrum : pRecord;
        const bool bOrdinate = c.nAxis == Model::kOrdinate;
        const float fBigAutoEnd = c.bMaximumAuto ? (bOrdinate ? pShown->pAccelMaximum[1] : pShown->pFreqMaximum[1])
                                                 : (bOrdinate ? pShown->pAccelMinimum[1] : pShown->pFreqMinimum[1]);
        const std::size_t nLow = c.nAxis == Model::kAbscissa ? 0 : 2;
        const auto axisOf = [nLow](const std::vector<float>& all) {
            return std::vector<float>{all[nLow], all[nLow + 1]};
        };
        pShown->pVisible[1] = 1;
        doc.autoScale(0, false, false, false);
        const std::vector<float> shown = axisOf(doc.axisRanges());
        EXPECT_EQ(shown[c.bMaximumAuto ? 0 : 1], fFixed) << "the fixed limit kept with the curve beyond shown";
        EXPECT_GE(fToward * (shown[c.bMaximumAuto ? 1 : 0] - fBigAutoEnd), 0.0f)
            << "the curve beyond held on the Auto side: " << shown[0] << " to " << shown[1];

        pShown->pVisible[1] = 0;
        doc.autoScale(0, false, false, false);
        EXPECT_EQ(axisOf(doc.axisRanges()), axisOf(ranges)) << "hidden again, the axis OK gave";

        // A zoom inside the axis (its fixed end moved), then the curve beyond shown again.
        const float fQuarter = (fMaximum - fMinimum) / 4.0f;
        float& fZoomMinimum = c.nMode == CTremorDoc::kDisplaySpectra
                                  ? (nLow == 0 ? doc.fAxisFMinimum : doc.fAxisAMinimum)
                                  : (nLow == 0 ? doc.fAxisFMinimumAccel : doc.fAxisAMinimumAccel);
        float& fZoomMaximum = c.nMode == CTremorDoc::kDisplaySpectra
                                  ? (nLow == 0 ? doc.fAxisFMaximum : doc.fAxisAMaximum)
                                  : (nLow == 0 ? doc.fAxisFMaximumAccel : doc.fAxisAMaximumAccel);
        fZoomMinimum = fMinimum + fQuarter;
        fZoomMaximum = fMaximum - fQuarter;
        const std::vector<float> zoomed = doc.axisRanges();
        pShown->pVisible[1] = 1;
        doc.autoScale(0, false, false, false);
        EXPECT_EQ(doc.axisRanges(), zoomed) << "a zoom stays a zoom";
        pShown->pVisible[1] = 0;
    }
}

TEST_F(AxisDialogModelTest, OkWritesSettingsLimitsLogFlagsAndTitles)
{
    state.state.nLogXSpectra = 1;
    state.state.nLogYAccel = 1;
    state.state.nAxisTitleLanguage = 1;
    doc.fAxisFMinimum = 1.0f;
    doc.fAxisFMaximum = 2.0f;
    doc.fAxisAMinimum = 3.0f;
    doc.fAxisAMaximum = 4.0f;

    Model model = makeModel(Model::kAbscissa);
    EXPECT_TRUE(model.logScale(Model::kAbscissa));
    EXPECT_FALSE(model.logScale(Model::kOrdinate));
    // The minimum stays automatic though its field holds 0.25: beside the fixed maximum it is
    // fitted, not taken from the field. Without curves it lies the fixed limit's magnitude below
    // it, rounded: [0, 33].
    Model::AxisInput input = withField(model.showAxis(Model::kAbscissa), Model::kMinimum, "0.25", true);
    input = withField(input, Model::kMaximum, "33", false);
    model.storeShownAxis(input, false);
    model.apply(doc, &state, QStringLiteral("Acc"), QStringLiteral("Freq"));

    CAxisSettings expectedSettings = model.workingSettings();
    expectedSettings.spectrumAbscissa.minimum = CAxisValue(true, 0.0);
    EXPECT_EQ(doc.axisSettings(), expectedSettings) << "the automatic limit keeps the value fitted";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.zoomDepth(), 1);
    EXPECT_EQ(doc.zoomRing[0][0], 1.0f) << "the limits before OK went to the Rollback history";
    EXPECT_EQ(doc.fAxisFMinimum, 0.0f);
    EXPECT_EQ(doc.fAxisFMaximum, 33.0f);
    EXPECT_EQ(doc.fAxisAMinimum, 0.5f);
    EXPECT_EQ(doc.fAxisAMaximum, 12.345f);
    EXPECT_EQ(state.state.nLogXSpectra, 0);
    EXPECT_EQ(state.state.nLogYSpectra, 0);
    EXPECT_EQ(state.state.nLogYAccel, 1) << "the other plot kind keeps its flags";
    EXPECT_EQ(doc.axisLabel(true, CTremorDoc::kLabelAcceleration), QStringLiteral("Acc"));
    EXPECT_EQ(doc.axisLabel(true, CTremorDoc::kLabelFrequency), QStringLiteral("Freq"));
}

TEST_F(AxisDialogModelTest, AccelerogramPagesEditTheTimeAxes)
{
    doc.setDisplayMode(CTremorDoc::kDisplayTimeSeries);
    Model model = makeModel(7); // any other first axis shows the abscissa
    EXPECT_EQ(model.plotKind(), 1);
    EXPECT_EQ(model.firstAxis(), Model::kAbscissa);
    Model::AxisInput input = withField(model.showAxis(Model::kAbscissa), Model::kMaximum, "20", false);
    model.storeShownAxis(input, false);
    model.apply(doc, nullptr, model.initialOrdinateTitle(), QStringLiteral("t"));
    EXPECT_EQ(doc.fAxisFMaximumAccel, 20.0f);
    EXPECT_EQ(doc.axisSettings().accelAbscissa.maximum, CAxisValue(false, 20.0));
    EXPECT_EQ(doc.axisSettings().spectrumAbscissa, CAxisRange());
    EXPECT_EQ(doc.axisLabel(false, CTremorDoc::kLabelTime), QStringLiteral("t"));
}

} // namespace
