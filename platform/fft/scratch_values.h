#pragma once
// Work values for one call of a transform routine on the calling thread. The memory stays with
// the thread between calls, so that a routine run again and again on records of one size
// reuses its pages instead of faulting in fresh ones every time (for a record of 40000 samples
// that cost more than the transforms); beyond kKeptScratchValues it is released after the call.
#include "platform/fft/fft.h"

#include <cstddef>
#include <vector>

// 2^22 values, 64 MiB: far above a record's needs, small beside a machine's memory.
inline constexpr std::size_t kKeptScratchValues = std::size_t{1} << 22;

class CScratchValues {
public:
    // At least nCount values, not cleared. Throws std::bad_alloc when they cannot be had. A
    // second holder on the same thread gets an array of its own.
    explicit CScratchValues(std::size_t nCount);
    ~CScratchValues();
    CScratchValues(const CScratchValues&) = delete;
    CScratchValues& operator=(const CScratchValues&) = delete;

    ComplexValue* data() { return pValues; }

private:
    std::vector<ComplexValue> vecOwn;
    ComplexValue* pValues = nullptr;
    bool bThreadArray = false;
};
