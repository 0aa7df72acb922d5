#pragma once
// Shared by the operation tests and the tests of their command handlers: the number
// comparison, the records and messages of a result, scripted answers to the questions of the
// calculation and the accelerogram import (for the handlers), a profile file of the test's own,
// and small records built in memory. The document helpers (console capture, scripted user
// questions, records from points) are those of the document tests.
#include "commands/frequency_range_question.h"
#include "core/document_test_support.h"
#include "core/spectrum_calc_settings.h"
#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "ops/op_result.h"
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

// Accelerogram files of the test's own, in a temporary folder.
class AccelFiles {
public:
    QString write(const QString& strName, const QByteArray& baText)
    {
        const QString strPath = dir.filePath(strName);
        QFile file(strPath);
        if (file.open(QIODevice::WriteOnly))
            file.write(baText);
        return strPath;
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
            baText += QByteArray::number(times[i], 'g', 9) + '\t' + QByteArray::number(values[i], 'g', 9) + '\n';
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
        CRecord** ppNext = &pFirst;
        while (*ppNext != nullptr)
            ppNext = &(*ppNext)->pNext;
        *ppNext = pRecord;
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
    std::vector<const CRecord*> records() const
    {
        std::vector<const CRecord*> vec;
        for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
            vec.push_back(p);
        return vec;
    }

private:
    CRecord* pFirst = nullptr;
};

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
