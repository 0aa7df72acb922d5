#pragma once
// One step of the integration that makes every velocity and displacement series of the program
// and of the generator: the acceleration taken as linear over the step dDt from dA0 to dA1,
// accumulated in double precision. The generated records' series and pre-event pulse, the
// velocity and displacement series of accelerograms, the low-cut filter's rest pulses and the
// baseline correction's end ramp all take these steps, so that "at rest" is what the series
// show. Standard C++ only.
#include <cstddef>

namespace accsyn {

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

} // namespace accsyn
