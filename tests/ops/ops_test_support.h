#pragma once
// Shared by the operation tests: the number comparison, scripted answers to the questions of
// the calculation and the accelerogram import, a profile file of the test's own, and small
// records built in memory. The document helpers (console capture, scripted user questions,
// records from points) are those of the document tests.
#include "core/document_test_support.h"
#include "core/spectrum_calc_settings.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "ops/response_spectrum.h"
#include "ops/spectrum_calc_profiles.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace opstest {

// Relative tolerance with an absolute floor, stated by each caller.
inline ::testing::AssertionResult near(double dActual, double dExpected, double dRelTol, double dAbsFloor = 1e-9)
{
    const double dAllowed = std::max(dAbsFloor, dRelTol * std::fabs(dExpected));
    if (std::fabs(dActual - dExpected) <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " differs from " << dExpected << " by "
                                         << std::fabs(dActual - dExpected) << " (allowed " << dAllowed << ")";
}

// The frequency-range dialog: OK puts the given settings in place (keeping the dampings when
// none are given), Cancel changes nothing.
class ScriptedRange : public FrequencyRangeQuestion {
public:
    std::deque<std::optional<CSpectrumCalcSettings>> answers;
    int nAsked = 0;

    bool defineFrequencyRange(CSpectrumCalcSettings& settings, const CRecord*) override
    {
        ++nAsked;
        if (answers.empty())
            return false;
        const std::optional<CSpectrumCalcSettings> answer = answers.front();
        answers.pop_front();
        if (!answer)
            return false;
        settings = *answer;
        return true;
    }
};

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

// The questions of the accelerogram import, answered from a script.
class ScriptedAccelQuestions : public AccelImportQuestions {
public:
    std::optional<int> fileType;
    std::deque<std::optional<double>> steps;
    int nStepQuestions = 0;
    std::vector<std::string> shown;

    Answer askYesNoCancel(const QString&, const QString&) override { return Answer::No; }
    void showMessage(const QString& strText, const QString&, Icon) override { shown.push_back(strText.toStdString()); }
    UnitChoice askUnits() override { return {}; }
    std::optional<int> chooseSpectrumFileType(const QString&) override { return std::nullopt; }
    std::optional<int> confirmCommentLines(const QString&) override { return std::nullopt; }
    std::optional<int> chooseCoincidentMode() override { return std::nullopt; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<int> chooseAccelFileType(const QString&, bool, int&) override { return fileType; }
    std::optional<double> askAccelStep(int, const QString&) override
    {
        ++nStepQuestions;
        if (steps.empty())
            return std::nullopt;
        const std::optional<double> step = steps.front();
        steps.pop_front();
        return step;
    }
    std::optional<double> askInsertTimeStep(double) override { return std::nullopt; }
};

// oscresp.ini of the test's own while the scope lives; the profiles are loaded from it.
class ProfileFileScope {
public:
    explicit ProfileFileScope(const QByteArray& baText)
    {
        strPath = dir.filePath(QStringLiteral("oscresp.ini"));
        {
            QFile file(strPath);
            if (file.open(QIODevice::WriteOnly))
                file.write(baText);
        }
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

// An accelerogram record of one curve with times i·dt, visible and active.
inline CRecord* accelerogramRecord(const QString& strName, const std::vector<float>& values, float fDt)
{
    doctest::CurvePoints points;
    for (std::size_t i = 0; i < values.size(); ++i) {
        points.x.push_back(static_cast<float>(static_cast<double>(i) * fDt));
        points.y.push_back(values[i]);
    }
    CRecord* pRecord = doctest::makeRecord(CRecord::kAccelerograms, {points});
    pRecord->curveNames[0] = strName;
    pRecord->pDamping[0] = 0.0f;
    return pRecord;
}

// Links the record at the end of the document's chain.
inline void appendRecord(CTremorDoc& doc, CRecord* pRecord)
{
    CRecord** ppNext = &doc.pFirstRecord;
    while (*ppNext != nullptr)
        ppNext = &(*ppNext)->pNext;
    *ppNext = pRecord;
}

inline std::vector<const CRecord*> chain(const CTremorDoc& doc)
{
    std::vector<const CRecord*> records;
    for (const CRecord* p = doc.pFirstRecord; p != nullptr; p = p->pNext)
        records.push_back(p);
    return records;
}

inline bool contains(const std::vector<std::string>& lines, const std::string& strPart)
{
    for (const std::string& strLine : lines)
        if (strLine.find(strPart) != std::string::npos)
            return true;
    return false;
}

inline int countContaining(const std::vector<std::string>& lines, const std::string& strPart)
{
    int n = 0;
    for (const std::string& strLine : lines)
        if (strLine.find(strPart) != std::string::npos)
            ++n;
    return n;
}

} // namespace opstest
