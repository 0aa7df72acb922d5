#pragma once
// The fixture of the accelerogram, VM and link tests: a document in English without a main
// frame, scripted answers to the accelerogram import questions, the import's remembered
// choices at their start values, the Messages pane captured and files in a temporary folder.
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "io/accel_import_choices.h"
#include "io/coincident_frequency_method.h"
#include "io/import_context.h"

#include "support/document_file_test.h"
#include "support/scripted_import_questions.h"

#include "support/damage_sweep.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace acceltest {

// Whether curve 0 of an imported accelerogram holds nCount samples (any number from 1 when
// nCount is 0) whose times are finite floats, each greater than the one before, and whose values
// are finite: what every damaged file must give when its reader does not refuse it.
inline bool isSoundAccelerogram(const CRecord& record, int nCount)
{
    if (record.nCurveCount != 1 || record.pNumPoints.empty())
        return false;
    const int n = record.pNumPoints[0];
    if (n < 1 || (nCount > 0 && n != nCount) || record.ppX[0].size() < static_cast<std::size_t>(n) ||
        record.ppY[0].size() < static_cast<std::size_t>(n))
        return false;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!std::isfinite(record.ppX[0][k]) || !std::isfinite(record.ppY[0][k]) ||
            (i > 0 && !(record.ppX[0][k] > record.ppX[0][k - 1])))
            return false;
    }
    return true;
}

// A Time - Acceleration file of an even record of dStep s from 0, nCount lines, the times printed
// "%.<nDecimals>f" (256 Hz to three decimals reads 0.000, 0.004, 0.008, 0.012, 0.016, 0.020,
// 0.023, ...); from sample nShiftFrom on (when not negative) the times dShift s later: a sample
// missing, or one step longer than the others. The values are i % 7 - 3.
inline QByteArray printedTimesText(double dStep, int nCount, int nDecimals, int nShiftFrom = -1, double dShift = 0.0)
{
    QByteArray text;
    for (int i = 0; i < nCount; ++i) {
        const double dTime = i * dStep + (nShiftFrom >= 0 && i >= nShiftFrom ? dShift : 0.0);
        text += QByteArray::number(dTime, 'f', nDecimals) + ' ' + QByteArray::number(i % 7 - 3) + '\n';
    }
    return text;
}

// The files of an even record whose times, printed to three decimals, vary in step beyond the
// import's tolerance of 3 %: 2000 lines at 256 Hz (steps read 0.004 s and 0.003 s, 23.20 %), at
// 512 Hz (48.80 %) and at 128 Hz (10.40 %), 600 lines at 60 Hz (4.00 %).
struct PrintedRateFile {
    const char* szName;
    double dRate;
    int nCount;
    double dWrittenVariation;
};
inline constexpr PrintedRateFile kPrintedRateFiles[] = {
    {"256hz.dat", 256.0, 2000, 23.20},
    {"512hz.dat", 512.0, 2000, 48.80},
    {"128hz.dat", 128.0, 2000, 10.40},
    {"60hz.dat", 60.0, 600, 4.00},
};

// Files printed to three decimals that no even record explains: a sample missing at 256 Hz, a
// step 20 % long at 100 Hz and one 10 % long at 50 Hz, each after sample 1000 of 2000.
struct UnevenPrintedFile {
    const char* szName;
    double dStep;
    double dShift;
};
inline constexpr UnevenPrintedFile kUnevenPrintedFiles[] = {
    {"missing256.dat", 1.0 / 256.0, 1.0 / 256.0},
    {"long100.dat", 0.01, 0.002},
    {"long50.dat", 0.02, 0.002},
};

// Files whose times are printed to a unit not finer than their step (100 Hz to two decimals,
// 1 kHz to three, "%g" and "%.10g" at those rates), with one line left out or written twice:
// what an even record a hair slower or faster prints, yet no rounding but a sample missing or
// doubled. gap100.dat holds the 800 lines 0.00 to 8.00 without 5.20 ("%.2f 1" as its writer
// prints them); as written its steps vary by 99.75 % about 0.0100125 s.
struct CoarsePrintFile {
    const char* szName;
    double dRate;
    int nLines;    // of the even file, before a line is left out or written twice
    char cForm;    // 'f': nDigits decimals; 'g': nDigits significant digits, trailing zeros left out
    int nDigits;
    int nLine;     // the line (from 0) left out, or written twice
    bool bTwice;
};
inline constexpr CoarsePrintFile kCoarsePrintFiles[] = {
    {"gap100.dat", 100.0, 801, 'f', 2, 520, false},
    {"gap1000.dat", 1000.0, 2001, 'f', 3, 1000, false},
    {"gap100g.dat", 100.0, 2001, 'g', 6, 1500, false},
    {"gap1000g.dat", 1000.0, 2001, 'g', 6, 700, false},
    {"gap100g10.dat", 100.0, 2001, 'g', 10, 1500, false},
    {"gap1000g10.dat", 1000.0, 2001, 'g', 10, 700, false},
    {"twice100.dat", 100.0, 801, 'f', 2, 520, true},
};

// The printed times of the file, in order.
inline std::vector<std::string> coarsePrintTimes(const CoarsePrintFile& f)
{
    std::vector<std::string> times;
    for (int i = 0; i < f.nLines; ++i) {
        char szTime[64];
        if (f.cForm == 'f')
            std::snprintf(szTime, sizeof szTime, "%.*f", f.nDigits, i / f.dRate);
        else
            std::snprintf(szTime, sizeof szTime, "%.*g", f.nDigits, i / f.dRate);
        if (i != f.nLine || f.bTwice)
            times.emplace_back(szTime);
        if (i == f.nLine && f.bTwice)
            times.emplace_back(szTime);
    }
    return times;
}

// The file: each printed time and the value i % 7 - 3 of its line.
inline QByteArray coarsePrintText(const CoarsePrintFile& f)
{
    QByteArray text;
    int i = 0;
    for (const std::string& strTime : coarsePrintTimes(f))
        text += QByteArray::fromStdString(strTime) + ' ' + QByteArray::number(i++ % 7 - 3) + '\n';
    return text;
}

// The printed times as the program holds them, in single precision.
inline std::vector<float> coarsePrintFloats(const CoarsePrintFile& f)
{
    std::vector<float> times;
    for (const std::string& strTime : coarsePrintTimes(f)) {
        float fTime = 0.0f;
        std::from_chars(strTime.data(), strTime.data() + strTime.size(), fTime);
        times.push_back(fTime);
    }
    return times;
}

class AccelImportTest : public testsupport::DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        CSettings::instance().setImportAccelThreshold(3);
        CSettings::instance().setRemoveVmAfterLoad(false);
        CCoincidentFrequencyMethod::instance().reset();
        CAccelImportChoices::instance().dLastInsertTimeStep = 0.1;
        CAccelImportChoices::instance().nLastFileType = 0;
    }
    void TearDown() override
    {
        CSettings::instance().setImportAccelThreshold(3);
        CSettings::instance().setRemoveVmAfterLoad(false);
        CCoincidentFrequencyMethod::instance().reset();
    }

    // Every cut of whole and every copy with a byte changed, written to a file and imported by
    // fnImport (true: imported): how many did other than add one sound accelerogram of nCount
    // samples (isSoundAccelerogram) or add nothing. whole itself must import; the document is
    // emptied after each.
    int countUnsafeImports(const QByteArray& whole, int nCount, const std::function<bool(const QString&)>& fnImport)
    {
        const QString strName = QStringLiteral("damaged");
        const QString strPath = tempDir.filePath(strName);
        writeFile(strName, whole);
        if (!fnImport(strPath) || doc.pFirstRecord == nullptr || !isSoundAccelerogram(*doc.pFirstRecord, nCount))
            ADD_FAILURE() << "the file as written does not import";
        deleteRecordChain(doc.pFirstRecord);
        doc.pFirstRecord = nullptr;
        return testsupport::countUnsafeDamage(
            whole, {testsupport::toLetter, testsupport::neighbour, testsupport::xor5A}, [&](const QByteArray& bytes) {
                writeFile(strName, bytes);
                const bool bImported = fnImport(strPath);
                const bool bSafe = bImported ? doc.pFirstRecord != nullptr && doc.pFirstRecord->pNext == nullptr &&
                                                   isSoundAccelerogram(*doc.pFirstRecord, nCount)
                                             : doc.pFirstRecord == nullptr;
                deleteRecordChain(doc.pFirstRecord);
                doc.pFirstRecord = nullptr;
                return bSafe;
            });
    }

    static QString dataFile(const char* szName)
    {
        return QStringLiteral(TREMOR_TEST_DATA_DIR "/accel_import/") + QString::fromLatin1(szName);
    }

    CTremorDoc doc;
    testsupport::ScriptedAccelQuestions questions;
    ImportContext context{doc, questions, {}};
};

} // namespace acceltest
