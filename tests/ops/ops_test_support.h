#pragma once
// Shared by the operation tests and the tests of their command handlers: calculation settings
// and a profile file of the test's own, accelerogram samples and files, a record chain owned by
// the test, and the records and messages of a result. The number comparison, small records,
// chain walks and scripted answers are those of tests/support.
#include "core/curve_ref.h"
#include "core/record.h"
#include "core/spectrum_calc_settings.h"
#include "ops/frequency_range_rules.h"
#include "ops/manual_spectrum.h"
#include "ops/op_result.h"
#include "ops/resample_walk.h"
#include "ops/spectrum_calc_profiles.h"

#include "support/number_compare.h"
#include "support/step_ramps.h"
#include "support/test_files.h"
#include "support/test_records.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace opstest {

inline CSpectrumCalcSettings settingsOf(int nKind, float fMin, float fMax, float fStep, std::vector<float> dampings,
                                        int nPrototype = 0)
{
    CSpectrumCalcSettings settings;
    settings.kind = nKind;
    settings.fMin = fMin;
    settings.fMax = fMax;
    settings.step = fStep;
    settings.damping = std::move(dampings);
    settings.prototypeIndex = nPrototype;
    return settings;
}

// The frequency range fields of a calculation dialog, as the user leaves them.
inline CFrequencyRangeFields fieldsOf(int nKind, float fMin, float fMax, float fStep, int nPrototype = -1)
{
    return {nKind, fMin, fMax, fStep, nPrototype};
}

// oscresp.ini of the test's own while the scope lives; the profiles are loaded from it.
class ProfileFileScope {
public:
    explicit ProfileFileScope(const QByteArray& baText)
    {
        strPath = testsupport::writeFile(dir, QStringLiteral("oscresp.ini"), baText);
        CSpectrumCalcProfiles::instance().setFilePath(strPath);
        CSpectrumCalcProfiles::instance().load();
    }
    ~ProfileFileScope()
    {
        CSpectrumCalcProfiles::instance().setFilePath(dir.filePath(QStringLiteral("absent.ini")));
        CSpectrumCalcProfiles::instance().load();
    }
    ProfileFileScope(const ProfileFileScope&) = delete;
    ProfileFileScope& operator=(const ProfileFileScope&) = delete;

    const QString& path() const { return strPath; }

private:
    QTemporaryDir dir;
    QString strPath;
};

constexpr const char* kBaseProfile = "[base]\nalgorithm=SP_PSA\npfrac=20\nnsmax=-1\nnmmax=-1\n";

// A·sin(2π·f·t) at t = i·dt.
inline std::vector<float> sineSamples(double dAmp, double dFreq, double dDt, int n)
{
    std::vector<float> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = static_cast<float>(dAmp * std::sin(2.0 * std::numbers::pi * dFreq * i * dDt));
    return v;
}

// A reproducible rough record with content over the whole band.
inline std::vector<float> roughSamples(int n, unsigned uSeed)
{
    std::vector<float> v(static_cast<std::size_t>(n));
    unsigned u = uSeed;
    double dLow = 0.0;
    for (int i = 0; i < n; ++i) {
        u = u * 1664525u + 1013904223u;
        dLow += 0.5 * (static_cast<double>(u >> 8) / 16777216.0 - 0.5 - dLow);
        v[static_cast<std::size_t>(i)] = static_cast<float>(dLow);
    }
    return v;
}

// Accelerogram files of the test's own, in a temporary folder.
class AccelFiles {
public:
    QString write(const QString& strName, const QByteArray& baText)
    {
        return testsupport::writeFile(dir, strName, baText);
    }
    QString path(const QString& strName) const { return dir.filePath(strName); }

    // A TH file of the samples at step dt.
    QString writeTh(const QString& strName, const std::vector<float>& values, double dDt)
    {
        QByteArray baText = QByteArray::number(static_cast<int>(values.size())) + ' ' + QByteArray::number(dDt) + '\n';
        for (float f : values)
            baText += QByteArray::number(f, 'g', 9) + '\n';
        return write(strName, baText);
    }

    // A Time - Acceleration file of the times and rough samples.
    QString writeTimeAcceleration(const QString& strName, const std::vector<double>& times)
    {
        QByteArray baText;
        const std::vector<float> values = roughSamples(static_cast<int>(times.size()), 9u);
        for (std::size_t i = 0; i < times.size(); ++i)
            baText += QByteArray::number(times[i], 'f', 6) + '\t' + QByteArray::number(values[i], 'g', 9) + '\n';
        return write(strName, baText);
    }

    // A raw file: one sample a line.
    QString writeRaw(const QString& strName, const std::vector<float>& values)
    {
        QByteArray baText;
        for (float f : values)
            baText += QByteArray::number(f, 'g', 9) + '\n';
        return write(strName, baText);
    }

private:
    QTemporaryDir dir;
};

// A chain of records as a document holds one, owned here: the input of the operations, and the
// records they made once taken in.
class RecordChain {
public:
    RecordChain() = default;
    ~RecordChain() { deleteRecordChain(pFirst); }
    RecordChain(const RecordChain&) = delete;
    RecordChain& operator=(const RecordChain&) = delete;

    // Links the record at the end and returns it.
    CRecord* add(CRecord* pRecord)
    {
        pRecord->pNext = nullptr;
        testsupport::appendRecord(pFirst, pRecord);
        return pRecord;
    }
    // Takes the records the result made, in order.
    void take(OpResult& result)
    {
        for (OpRecord& made : result.records)
            add(made.pRecord.release());
        result.records.clear();
    }
    const CRecord* first() const { return pFirst; }
    std::vector<const CRecord*> records() const { return testsupport::chainRecords(pFirst); }

private:
    CRecord* pFirst = nullptr;
};

// A spectra record of one visible curve named strName, of the damping in percent, linked at the
// end of the chain; the reference of its curve.
inline CurveRef addSpectrumCurve(RecordChain& chain, const QString& strName, std::vector<float> x, std::vector<float> y,
                                 float fDamping = 5.0f)
{
    CRecord* pRecord = testsupport::makeRecord(CRecord::kSpectra, {{std::move(x), std::move(y)}});
    pRecord->curveNames[0] = strName;
    pRecord->pDamping[0] = fDamping;
    return {chain.add(pRecord)->nId, 0};
}

// The points of a curve as (frequency, ordinate) pairs, ascending in frequency.
using testsupport::PointList;

// A spectrum curve given by its points, linked at the end of the chain as addSpectrumCurve does.
inline CurveRef addPointsCurve(RecordChain& chain, const QString& strName, const PointList& points,
                               float fDamping = 5.0f)
{
    std::vector<float> x, y;
    for (const auto& [fX, fY] : points) {
        x.push_back(fX);
        y.push_back(fY);
    }
    return addSpectrumCurve(chain, strName, std::move(x), std::move(y), fDamping);
}

// On a logarithmic frequency axis a frequency is resampled at its logarithm rounded to a float,
// up to 1e-7 off: a curve's own points are read at the same rounded keys, but a point inside
// another curve's ramp 1e-4 Hz wide at 8 Hz lies a hundredth of the ramp off, where the steep
// ramp reads a few percent off. There the ramps are ten times wider, the tolerance too.
inline testsupport::StepRampComparison rampComparison(bool bLinearX)
{
    if (bLinearX)
        return {};
    testsupport::StepRampComparison comparison;
    comparison.dWidth = 1e-3;
    comparison.dRelTol = 1e-2;
    return comparison;
}

// A curve that rises from 1 to 9 at 10 Hz over a hair dRise Hz wide, then humps and falls.
inline PointList nearRisePoints(double dRise)
{
    return {{1, 1}, {10, 1}, {static_cast<float>(10.0 + dRise), 9}, {15, 9.5f}, {20, 2}, {25, 5}, {30, 1}};
}

// A point as "(x, y)" with every digit of its floats, for a failure message.
inline std::string pointText(const std::pair<float, float>& point)
{
    return QString::asprintf("(%.9g, %.9g)", static_cast<double>(point.first), static_cast<double>(point.second))
        .toStdString();
}

// Rises a hair wide resampled on a logarithmic frequency axis, where the keys are logarithms
// rounded to floats and the point at either end of the rise may round to a key above or below
// its own logarithm; the linear axes beside them.
struct NearRiseCase {
    const char* szName;
    double dRise;
    ResampleAxes axes;
};
inline std::vector<NearRiseCase> nearRiseCases()
{
    return {
        {"rise 1e-5 Hz wide, log frequency", 1e-5, {false, true}},
        {"rise 1e-5 Hz wide, log axes", 1e-5, {false, false}},
        {"rise 1e-4 Hz wide, log frequency", 1e-4, {false, true}},
        {"rise 1e-4 Hz wide, log axes", 1e-4, {false, false}},
        {"rise 1e-3 Hz wide, log frequency", 1e-3, {false, true}},
        {"rise 1e-3 Hz wide, log axes", 1e-3, {false, false}},
        {"rise 1e-5 Hz wide, linear axes", 1e-5, {true, true}},
    };
}

// Sets of spectrum curves with steps, each with a curve without one beside them, for comparing
// what an operation makes of them with what it makes of the same curves with their steps opened
// (testsupport::rampedPoints). Every curve starts at 2 Hz or below a step's frequency, so a curve extended
// below its first frequency is extended along a segment that is no step.
struct SteppedCurvesCase {
    const char* szName;
    std::vector<PointList> curves;
};
inline std::vector<SteppedCurvesCase> steppedCurveCases()
{
    const PointList plain{{2, 3}, {12, 4}, {33, 1}};
    return {
        {"upward step", {{{2, 2}, {5.3f, 3}, {5.3f, 6}, {8, 5}}, plain}},
        {"downward step", {{{2, 2}, {5.3f, 6}, {5.3f, 3}, {8, 5}}, plain}},
        {"step at the first point", {{{2, 1}, {2, 4}, {8, 5}}, plain}},
        {"step at the last point", {{{2, 2}, {8, 5}, {8, 1}}, plain}},
        {"steps of two curves at one frequency",
         {{{2, 2}, {5.3f, 3}, {5.3f, 6}, {8, 5}}, {{1, 4}, {5.3f, 4}, {5.3f, 1}, {10, 2}}, plain}},
        {"steps of two curves at different frequencies",
         {{{2, 2}, {5.3f, 3}, {5.3f, 6}, {8, 5}}, {{1, 4}, {4, 4}, {4, 2}, {10, 2}}, plain}},
        {"a run of three points at one frequency", {{{2, 2}, {5.3f, 3}, {5.3f, 7}, {5.3f, 4}, {8, 5}}, plain}},
        {"a run of three against a step of two at one frequency",
         {{{2, 2}, {5.3f, 3}, {5.3f, 7}, {5.3f, 5}, {8, 5}}, {{1, 4}, {5.3f, 4}, {5.3f, 8}, {10, 2}}, plain}},
        {"runs of three and four at one frequency",
         {{{2, 2}, {5.3f, 3}, {5.3f, 7}, {5.3f, 5}, {8, 5}},
          {{1, 4}, {5.3f, 4}, {5.3f, 2}, {5.3f, 6}, {5.3f, 8}, {10, 2}},
          plain}},
    };
}

// A spectrum the user clicks into the plot (Spectrum > User input), the points in click order,
// with the damping in percent, linked at the end of the chain as the manual input adds it; the
// reference of its curve.
inline CurveRef addClickedSpectrum(RecordChain& chain, const QString& strName,
                                   const std::vector<std::pair<float, float>>& clicks, float fDamping = 5.0f)
{
    std::vector<float> x, y;
    for (const auto& [fX, fY] : clicks) {
        x.push_back(fX);
        y.push_back(fY);
    }
    ManualSpectrumParams params;
    params.strName = strName;
    params.dDamping = fDamping;
    OpResult result = makeManualSpectrum(x, y, params, chain.first());
    const CRecord* pMade = result.firstRecord();
    const CurveRef ref{pMade != nullptr ? pMade->nId : 0, 0};
    chain.take(result);
    return ref;
}

// The points in the opposite order: the same curve clicked in from its last point to its first.
inline std::vector<std::pair<float, float>> reversedPoints(std::vector<std::pair<float, float>> points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

// A peaked acceleration spectrum from 1 to 50 Hz, ascending, with a dip at 4.4 Hz, its largest
// ordinate 1.1 at 5.5 Hz and 0.3 at its highest frequency (the ZPA when none is set).
inline std::vector<std::pair<float, float>> peakedTestSpectrum()
{
    return {{1, 0.2f},   {2, 0.5f},   {4, 1.0f},  {4.4f, 0.6f}, {4.8f, 0.95f}, {5.5f, 1.1f}, {8, 0.9f},
            {9, 0.9f},   {10, 0.9f},  {12, 0.7f}, {20, 0.5f},   {33, 0.35f},   {50, 0.3f}};
}

// The records an operation made, in order.
inline std::vector<const CRecord*> recordsOf(const OpResult& result)
{
    std::vector<const CRecord*> records;
    for (const OpRecord& made : result.records)
        records.push_back(made.pRecord.get());
    return records;
}

// The messages of a result with the string id, in order.
inline std::vector<OpMessage> messagesWith(const OpResult& result, unsigned nStringId)
{
    std::vector<OpMessage> found;
    for (const OpMessage& message : result.messages)
        if (message.nStringId == nStringId)
            found.push_back(message);
    return found;
}

} // namespace opstest
