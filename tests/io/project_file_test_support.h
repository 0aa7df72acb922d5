#pragma once
// Shared pieces of the project-file tests: a document wired to a page list, a plot-state holder,
// a frame and a question interface that record what they are told; the Messages pane captured;
// small records built in memory; one number comparison; and the comparison of records as both
// project formats keep them.
#include "core/avd_scale_service.h"
#include "core/console_output.h"
#include "core/main_frame_link.h"
#include "core/page_list.h"
#include "core/plot_state_holder.h"
#include "core/plot_template_list.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "core/user_questions.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace projtest {

// Values that pass through a decimal text in single precision, and the times an accelerogram
// rebuilds from its mean step, agree to a few float steps; 1e-6 relative with a 1e-9 floor.
inline ::testing::AssertionResult isNear(double dActual, double dExpected, double dRelTol = 1e-6,
                                         double dAbsFloor = 1e-9)
{
    const double dAllowed = std::max(dAbsFloor, dRelTol * std::fabs(dExpected));
    if (std::fabs(dActual - dExpected) <= dAllowed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << dActual << " differs from " << dExpected << " by more than " << dAllowed;
}

// Records the messages shown; never asked a question in these tests (Cancel if it is).
class RecordingQuestions : public UserQuestions {
public:
    std::vector<std::string> messages;

    Answer askYesNoCancel(const QString& strText, const QString&) override
    {
        messages.push_back("ask " + strText.toStdString());
        return Answer::Cancel;
    }
    void showMessage(const QString& strText, const QString&, Icon) override { messages.push_back(strText.toStdString()); }
    UnitChoice askUnits() override { return {}; }
};

// Records the window titles and commands the document sends.
class RecordingFrame : public MainFrameLink {
public:
    std::vector<std::string> calls;
    std::string strTitle;

    // The line a command leaves in calls: its id, then its message text when there is one.
    static std::string call(unsigned nCommandId, const std::string& strText = {})
    {
        return std::to_string(nCommandId) + (strText.empty() ? "" : " " + strText);
    }

    void onDocumentCommand(int nCommandId, const QString& strMessage) override
    {
        calls.push_back(call(static_cast<unsigned>(nCommandId), strMessage.toStdString()));
    }
    void setBusy(bool) override {}
    void autoScale(bool) override { calls.push_back("autoScale"); }
    void resetPages() override {}
    bool hasMultiplePages() const override { return false; }
    void setPlotQuantity(int) override {}
    void setWindowTitle(const QString& strNewTitle) override { strTitle = strNewTitle.toStdString(); }
    void invalidate() override {}
};

// The curve c of a record as built by the helpers below: values that differ per record, curve
// and point, so that no field can stand in for another.
inline float abscissaOf(int nSeed, int c, int j)
{
    return 0.1f + 0.25f * static_cast<float>(j) + 0.01f * static_cast<float>(c) + 0.001f * static_cast<float>(nSeed);
}
inline float ordinateOf(int nSeed, int c, int j)
{
    return 0.5f + 0.125f * static_cast<float>((j * 7 + c * 3 + nSeed) % 11) + 1e-4f * static_cast<float>(j);
}

// A record of nCurves curves of nPoints points with every per-curve field set to something
// other than its default.
inline CRecord* makeRecord(int nKind, int nCurves, int nPoints, int nSeed, const QString& strName)
{
    auto* pRecord = new CRecord(nKind);
    pRecord->allocate(nPoints, nCurves + 1);
    pRecord->strSourceFile = QStringLiteral("/data/") + strName + QStringLiteral(".dat");
    pRecord->strShortName = strName;
    pRecord->nImportFormat = 2;
    pRecord->tSourceTime = 1700000000 + nSeed;
    for (int c = 0; c < nCurves; ++c) {
        const auto i = static_cast<std::size_t>(c);
        for (int j = 0; j < nPoints; ++j) {
            const auto k = static_cast<std::size_t>(j);
            pRecord->ppX[i][k] = nKind == CRecord::kAccelerograms ? 0.01f * static_cast<float>(j)
                                                                   : abscissaOf(nSeed, c, j);
            pRecord->ppY[i][k] = ordinateOf(nSeed, c, j);
        }
        pRecord->curveNames[i] = QStringLiteral("%1 curve %2").arg(strName).arg(c + 1);
        pRecord->curveComments[i] = QStringLiteral("comment %1").arg(c + 1);
        pRecord->pDamping[i] = nKind == CRecord::kSpectra ? 2.0f + static_cast<float>(c) : 0.0f;
        pRecord->pVisible[i] = c % 2 == 0 ? 1 : 0;
        pRecord->pActive[i] = 1;
        pRecord->pLineColor[i] = makeRgb(10 + c, 20 + nSeed, 30);
        pRecord->pLineWidth[i] = 1 + c;
        pRecord->pMarkerStyle[i] = (c + nSeed) % 6;
        pRecord->pLineDash[i] = c % 3;
        pRecord->pMarkerBackground[i] = makeRgb(200, 100 + c, 50);
        pRecord->pMarkerBorder[i] = makeRgb(5, 6, 7 + c);
        pRecord->pMarkerSize[i] = 3 + c;
        pRecord->pZpa[i] = nKind == CRecord::kSpectra ? 0.75f + static_cast<float>(c) : -FLT_MAX;
        pRecord->pQuantity[i] = c % 3;
        pRecord->pFreqMinimum[i] = 0.1f;
        pRecord->pFreqMaximum[i] = 100.0f + static_cast<float>(c);
        pRecord->pAccelMinimum[i] = -2.5f;
        pRecord->pAccelMaximum[i] = 7.25f;
        pRecord->pSubType[i] = c == 1 ? 1 : 0;
    }
    return pRecord;
}

inline int chainLength(const CRecord* pFirst)
{
    int n = 0;
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

inline const CRecord* recordAt(const CRecord* pFirst, int nIndex)
{
    for (const CRecord* p = pFirst; p != nullptr; p = p->pNext, --nIndex)
        if (nIndex == 0)
            return p;
    return nullptr;
}

// Which parts of a record a format keeps.
enum class Kept {
    // Everything of the binary record block.
    Binary,
    // What the XML form keeps: no attribute word and value; the ZPA of spectra only; the times
    // of a regular accelerogram rebuilt from its mean step.
    Xml,
};

// Every field the format keeps, curve by curve; the points up to each curve's own count.
inline void expectSameRecord(const CRecord& actual, const CRecord& expected, Kept kept)
{
    ASSERT_EQ(actual.nKind, expected.nKind);
    ASSERT_EQ(actual.nCurveCount, expected.nCurveCount);
    EXPECT_EQ(actual.strSourceFile, expected.strSourceFile);
    EXPECT_EQ(actual.strShortName, expected.strShortName);
    EXPECT_EQ(actual.strLinkFile, expected.strLinkFile);
    EXPECT_EQ(actual.nLinkType, expected.nLinkType);
    if (kept == Kept::Binary) {
        EXPECT_EQ(actual.nImportFormat, expected.nImportFormat);
        EXPECT_EQ(actual.tSourceTime, expected.tSourceTime);
    }
    const bool bAccel = expected.nKind == CRecord::kAccelerograms;
    for (int c = 0; c < expected.nCurveCount; ++c) {
        SCOPED_TRACE("curve " + std::to_string(c));
        const auto i = static_cast<std::size_t>(c);
        EXPECT_EQ(actual.curveNames[i], expected.curveNames[i]);
        EXPECT_EQ(actual.curveComments[i], expected.curveComments[i]);
        EXPECT_EQ(actual.pDamping[i], expected.pDamping[i]);
        EXPECT_EQ(actual.pVisible[i], expected.pVisible[i]);
        EXPECT_EQ(actual.pActive[i], expected.pActive[i]);
        EXPECT_EQ(actual.pLineColor[i], expected.pLineColor[i]);
        EXPECT_EQ(actual.pLineWidth[i], expected.pLineWidth[i]);
        EXPECT_EQ(actual.pMarkerStyle[i], expected.pMarkerStyle[i]);
        EXPECT_EQ(actual.pLineDash[i], expected.pLineDash[i]);
        EXPECT_EQ(actual.pMarkerBackground[i], expected.pMarkerBackground[i]);
        EXPECT_EQ(actual.pMarkerBorder[i], expected.pMarkerBorder[i]);
        EXPECT_EQ(actual.pMarkerSize[i], expected.pMarkerSize[i]);
        if (kept == Kept::Binary || !bAccel) {
            EXPECT_EQ(actual.pZpa[i], expected.pZpa[i]);
        }
        EXPECT_EQ(actual.pQuantity[i], expected.pQuantity[i]);
        EXPECT_EQ(actual.pFreqMinimum[i], expected.pFreqMinimum[i]);
        EXPECT_EQ(actual.pFreqMaximum[i], expected.pFreqMaximum[i]);
        EXPECT_EQ(actual.pAccelMinimum[i], expected.pAccelMinimum[i]);
        EXPECT_EQ(actual.pAccelMaximum[i], expected.pAccelMaximum[i]);
        EXPECT_EQ(actual.pSubType[i], expected.pSubType[i]);
        ASSERT_EQ(actual.pNumPoints[i], expected.pNumPoints[i]);
        if (expected.nLinkType != 0)
            continue;
        const bool bRebuiltTimes = kept == Kept::Xml && bAccel;
        for (int j = 0; j < expected.pNumPoints[i]; ++j) {
            const auto k = static_cast<std::size_t>(j);
            EXPECT_EQ(actual.ppY[i][k], expected.ppY[i][k]) << "point " << j;
            if (bRebuiltTimes) {
                EXPECT_TRUE(isNear(actual.ppX[i][k], expected.ppX[i][k])) << "point " << j;
            } else {
                EXPECT_EQ(actual.ppX[i][k], expected.ppX[i][k]) << "point " << j;
            }
        }
    }
}

inline void expectSameChain(const CRecord* pActual, const CRecord* pExpected, Kept kept)
{
    ASSERT_EQ(chainLength(pActual), chainLength(pExpected));
    for (int n = 0; pExpected != nullptr; ++n, pActual = pActual->pNext, pExpected = pExpected->pNext) {
        SCOPED_TRACE("record " + std::to_string(n));
        expectSameRecord(*pActual, *pExpected, kept);
    }
}

// A document in English wired to a page list, a plot-state holder, a frame and a question
// interface; the Messages pane is captured; files go to a temporary folder. The process-wide
// plot templates and remembered ranges are emptied before and after each test.
class ProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setInterfaceLanguage(kLanguageEnglish);
        CSettings::instance().setLanguageId(kLanguageEnglish);
        CPlotTemplateList::instance().clear();
        CAVDScaleService::instance().reset();
        setConsoleSink([this](const QString& strText) {
            std::lock_guard<std::mutex> lock(mutex);
            console += strText.toStdString();
        });
        flushPendingConsoleMessages();
        clearMessages();
        doc.pPageList = &pageList;
        doc.pPlotState = &plotState;
        doc.pMainFrame = &frame;
        doc.pQuestions = &questions;
        ASSERT_TRUE(tempDir.isValid());
    }
    void TearDown() override
    {
        setConsoleSink({});
        CPlotTemplateList::instance().clear();
        CAVDScaleService::instance().reset();
    }

    std::string messages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return console;
    }
    void clearMessages()
    {
        std::lock_guard<std::mutex> lock(mutex);
        console.clear();
    }
    bool messagesContain(const std::string& strPart) { return messages().find(strPart) != std::string::npos; }

    QString filePath(const QString& strName) const { return tempDir.filePath(strName); }
    QString writeFile(const QString& strName, const QByteArray& bytes)
    {
        const QString strPath = filePath(strName);
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return strPath;
    }
    static QByteArray readBytes(const QString& strPath)
    {
        QFile file(strPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Appends the record to the document's chain.
    void addRecord(CRecord* pRecord)
    {
        CRecord** ppLink = &doc.pFirstRecord;
        while (*ppLink != nullptr)
            ppLink = &(*ppLink)->pNext;
        *ppLink = pRecord;
    }

    // Destroyed after the document, which keeps pointers to them.
    RecordingQuestions questions;
    RecordingFrame frame;
    CPlotStateHolder plotState;
    CPageList pageList;
    CTremorDoc doc;
    QTemporaryDir tempDir;

private:
    std::mutex mutex;
    std::string console;
};

} // namespace projtest
