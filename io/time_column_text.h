#pragma once
// The times of an accelerogram as a text column writes them (the Time - Acceleration export).
// Every text reads back as the stored single-precision time. Where the stored times are even
// but for their rounding to single precision (some t0 + i × step rounds to each of them), the
// texts are those even times themselves, in decimals: a reader that judges the step on the
// text finds it even wherever the record starts, though near 20 000 s a float spacing is a
// fifth of a step of 0.01 s and the floats' own shortest texts vary by as much.
#include <cstddef>
#include <string>
#include <vector>

class CTimeColumnText {
public:
    // The first nCount times of pTimes, which must outlive this object. The even times are
    // looked for once, here (a few passes over the times).
    CTimeColumnText(const float* pTimes, std::size_t nCount);

    // Appends the text of time i (i < nCount):
    // - times even but for their rounding: t0 + i × step, where t0 and step are the decimals
    //   of fewest significant digits that round to every stored time, written as "%g" where its
    //   six digits hold that decimal, else in full without an exponent ("600.0005");
    // - other increasing times: "%g" of the stored time where its six digits read back as it,
    //   else its shortest text, unless a text of more digits lies closer to the straight line
    //   that comes nearest to them by more than a hundred-thousandth of its step;
    // - fewer than two times, times that do not increase or are not finite: "%g" where it reads
    //   back, else the shortest text.
    void append(std::string& strOut, std::size_t i) const;

    // The value of that text in double precision, as a reader that judges the step takes it.
    double writtenValue(std::size_t i) const;

private:
    enum class Mode { Stored, Grid, Line };

    void appendNearLine(std::string& strOut, std::size_t i) const;

    const float* pTimes = nullptr;
    std::size_t nCount = 0;
    Mode mode = Mode::Stored;
    // Grid: time i is (nGridStart + i × nGridStep) × 10^nGridExponent, exactly.
    long long nGridStart = 0;
    long long nGridStep = 0;
    int nGridExponent = 0;
    // Line: the line dLineStart + i × dLineStep that keeps farthest inside the times' rounding.
    double dLineStart = 0.0;
    double dLineStep = 0.0;
};

// The times as evenly as values that read back as them can run: for each stored time a value
// within its rounding to single precision, along the taut string through those roundings (the
// shortest path between its two ends that keeps inside every one of them, straight but where it
// bends round a rounding's end, which has the longest step as short and the shortest as long as
// any path between those ends). Of the few ends tried within the first and the last time's
// rounding (where the line nearest to every time meets them, the times themselves, the ends of
// their roundings), the values whose steps vary least as timeStepStats judges doubles. Times even
// but for their rounding give one straight line, each value counted from its start in one
// rounding. The search for the ends stops once the variation is dEnoughPercent or less. Empty for
// fewer than two times and for times that do not increase or are not finite.
std::vector<double> evenestTimeValues(const float* pTimes, std::size_t nCount, double dEnoughPercent = 0.0);

// The times of the even record that explains them within single precision (evenRecordOfFloats),
// t0 + i × dt counted in one rounding: the line the times are even on, though it may run on the
// very ends of their roundings (times of 1/128 s from 123.456 s past 128 s, where each rounds
// from halfway between two floats), so that no double reads back as such a time and keeps the
// step. There the value lies a quarter of a spacing of doubles off the line towards the time:
// its text reads as the time in single precision and as the line in double precision. Empty
// where no even record explains the times.
std::vector<long double> evenRecordTimeValues(const float* pTimes, std::size_t nCount);
