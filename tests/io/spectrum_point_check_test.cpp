// The spectrum check of records whose curves share their frequencies against the check point by
// point and exchange by exchange, on many small random records: the same result, the same
// messages and the same points.
#include "io/spectrum_point_check.h"

#include "io/coincident_frequencies.h"
#include "spectrum_import_test_support.h"

#include <random>
#include <string>
#include <vector>

using namespace spectest;

// Compares two ways of checking a spectrum record whose curves share one set of frequencies. One
// way is checkSpectrumRecord itself. The other repeats detail::checkPointsByExchange until a pass
// stops asking for a restart. In each of 4000 random cases, one generator state builds two equal
// records, and each record is checked one way with the same coincident-frequency method. The
// result code, console text, point counts and both coordinate arrays must then agree. Counters
// show that the records reached reordering, rejection and a restart after a coincidence.
inline namespace spectrum_point_check_test {

struct CheckOutcome {
    int nResult = 0;
    std::string strMessages;
    std::vector<std::vector<float>> x, y;
    std::vector<int> points;
};

class SpectrumPointCheckTest : public SpectrumImportTest {
protected:
    // Runs the passes as checkSpectrumRecord does, through either pass.
    CheckOutcome check(CRecord& record, int nMethod, bool bExchangeOnly)
    {
        // Each run starts with no remembered method and an empty console, and every coincident
        // question answers nMethod, so both routes meet the same answers.
        CCoincidentFrequencyMethod::instance().reset();
        questions.coincidentModes.clear();
        questions.unscriptedCoincidentMode = nMethod;
        console.clear();
        CheckOutcome outcome;
        if (bExchangeOnly) {
            // The exchange pass sets bRestart when it has to start over; the loop repeats it until
            // a pass ends without asking, keeping that pass's result.
            for (bool bRestart = true; bRestart;) {
                bRestart = false;
                outcome.nResult = detail::checkPointsByExchange(context, record, bRestart);
            }
        } else {
            outcome.nResult = checkSpectrumRecord(context, record);
        }
        outcome.strMessages = console.text();
        for (int c = 0; c < record.nCurveCount; ++c) {
            outcome.x.push_back(record.ppX[static_cast<std::size_t>(c)]);
            outcome.y.push_back(record.ppY[static_cast<std::size_t>(c)]);
            outcome.points.push_back(record.pNumPoints[static_cast<std::size_t>(c)]);
        }
        return outcome;
    }
};

CRecord* randomRecord(std::mt19937& random)
{
    // Values 0 to 8 plus one half give frequencies 0.5 to 8.5, so up to 12 points often repeat a
    // frequency or come out of order.
    std::uniform_int_distribution<int> points(1, 12), curves(1, 3), value(0, 8), percent(0, 99);
    const int nPoints = points(random);
    const int nCurves = curves(random);
    // About 15 percent of the records are accelerograms, for which negative ordinates are not
    // rejected.
    auto* pRecord = new CRecord(percent(random) < 15 ? CRecord::kAccelerograms : CRecord::kSpectra);
    pRecord->allocate(nPoints, nCurves + 1);
    std::vector<float> x(static_cast<std::size_t>(nPoints));
    for (float& f : x) {
        // Rolls below 4 give a negative frequency, and rolls 4 to 11 give a near-equal one.
        const int nRoll = percent(random);
        f = static_cast<float>(value(random)) + 0.5f;
        if (nRoll < 4)
            f = -f;
        else if (nRoll < 12)
            f += 1e-7f; // within FLT_EPSILON of its integer neighbour's half
    }
    for (int c = 0; c < nCurves; ++c) {
        const auto k = static_cast<std::size_t>(c);
        // Every curve gets the same abscissae, which is the shared-frequency case being compared.
        pRecord->ppX[k] = x;
        for (float& f : pRecord->ppY[k])
            f = percent(random) < 4 ? -1.0f : static_cast<float>(value(random));
    }
    return pRecord;
}

} // namespace

TEST_F(SpectrumPointCheckTest, SharedFrequenciesGiveWhatTheExchangesGive)
{
    std::mt19937 random(20261213);
    const int methods[] = {kCoincidentRefuse, kCoincidentKeepMinimum, kCoincidentKeepMaximum, kCoincidentKeepMean};
    int nReordered = 0, nRejected = 0, nRestarted = 0;
    for (int nCase = 0; nCase < 4000; ++nCase) {
        // The generator is copied before building, so the copy's build replays the same draws and
        // gives an equal record.
        std::mt19937 again = random;
        std::unique_ptr<CRecord> record(randomRecord(random));
        std::unique_ptr<CRecord> copy(randomRecord(again));
        // The four methods take turns by case number.
        const int nMethod = methods[nCase % 4];
        const CheckOutcome fast = check(*record, nMethod, false);
        const CheckOutcome slow = check(*copy, nMethod, true);
        SCOPED_TRACE("case " + std::to_string(nCase) + "\n" + slow.strMessages);
        ASSERT_EQ(fast.nResult, slow.nResult);
        ASSERT_EQ(fast.strMessages, slow.strMessages);
        ASSERT_EQ(fast.points, slow.points);
        ASSERT_EQ(fast.x, slow.x);
        ASSERT_EQ(fast.y, slow.y);
        nReordered += fast.nResult == kSpectrumReordered;
        nRejected += fast.nResult == kSpectrumRejected;
        // A restart is counted when a line warning mentions a coincidence.
        nRestarted += fast.strMessages.find("WARNING: line") != std::string::npos &&
                      fast.strMessages.find("coincidence") != std::string::npos;
    }
    // The random records reach every branch.
    EXPECT_GT(nReordered, 200);
    EXPECT_GT(nRejected, 200);
    EXPECT_GT(nRestarted, 100);
}
