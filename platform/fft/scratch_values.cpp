/*
 * Lends each thread's one reused work array to a single holder at a time; a nested holder gets a
 * private vector.
 */
#include "platform/fft/scratch_values.h"

namespace {

thread_local std::vector<ComplexValue> tlsValues;
thread_local bool tlsInUse = false;

} // namespace

CScratchValues::CScratchValues(std::size_t nCount)
{
    if (tlsInUse) {
        vecOwn.resize(nCount);
        pValues = vecOwn.data();
        return;
    }
    if (tlsValues.size() < nCount)
        tlsValues.resize(nCount);
    // Set only after the resize succeeds, so a throwing resize leaves the array free for later
    // holders.
    tlsInUse = true;
    bThreadArray = true;
    pValues = tlsValues.data();
}

CScratchValues::~CScratchValues()
{
    if (!bThreadArray)
        return;
    tlsInUse = false;
    if (tlsValues.size() > kKeptScratchValues)
        std::vector<ComplexValue>().swap(tlsValues);
}
