#include "accsyn/fft.h"

#include "accsyn/fft_radix.h"
#include "accsyn/internal_error.h"

#include <climits>
#include <cstddef>
#include <utility>

namespace accsyn {
namespace {

using Index = std::ptrdiff_t;

constexpr int kDefaultPrimeLimit = 101;

struct FftState {
    int nPrimeLimit = kDefaultPrimeLimit;
    RealFftPlan plan;
    long nBuilds = 0;
};

FftState& state()
{
    static FftState s;
    return s;
}

// Stores w(e) at twiddles[nDest], copied from where it was stored before when it was (vecPositions
// holds, for every exponent, its position in the twiddle array plus one).
void storeTwiddle(double* twiddles, int nDest, int e, const UnitRootTable& roots, std::vector<int>& vecPositions)
{
    const int nSeen = vecPositions[static_cast<std::size_t>(e)];
    if (nSeen != 0) {
        twiddles[nDest] = twiddles[nSeen - 1];
        twiddles[nDest + 1] = twiddles[nSeen];
        return;
    }
    int nExp = e;
    const UnitRoot w = unitRootAt(roots, nExp);
    twiddles[nDest] = w.dRe;
    twiddles[nDest + 1] = w.dIm;
    vecPositions[static_cast<std::size_t>(e)] = nDest + 1;
}

// Fills the regions of every factor (see fft_radix.h for what the passes read): ip-1 blocks
// of ido-1 doubles with w(j·l1·i), then for a generic radix its ip-th roots w(k·l1·ido).
void computeTwiddles(RealFftPlan& plan, int nPrimeLimit)
{
    const int n = plan.nLength;
    UnitRootTable roots;
    unitRootTableInit(n, roots);
    std::vector<int> vecPositions(static_cast<std::size_t>(n) + 1, 0);
    double* twiddles = plan.vecTwiddles.data();

    int nRegion = 0;
    int l1 = 1;
    for (int ip : plan.vecFactors) {
        const int ido = n / (l1 * ip);
        int nPos = nRegion;
        if (ido != 1) {
            for (int j = 1; j < ip; ++j) {
                for (int i = 1; i <= (ido - 1) / 2; ++i) {
                    storeTwiddle(twiddles, nPos, j * l1 * i, roots, vecPositions);
                    nPos += 2;
                }
                if (ido % 2 == 0)
                    ++nPos;
            }
        }
        if (ip > 13 && ip < nPrimeLimit) {
            for (int k = 1; k <= ip / 2; ++k) {
                storeTwiddle(twiddles, nPos, k * l1 * ido, roots, vecPositions);
                nPos += 2;
            }
        }
        nRegion += ido * (ip - 1);
        l1 *= ip;
    }
    unitRootTableFree(roots);
}

void buildPlan(RealFftPlan& plan, int n, int nPrimeLimit)
{
    plan.nLength = n;
    fftFactorize(n, plan.vecFactors);
    const std::vector<int>& factors = plan.vecFactors;
    const int nCount = static_cast<int>(factors.size());

    // The large primes close the ascending list; the largest plan is made first, so the shared
    // Bluestein scratch is sized for all of them.
    plan.vecBluestein.assign(factors.size(), nullptr);
    for (int s = nCount - 1; s >= 0 && factors[static_cast<std::size_t>(s)] >= nPrimeLimit; --s) {
        const auto nS = static_cast<std::size_t>(s);
        if (s + 1 < nCount && factors[nS] == factors[nS + 1])
            plan.vecBluestein[nS] = plan.vecBluestein[nS + 1];
        else
            plan.vecBluestein[nS] = bluesteinCreate(factors[nS]);
    }

    plan.vecTwiddles.assign(static_cast<std::size_t>(n), 0.0);
    plan.vecWork.assign(static_cast<std::size_t>(n), 0.0);
    computeTwiddles(plan, nPrimeLimit);
}

void forwardRadix(int ip, int ido, int l1, double* cc, double* ch, const double* wa)
{
    switch (ip) {
    case 2: forwardPass2(ido, l1, cc, ch, wa); break;
    case 3: forwardPass3(ido, l1, cc, ch, wa); break;
    case 4: forwardPass4(ido, l1, cc, ch, wa); break;
    case 5: forwardPass5(ido, l1, cc, ch, wa); break;
    case 7: forwardPass7(ido, l1, cc, ch, wa); break;
    case 11: forwardPass11(ido, l1, cc, ch, wa); break;
    case 13: forwardPass13(ido, l1, cc, ch, wa); break;
    default: forwardPassGeneric(ido, ip, l1, cc, ch, wa); break;
    }
}

void backwardRadix(int ip, int ido, int l1, double* cc, double* ch, const double* wa)
{
    switch (ip) {
    case 2: backwardPass2(ido, l1, cc, ch, wa); break;
    case 3: backwardPass3(ido, l1, cc, ch, wa); break;
    case 4: backwardPass4(ido, l1, cc, ch, wa); break;
    case 5: backwardPass5(ido, l1, cc, ch, wa); break;
    case 7: backwardPass7(ido, l1, cc, ch, wa); break;
    case 11: backwardPass11(ido, l1, cc, ch, wa); break;
    case 13: backwardPass13(ido, l1, cc, ch, wa); break;
    default: backwardPassGeneric(ido, ip, l1, cc, ch, wa); break;
    }
}

} // namespace

void fftFactorize(int n, std::vector<int>& factors)
{
    factors.clear();
    int t = 0;
    int r = n;
    while (r % 2 == 0) {
        r /= 2;
        ++t;
    }
    if (t % 2 == 1)
        factors.push_back(2);
    factors.insert(factors.end(), static_cast<std::size_t>(t / 2), 4);
    // Trial division; once the next odd d reaches the quotient r/d of the last one, no divisor
    // is left below √r and the cofactor is prime.
    int d = 3;
    while (r > 1) {
        if (r % d == 0) {
            factors.push_back(d);
            r /= d;
        } else {
            const int q = r / d;
            d += 2;
            if (d >= q)
                d = r;
        }
    }
    if (factors.size() > static_cast<std::size_t>(kMaxFftFactors))
        throw InternalError("FFT length has too many factors");
}

void fftPlan(int n)
{
    FftState& s = state();
    if (n == s.plan.nLength)
        return;
    // The old plan goes first: its Bluestein plans hold the shared scratch that the new ones
    // would otherwise have to fit into.
    s.plan = RealFftPlan{};
    if (n <= 1) {
        s.plan.nLength = n;
        return;
    }
    RealFftPlan plan;
    buildPlan(plan, n, s.nPrimeLimit);
    s.plan = std::move(plan);
    ++s.nBuilds;
}

void fftForward(int n, double* x)
{
    if (n <= 1)
        return;
    if (n != state().plan.nLength)
        fftPlan(n);
    RealFftPlan& plan = state().plan;
    const std::vector<int>& factors = plan.vecFactors;

    double* cur = x;
    double* other = plan.vecWork.data();
    Index nTwiddle = n - 1; // regions are walked backwards from the end of the last one
    int l2 = n;
    for (std::size_t s = factors.size(); s-- > 0;) {
        const int ip = factors[s];
        const int l1 = l2 / ip;
        const int ido = n / l2;
        nTwiddle -= static_cast<Index>(ido) * (ip - 1);
        const double* wa = plan.vecTwiddles.data() + nTwiddle;
        if (plan.vecBluestein[s]) {
            forwardPassBluestein(ido, ip, l1, cur, other, wa, *plan.vecBluestein[s]);
        } else {
            forwardRadix(ip, ido, l1, cur, other, wa);
            std::swap(cur, other);
        }
        l2 = l1;
    }

    // Half-complex spectrum to trigonometric coefficients: 1/n for the mean and the Nyquist
    // term, 2/n for the pairs, and the sign of the sine parts.
    const double e = 1.0 / n;
    const double e2 = 2.0 * e;
    x[0] = e * cur[0];
    for (int k = 1; 2 * k < n; ++k) {
        x[2 * k - 1] = e2 * cur[2 * k - 1];
        x[2 * k] = -(e2 * cur[2 * k]);
    }
    if (n % 2 == 0)
        x[n - 1] = e * cur[n - 1];
}

void fftBackward(int n, double* x)
{
    if (n <= 1)
        return;
    if (n != state().plan.nLength)
        fftPlan(n);
    RealFftPlan& plan = state().plan;
    const std::vector<int>& factors = plan.vecFactors;

    // Every pass but a Bluestein one exchanges the buffers; start in the buffer that makes the
    // last pass end in x.
    std::size_t nExchanges = factors.size();
    while (nExchanges > 0 && plan.vecBluestein[nExchanges - 1])
        --nExchanges;
    double* cur = x;
    double* other = plan.vecWork.data();
    if (nExchanges % 2 == 1)
        std::swap(cur, other);

    cur[0] = x[0];
    for (int k = 1; 2 * k < n; ++k) {
        cur[2 * k - 1] = 0.5 * x[2 * k - 1];
        cur[2 * k] = -(0.5 * x[2 * k]);
    }
    if (n % 2 == 0)
        cur[n - 1] = x[n - 1];

    Index nTwiddle = 0;
    int l1 = 1;
    for (std::size_t s = 0; s < factors.size(); ++s) {
        const int ip = factors[s];
        const int ido = n / (l1 * ip);
        const double* wa = plan.vecTwiddles.data() + nTwiddle;
        if (plan.vecBluestein[s]) {
            backwardPassBluestein(ido, ip, l1, cur, other, wa, *plan.vecBluestein[s]);
        } else {
            backwardRadix(ip, ido, l1, cur, other, wa);
            std::swap(cur, other);
        }
        nTwiddle += static_cast<Index>(ido) * (ip - 1);
        l1 *= ip;
    }
}

void fftSetPrimeLimit(int limit)
{
    int& nLimit = state().nPrimeLimit;
    if (limit > 0)
        nLimit = limit < 17 ? 17 : limit;
    else if (limit == 0)
        nLimit = INT_MAX;
    else
        nLimit = kDefaultPrimeLimit;
}

int fftPrimeLimit()
{
    return state().nPrimeLimit;
}

const RealFftPlan& fftCurrentPlan()
{
    return state().plan;
}

long fftPlanBuildCount()
{
    return state().nBuilds;
}

} // namespace accsyn
