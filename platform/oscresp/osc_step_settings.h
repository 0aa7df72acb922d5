#pragma once
// The three tuning values of the oscillator routines, as a calculation profile hands them to
// SP_STEP, and the sub-step rule they set.
#include <cstdint>

struct COscStepSettings
{
    // Largest value each setting keeps; larger ones are taken as this (they fit 21 bits, so
    // the three together are stored as one atomic 64-bit word).
    static constexpr int kMaxValue = (1 << 21) - 1;
    // Sub-steps per sample interval never exceed this, whatever the settings: it keeps an
    // absurd frequency from running for hours. At dt = 0.005 s and pfrac 20 it is reached
    // only above 40 kHz, where the ordinate is the rigid limit anyway.
    static constexpr int kMaxSubSteps = 4096;

    // Sub-steps per natural period: a sample interval is split into k equal sub-steps so that
    // a sub-step is at most 1/nPfrac of the oscillator's period. <= 0 means 20.
    int nPfrac = 20;
    // Most sub-steps per sample interval when > 0; <= 0 means no cap but kMaxSubSteps.
    int nSubStepMax = -1;
    // Natural periods of free vibration that SP_PSA_Z follows after the record's end;
    // <= 0 means one.
    int nFreePeriods = -1;

    // The values the routines work with: nPfrac in 1..kMaxValue (20 for <= 0), nSubStepMax in
    // 0..kMaxValue (0 for no cap), nFreePeriods in 1..kMaxValue (1 for <= 0). Settings with
    // the same normalised values give the same ordinates.
    COscStepSettings normalised() const;

    // k = max(1, ceil(pfrac·f·dt)), capped at nsmax when nsmax > 0 and at kMaxSubSteps.
    // f in Hz, dt in seconds. The product is rounded down to an integer when it lies within a
    // relative 1e-6 above it, so a product that is a whole number for the decimal inputs
    // (f = 30 Hz, dt = 0.01 s, pfrac 10 gives 3) is not pushed to the next count by the
    // rounding of f and dt to binary (single precision included). A product that is not a
    // positive number gives 1.
    int subStepCount(double dFreq, double dDt) const;

    // The normalised settings as one 64-bit word, and back.
    std::uint64_t packed() const;
    static COscStepSettings unpacked(std::uint64_t uWord);
};
