#include "generation/generation_session.h"

#include "accsyn/messages.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "generation/generation_listener.h"
#include "ops/one_frequency.h"
#include "ops/ramp_shares.h"
#include "platform/code_page.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <new>
#include <system_error>

namespace detail {

// What one run reads and writes: copies taken by `start`, so the worker shares nothing with
// the fields the pages edit.
struct GenerationJob {
    std::int32_t nGridCount = 0;
    double dRatio = 0.0; // damping as a fraction of critical
    std::vector<double> vecFrequencies;
    std::vector<double> vecTargetValues;
    std::vector<double> vecComputedValues;
    double dTimeStep = 0.0;
    double dCutoff = 0.0;
    double dZpa = 0.0;
    double dLowCut = 0.0;
    std::array<double, 10> dEnvelope{};
    std::int32_t nFlags = 0;
    std::int32_t nSeed = 0;
    std::int32_t nIterations = 0;
    std::int32_t nTotal = 0;
    std::int32_t nCount = 0;
    std::vector<double> vecAcceleration;
    std::vector<double> vecVelocity;
    std::vector<double> vecDisplacement;
};

} // namespace detail

namespace {

// Text ids of the session's own refusals: the base plus the sub-code, but for a record that is
// not finite.
constexpr unsigned kOwnErrorTextBase = 26109;
constexpr unsigned kStrRecordNotFinite = 22500;
// Longest cell of the statistics table, in characters.
constexpr int kMaxStatisticsCell = 4095;

// Sizes every array for nCount values (zeros); false for a negative count or without memory.
bool sizeArrays(std::int32_t nCount, std::initializer_list<std::vector<double>*> arrays)
{
    if (nCount < 0)
        return false;
    try {
        for (std::vector<double>* pArray : arrays)
            pArray->assign(static_cast<std::size_t>(nCount), 0.0);
    } catch (const std::bad_alloc&) {
        for (std::vector<double>* pArray : arrays)
            std::vector<double>().swap(*pArray);
        return false;
    }
    return true;
}

// Extent of the first n points; no data when n < 1 or an array is shorter than n.
CurveBounds curveBounds(std::int32_t n, const std::vector<double>& vecX, const std::vector<double>& vecY)
{
    if (n < 1 || vecX.size() < static_cast<std::size_t>(n) || vecY.size() < static_cast<std::size_t>(n))
        return {};
    CurveBounds bounds{9e99, -9e99, 9e99, -9e99};
    for (std::int32_t i = 0; i < n; ++i) {
        bounds.xMin = std::min(bounds.xMin, vecX[i]);
        bounds.xMax = std::max(bounds.xMax, vecX[i]);
        bounds.yMin = std::min(bounds.yMin, vecY[i]);
        bounds.yMax = std::max(bounds.yMax, vecY[i]);
    }
    return bounds;
}

// The library's statistics text: "name\tvalue" rows separated by line feeds. A tab ends a name,
// a line feed or the end of the text ends a value.
void splitStatistics(const char* szText, std::vector<QString>& vecNames, std::vector<QString>& vecValues)
{
    if (szText == nullptr || *szText == '\0')
        return;
    QByteArray cell;
    for (const char* p = szText;; ++p) {
        if (*p == '\t' || *p == '\n' || *p == '\0') {
            (*p == '\t' ? vecNames : vecValues).push_back(fromAnsi(cell));
            cell.clear();
            if (*p == '\0')
                return;
        } else if (cell.size() < kMaxStatisticsCell) {
            cell.append(*p);
        }
    }
}

// One unit of the sixth significant digit of f (Hz): the generator rounds every target frequency
// to six significant digits, so the points of a ramp must lie at least this far apart to stay
// apart there (at 10 Hz and above a ramp of three points 1e-4 Hz wide would not).
double sixthDigitUnit(double f)
{
    return f > 0.0 && std::isfinite(f) ? std::pow(10.0, std::floor(std::log10(f)) - 5.0) : 0.0;
}

// The generator takes only ascending frequencies ("Frequencies must be in ascending order",
// without saying where) and keeps six digits of each. Points it cannot tell apart are handed over
// opened into the steep ramp every operation reads them as: a step or a run of points at one
// frequency, which the point editor makes, points a hair apart (within the collapse distance,
// which a merge of curves takes for one frequency) and points the same to six digits.
// Measured from the run's first frequency as the generator keeps it, the ramp is kStepRampWidth
// wide, or one unit of the sixth digit per point where that is wider (the unit of the decade the
// ramp rises into where it crosses one). A run at the target's last frequency opens downward from
// its last point, so that the target ends where it ended (at the highest frequency the generator
// takes, a ramp upward would lie beyond it), and takes in the points before it that the ramp would
// reach. Frequencies out of order stay as they are, for the generator to refuse.
void openStepsForGenerator(std::vector<double>& vecFrequencies)
{
    std::vector<double>& f = vecFrequencies;
    for (std::size_t i = 0; i < f.size();) {
        const double dUnit = sixthDigitUnit(f[i]);
        // Whether the generator keeps the frequency as it keeps the run's first.
        const auto sameSixDigits = [&](double dF) {
            return dUnit > 0.0 && std::isfinite(dF) && accsyn::round6(dF) == accsyn::round6(f[i]);
        };
        std::size_t nEnd = i + 1;
        while (nEnd < f.size() && f[nEnd] >= f[i] && (mergesIntoFrequency(f[nEnd], f[i]) || sameSixDigits(f[nEnd])))
            ++nEnd;
        const auto widthOf = [](std::size_t nPoints, double dPointUnit) {
            return std::max(kStepRampWidth, static_cast<double>(nPoints - 1) * dPointUnit);
        };
        // The unit of a ramp of nPoints upward from f[i]: where the ramp rises into the next decade,
        // the coarser unit there, so that its points stay apart to six digits all the way up.
        const auto upwardUnit = [&](std::size_t nPoints) {
            return std::max(dUnit, sixthDigitUnit(f[i] + widthOf(nPoints, dUnit)));
        };
        const auto upwardTop = [&](std::size_t nPoints) {
            return accsyn::round6(f[i]) + widthOf(nPoints, upwardUnit(nPoints));
        };
        // A point the ramp would reach, come within one unit of the sixth digit of, or be kept as,
        // goes on the ramp too, so that the ramp never runs into the points after it.
        const auto reachedUpward = [&](double dF, std::size_t nPoints) {
            const double dTop = upwardTop(nPoints);
            return dF < dTop + sixthDigitUnit(dTop) || accsyn::round6(dF) <= accsyn::round6(dTop);
        };
        if (nEnd - i > 1)
            while (nEnd < f.size() && f[nEnd] >= f[i] && reachedUpward(f[nEnd], nEnd - i))
                ++nEnd;
        if (nEnd - i > 1) {
            const bool bDownward = nEnd == f.size() && i > 0;
            const double dLastUnit = sixthDigitUnit(f[nEnd - 1]);
            // The ramp stands on the generator's grid from the end it keeps: laid out from a
            // frequency halfway between two kept values, points one unit apart could be kept as one.
            const auto footOf = [&](std::size_t nFirst) {
                return bDownward ? accsyn::round6(f[nEnd - 1]) - widthOf(nEnd - nFirst, dLastUnit)
                                 : accsyn::round6(f[nFirst]);
            };
            // Opened downward, the ramp takes in the points before it that it would reach, or come
            // within one unit of the sixth digit of, as an upward one takes those after it.
            std::size_t nFirst = i;
            while (bDownward && nFirst > 0 && f[nFirst - 1] <= f[nEnd - 1] &&
                   f[nFirst - 1] > footOf(nFirst) - sixthDigitUnit(f[nFirst - 1]))
                --nFirst;
            const std::size_t nRun = nEnd - nFirst;
            const double dWidth = bDownward ? widthOf(nRun, dLastUnit) : widthOf(nRun, upwardUnit(nRun));
            const double dStep = dWidth / static_cast<double>(nRun - 1);
            const double dFoot = footOf(nFirst);
            double dKeptBefore = -std::numeric_limits<double>::infinity();
            for (std::size_t k = 0; k < nRun; ++k) {
                double dPoint = dFoot + dStep * static_cast<double>(k);
                // Rising into a decade of coarser units from a foot halfway between two of them,
                // a point can be rounded back onto the one before: it takes the next kept value.
                if (accsyn::round6(dPoint) <= dKeptBefore)
                    dPoint = accsyn::round6(dKeptBefore + sixthDigitUnit(dKeptBefore));
                f[nFirst + k] = dPoint;
                dKeptBefore = accsyn::round6(dPoint);
            }
        }
        i = nEnd;
    }
}

// Whether the first nCount values are finite numbers (and there are that many).
bool finiteValues(const std::vector<double>& values, std::int32_t nCount)
{
    if (nCount < 0 || values.size() < static_cast<std::size_t>(nCount))
        return false;
    return std::all_of(values.begin(), values.begin() + nCount, [](double x) { return std::isfinite(x); });
}

std::vector<double> copyOf(std::int32_t nCount, const double* pValues)
{
    if (nCount < 1 || pValues == nullptr)
        return {};
    return std::vector<double>(pValues, pValues + nCount);
}

} // namespace

CGenerationSession::CGenerationSession(const CRecord& record, int nCurveIndex, GenerationLibrary& generationLibrary)
    : library(generationLibrary), nRecordId(record.nId), nCurve(nCurveIndex), pReceiver(std::make_unique<QObject>())
{
}

CGenerationSession::~CGenerationSession()
{
    bRunning.store(false);
    ++nRunSerial;
    joinWorker();
}

bool CGenerationSession::init(int nCount, float fDampingPercent, const float* pFrequencies, const float* pValues)
{
    joinWorker();
    const std::int32_t nLanguage = CSettings::instance().isEnglish() ? 0 : 1;
    library.setLang(&nLanguage);
    if (nCount < 0 || (nCount > 0 && (pFrequencies == nullptr || pValues == nullptr)))
        nCount = 0;
    try {
        target.vecFrequencies.assign(pFrequencies, pFrequencies + nCount);
        target.vecValues.assign(pValues, pValues + nCount);
        openStepsForGenerator(target.vecFrequencies);
    } catch (const std::bad_alloc&) {
        target = {};
        refuse(kNoMemory);
        return false;
    }
    target.nCount = nCount;
    target.dDamping = fDampingPercent;
    return setUpFromLibrary();
}

bool CGenerationSession::reinit()
{
    joinWorker();
    return setUpFromLibrary();
}

bool CGenerationSession::setUpFromLibrary()
{
    endCurrentRecord();
    std::int32_t nInterpolation = 1;
    std::int32_t nFlags = 3;
    double dRatio = target.dDamping / 100.0;
    ASY_ERROR* pError = nullptr;
    library.setPar(&target.nCount, &dRatio, target.vecFrequencies.data(), target.vecValues.data(), &working.nCount,
                   &working.dMinimumFrequency, &working.dMaximumFrequency, &nInterpolation, &envelope.dDuration,
                   envelope.dParameters.data(), &result.dTimeStep, &result.dCutoff, &result.dFftPeriod, &result.dZpa,
                   &result.dLowCut, &nFlags, &result.nSeed, &result.nIterations, &pError);
    nCapabilities = nFlags;
    target.dDamping = dRatio * 100.0;
    if (pError != nullptr) {
        takeLibraryError(pError);
        return false;
    }
    working.nInterpolation = nInterpolation - 1;
    if (!setTargetSpectrum())
        return false;
    std::int32_t nVersion[4] = {0, 0, 0, 0};
    library.version(nVersion);
    strVersion = QString::asprintf(" v%d.%d.%d.%d", nVersion[0], nVersion[1], nVersion[2], nVersion[3]);
    return setEnvelope();
}

bool CGenerationSession::setTargetSpectrum()
{
    if (working.nCount < 1) {
        refuse(kEmptyGrid);
        return false;
    }
    if (!sizeArrays(working.nCount,
                    {&working.vecFrequencies, &working.vecTargetValues, &working.vecComputedValues})) {
        refuse(kNoMemory);
        return false;
    }
    const std::int32_t nInterpolation = working.nInterpolation + 1;
    library.setTrs(&target.nCount, target.vecFrequencies.data(), target.vecValues.data(), &working.nCount,
                   &working.dMinimumFrequency, &working.dMaximumFrequency, working.vecFrequencies.data(),
                   working.vecTargetValues.data(), &nInterpolation);
    return true;
}

bool CGenerationSession::setEnvelope()
{
    // NaN fails the comparison too.
    const double dSamples = std::ceil(envelope.dDuration / kEnvelopeStep) + 1.0;
    if (!(dSamples >= 1.0)) {
        refuse(kNoEnvelopeSamples);
        return false;
    }
    if (dSamples > std::numeric_limits<std::int32_t>::max()) {
        refuse(kNoMemory);
        return false;
    }
    envelope.nCount = static_cast<std::int32_t>(dSamples);
    if (!sizeArrays(envelope.nCount, {&envelope.vecTimes, &envelope.vecValues})) {
        envelope.nCount = 0;
        refuse(kNoMemory);
        return false;
    }
    library.setEnv(&envelope.dDuration, envelope.dParameters.data(), &envelope.nCount, envelope.vecTimes.data(),
                   envelope.vecValues.data());
    return true;
}

bool CGenerationSession::checkTargetSpectrum()
{
    joinWorker();
    double dRatio = target.dDamping / 100.0;
    ASY_ERROR* pError = nullptr;
    library.chkTrs(&target.nCount, &dRatio, target.vecFrequencies.data(), &working.nCount,
                   &working.dMinimumFrequency, &working.dMaximumFrequency, &result.dCutoff, &result.dLowCut, &pError);
    if (pError != nullptr) {
        target.dDamping = dRatio * 100.0;
        takeLibraryError(pError);
        return false;
    }
    endCurrentRecord();
    return setTargetSpectrum();
}

bool CGenerationSession::checkEnvelope()
{
    joinWorker();
    ASY_ERROR* pError = nullptr;
    library.chkEnv(&envelope.dDuration, envelope.dParameters.data(), &result.dFftPeriod, &pError);
    if (pError != nullptr) {
        takeLibraryError(pError);
        return false;
    }
    endCurrentRecord();
    return setEnvelope();
}

bool CGenerationSession::checkGeneration(bool bZpa, bool bLowCut)
{
    if (result.nTotal >= 1)
        return true;
    joinWorker();
    endCurrentRecord();
    // The library reads the first grid frequency.
    if (working.nCount < 1 || working.vecFrequencies.size() < static_cast<std::size_t>(working.nCount)) {
        refuse(kEmptyGrid);
        return false;
    }
    const std::int32_t nFlags = (bZpa ? 1 : 0) | (bLowCut ? 2 : 0);
    double dRatio = target.dDamping / 100.0;
    ASY_ERROR* pError = nullptr;
    library.chkGen(&working.nCount, &dRatio, working.vecFrequencies.data(), working.vecTargetValues.data(),
                   &envelope.dDuration, &result.dTimeStep, &result.dCutoff, &result.dFftPeriod, &result.dZpa,
                   &result.dLowCut, &nFlags, &result.nSeed, &result.nIterations, &result.nCount, &pError);
    if (pError != nullptr) {
        target.dDamping = dRatio * 100.0;
        takeLibraryError(pError);
        return false;
    }
    if (!sizeArrays(result.nCount, {&result.vecAcceleration, &result.vecVelocity, &result.vecDisplacement})) {
        result.nCount = 0;
        refuse(kNoMemory);
        return false;
    }
    std::lock_guard<std::mutex> guard(mutex);
    publishedSpectrum = {};
    publishedHistory = {};
    return true;
}

bool CGenerationSession::start(bool bZpa, bool bLowCut)
{
    joinWorker();
    std::shared_ptr<detail::GenerationJob> pJob;
    try {
        pJob = std::make_shared<detail::GenerationJob>();
        detail::GenerationJob& job = *pJob;
        job.nGridCount = working.nCount;
        job.dRatio = target.dDamping / 100.0;
        job.vecFrequencies = working.vecFrequencies;
        job.vecTargetValues = working.vecTargetValues;
        job.vecComputedValues = working.vecComputedValues;
        job.dTimeStep = result.dTimeStep;
        job.dCutoff = result.dCutoff;
        job.dZpa = result.dZpa;
        job.dLowCut = result.dLowCut;
        job.dEnvelope = envelope.dParameters;
        job.nFlags = (bZpa ? 1 : 0) | (bLowCut ? 2 : 0);
        job.nSeed = result.nSeed;
        job.nIterations = result.nIterations;
        job.nTotal = result.nTotal;
        job.nCount = result.nCount;
        // Start from the current record, so a run the library declines leaves it as it was.
        job.vecAcceleration = result.vecAcceleration;
        job.vecVelocity = result.vecVelocity;
        job.vecDisplacement = result.vecDisplacement;
        const auto nGrid = static_cast<std::size_t>(std::max(job.nGridCount, 0));
        const auto nSamples = static_cast<std::size_t>(std::max(job.nCount, 0));
        for (std::vector<double>* pArray : {&job.vecFrequencies, &job.vecTargetValues, &job.vecComputedValues})
            pArray->resize(nGrid);
        for (std::vector<double>* pArray : {&job.vecAcceleration, &job.vecVelocity, &job.vecDisplacement})
            pArray->resize(nSamples);
    } catch (const std::bad_alloc&) {
        refuse(kNoMemory);
        return false;
    }
    const std::uint64_t nSerial = ++nRunSerial;
    bRunning.store(true);
    try {
        worker = std::thread(&CGenerationSession::runWorker, this, pJob, nSerial);
    } catch (const std::system_error&) {
        bRunning.store(false);
        return false;
    }
    return true;
}

void CGenerationSession::runWorker(std::shared_ptr<detail::GenerationJob> pJob, std::uint64_t nSerial)
{
    detail::GenerationJob& job = *pJob;
    library.genAcc(&job.nGridCount, &job.dRatio, job.vecFrequencies.data(), job.vecTargetValues.data(),
                   job.vecComputedValues.data(), &job.dTimeStep, &job.dCutoff, &job.dZpa, &job.dLowCut,
                   job.dEnvelope.data(), &job.nFlags, &job.nSeed, &job.nIterations, &job.nTotal, &job.nCount,
                   job.vecAcceleration.data());
    library.a2vd(&job.nCount, &job.dTimeStep, job.vecAcceleration.data(), job.vecVelocity.data(),
                 job.vecDisplacement.data());
    if (bRunning.load()) {
        QMetaObject::invokeMethod(
            pReceiver.get(), [this, pJob, nSerial] { finishRun(pJob, nSerial); }, Qt::QueuedConnection);
    }
    bRunning.store(false);
}

template <typename Tell>
void CGenerationSession::tellListeners(Tell&& tell)
{
    // A listener may add or remove listeners while it is told.
    const std::vector<GenerationListener*> vecTold = vecListeners;
    for (GenerationListener* pListener : vecTold) {
        if (std::find(vecListeners.begin(), vecListeners.end(), pListener) != vecListeners.end())
            tell(pListener);
    }
}

void CGenerationSession::finishRun(const std::shared_ptr<detail::GenerationJob>& pJob, std::uint64_t nSerial)
{
    if (nSerial != nRunSerial)
        return;
    joinWorker();
    detail::GenerationJob& job = *pJob;
    if (!finiteValues(job.vecAcceleration, job.nCount) || !finiteValues(job.vecVelocity, job.nCount)
        || !finiteValues(job.vecDisplacement, job.nCount)
        || !finiteValues(job.vecComputedValues, job.nGridCount)) {
        // No record holds a value that is not a finite number: this one is neither shown nor
        // offered for saving, and the next run starts a new record.
        endCurrentRecord();
        refuse(kRecordNotFinite);
        const std::uint64_t nEnded = nRunSerial;
        tellListeners([&](GenerationListener* pListener) {
            if (nEnded == nRunSerial)
                pListener->onGenerationFailed();
        });
        return;
    }
    result.nTotal = job.nTotal;
    working.vecComputedValues = std::move(job.vecComputedValues);
    result.vecAcceleration = std::move(job.vecAcceleration);
    result.vecVelocity = std::move(job.vecVelocity);
    result.vecDisplacement = std::move(job.vecDisplacement);
    publishResults();
    tellListeners([&](GenerationListener* pListener) {
        // A listener may stop the session while it is told.
        if (nSerial == nRunSerial)
            pListener->onGenerationProgress(result.nTotal, job.nIterations);
    });
}

void CGenerationSession::publishResults()
{
    std::lock_guard<std::mutex> guard(mutex);
    publishedSpectrum.nCount = working.nCount;
    publishedSpectrum.vecValues = working.vecComputedValues;
    publishedSpectrum.vecFrequencies = working.vecFrequencies;
    publishedHistory.nCount = result.nCount;
    publishedHistory.vecAcceleration = result.vecAcceleration;
    publishedHistory.vecVelocity = result.vecVelocity;
    publishedHistory.vecDisplacement = result.vecDisplacement;
    publishedHistory.vecTime.resize(static_cast<std::size_t>(std::max(result.nCount, 0)));
    for (std::size_t i = 0; i < publishedHistory.vecTime.size(); ++i)
        publishedHistory.vecTime[i] = static_cast<double>(i) * result.dTimeStep;
}

void CGenerationSession::stop()
{
    bRunning.store(false);
    endCurrentRecord();
}

void CGenerationSession::clear()
{
    joinWorker();
    endCurrentRecord();
    library.clear();
    std::lock_guard<std::mutex> guard(mutex);
    publishedSpectrum = {};
    publishedHistory = {};
    infoBlock = {};
}

bool CGenerationSession::info()
{
    joinWorker();
    double dRatio = target.dDamping / 100.0;
    std::intptr_t block[7] = {};
    library.info(&working.nCount, &dRatio, working.vecFrequencies.data(), working.vecTargetValues.data(),
                 working.vecComputedValues.data(), &result.nCount, &result.dTimeStep, result.vecAcceleration.data(),
                 block);
    const auto nCount = static_cast<std::int32_t>(block[0]);
    const auto* pFrequencies = reinterpret_cast<const double*>(block[1]);
    const auto* pDeviations = reinterpret_cast<const double*>(block[4]);
    const auto* szRange = reinterpret_cast<const char*>(block[5]);
    const auto* szStatistics = reinterpret_cast<const char*>(block[6]);
    CGenerationInfo fresh;
    if (pFrequencies != nullptr && pDeviations != nullptr && nCount > 0) {
        fresh.nCount = nCount;
        fresh.vecFrequencies = copyOf(nCount, pFrequencies);
        fresh.vecDeviations = copyOf(nCount, pDeviations);
    }
    if (szRange != nullptr)
        fresh.strRange = fromAnsi(szRange);
    splitStatistics(szStatistics, fresh.vecNames, fresh.vecValues);
    std::lock_guard<std::mutex> guard(mutex);
    infoBlock = std::move(fresh);
    return true;
}

void CGenerationSession::newSeed()
{
    joinWorker();
    library.newSeed(&result.nSeed);
}

bool CGenerationSession::getScale(int* pMode, double values[3])
{
    joinWorker();
    try {
        std::int32_t nMode = 0;
        double dScale[3] = {0.0, 0.0, 0.0};
        library.getScale(&nMode, dScale);
        *pMode = nMode;
        std::copy(dScale, dScale + 3, values);
        return true;
    } catch (...) {
        *pMode = 0;
        std::fill(values, values + 3, 0.0);
        return false;
    }
}

bool CGenerationSession::setScale(int nMode, const double values[3], int* pCode, QString* pMessage)
{
    joinWorker();
    if (pCode != nullptr)
        *pCode = 0;
    const std::int32_t nModeArgument = nMode;
    const std::int32_t nInterpolation = working.nInterpolation + 1;
    double dScale[3] = {values[0], values[1], values[2]};
    // A copy: the damping is not written back.
    double dRatio = target.dDamping / 100.0;
    ASY_ERROR* pError = nullptr;
    library.setScale(&nModeArgument, dScale, &target.nCount, &dRatio, target.vecFrequencies.data(),
                     target.vecValues.data(), &nInterpolation, &pError);
    if (pError == nullptr)
        return true;
    if (pCode != nullptr)
        *pCode = pError->code;
    if (pMessage != nullptr)
        *pMessage = pError->text != nullptr ? fromAnsi(pError->text) : QString();
    return false;
}

void CGenerationSession::saveResults()
{
    CGeneratedSpectrum spectrum;
    CGeneratedTimeHistory history;
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (publishedSpectrum.nCount < 1 || publishedHistory.nCount < 1)
            return;
        spectrum = publishedSpectrum;
        history = publishedHistory;
    }
    tellListeners([&](GenerationListener* pListener) {
        pListener->onSaveGenerationResults(spectrum, history, nRecordId, nCurve);
    });
}

void CGenerationSession::addListener(GenerationListener* pListener)
{
    if (pListener != nullptr)
        vecListeners.push_back(pListener);
}

void CGenerationSession::removeListener(GenerationListener* pListener)
{
    vecListeners.erase(std::remove(vecListeners.begin(), vecListeners.end(), pListener), vecListeners.end());
}

bool CGenerationSession::isForSpectrum(const CRecord& record, int nCurveIndex) const
{
    return record.nId == nRecordId && nCurveIndex == nCurve;
}

template <typename Fill>
CurveBounds CGenerationSession::lockedBounds(Fill&& fill) const
{
    std::lock_guard<std::mutex> guard(mutex);
    return fill();
}

std::int32_t CGenerationSession::gridCount() const
{
    return static_cast<std::int32_t>(std::min(working.vecFrequencies.size(), working.vecTargetValues.size()));
}

CurveBounds CGenerationSession::targetBounds() const
{
    return curveBounds(target.nCount, target.vecFrequencies, target.vecValues);
}

CurveBounds CGenerationSession::envelopeBounds() const
{
    return curveBounds(envelope.nCount, envelope.vecTimes, envelope.vecValues);
}

CurveBounds CGenerationSession::spectrumBounds(bool bComputed) const
{
    if (bComputed) {
        const CurveBounds published = lockedBounds([this] {
            return curveBounds(publishedSpectrum.nCount, publishedSpectrum.vecFrequencies, publishedSpectrum.vecValues);
        });
        if (published.xMin != CurveBounds::kNoData)
            return published;
    }
    return curveBounds(gridCount(), working.vecFrequencies,
                       bComputed ? working.vecComputedValues : working.vecTargetValues);
}

CurveBounds CGenerationSession::accelerationBounds() const
{
    return lockedBounds([this] {
        return curveBounds(publishedHistory.nCount, publishedHistory.vecTime, publishedHistory.vecAcceleration);
    });
}

CurveBounds CGenerationSession::velocityBounds() const
{
    return lockedBounds([this] {
        return curveBounds(publishedHistory.nCount, publishedHistory.vecTime, publishedHistory.vecVelocity);
    });
}

CurveBounds CGenerationSession::displacementBounds() const
{
    return lockedBounds([this] {
        return curveBounds(publishedHistory.nCount, publishedHistory.vecTime, publishedHistory.vecDisplacement);
    });
}

CurveBounds CGenerationSession::errorBounds() const
{
    return lockedBounds(
        [this] { return curveBounds(infoBlock.nCount, infoBlock.vecFrequencies, infoBlock.vecDeviations); });
}

void CGenerationSession::refuse(std::int32_t nSub)
{
    lastError.nCode = (kOwnErrorKind << 28) | (nSub << 16);
    lastError.strText =
        loadString(nSub == kRecordNotFinite ? kStrRecordNotFinite : kOwnErrorTextBase + static_cast<unsigned>(nSub));
}

void CGenerationSession::takeLibraryError(const ASY_ERROR* pError)
{
    lastError.nCode = pError->code;
    lastError.strText = pError->text != nullptr ? fromAnsi(pError->text) : QString();
}

void CGenerationSession::joinWorker()
{
    if (worker.joinable())
        worker.join();
}

void CGenerationSession::endCurrentRecord()
{
    ++nRunSerial;
    result.nTotal = 0;
}
