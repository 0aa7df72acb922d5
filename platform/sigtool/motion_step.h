#pragma once
// One step of the integration that makes every velocity and displacement series of the program
// (INTG_VU): the acceleration taken as linear over the step dDt from dA0 to dA1, accumulated in
// double precision. The low-cut filter brings its records to rest by the same steps, and the
// baseline correction its corrected records, so that "at rest" is what the series show.
#include <cstddef>

namespace sigtool {

struct MotionState {
    double dVelocity = 0.0;
    double dDisplacement = 0.0;
};

inline void advanceMotion(MotionState& motion, double dA0, double dA1, double dDt)
{
    motion.dDisplacement += dDt * motion.dVelocity + dDt * dDt / 6.0 * (2.0 * dA0 + dA1);
    motion.dVelocity += dDt / 2.0 * (dA0 + dA1);
}

// The velocity and displacement at the last of the n accelerations a, from rest at the first.
template <class Sample>
MotionState endMotion(const Sample* a, std::size_t n, double dDt)
{
    MotionState motion;
    for (std::size_t i = 0; i + 1 < n; ++i)
        advanceMotion(motion, static_cast<double>(a[i]), static_cast<double>(a[i + 1]), dDt);
    return motion;
}

} // namespace sigtool
