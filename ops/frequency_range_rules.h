#pragma once
// The rules of the frequency-set fields that the frequency-range dialog and the RG 1.61 dialog
// share: the captions of the value fields, the count of frequencies shown beside them, the
// checks on OK, and the damping list of the frequency-range dialog with its texts. The dialogs
// only move these values between their widgets and call the functions here.
#include <QString>
#include <QStringList>

#include <vector>

class CSpectrumCalcSettings;

// Kinds of the frequency-set list, in the order of its entries.
constexpr int kKindLinearRange = 0;
constexpr int kKindUniformSet = 1;
constexpr int kKindAutomaticSet = 2;
constexpr int kKindSrpSet = 3;
constexpr int kKindPrototype = 4;
constexpr int kKindLastUsed = 5;
constexpr int kFrequencyKindCount = 6;

// The field values of a frequency set.
struct CFrequencyRangeFields {
    int nKind = kKindUniformSet;
    float fMin = 0.1f;
    float fMax = 50.0f;
    float fStep = 1.01f;
    // The chosen prototype spectrum, -1 for none.
    int nPrototype = -1;
};

// The remembered settings as the fields show them: each value when it exceeds the
// single-precision epsilon, else the default (0.1, 50, 1.01); the kind when it is 0 or more,
// else 1; the prototype as remembered.
CFrequencyRangeFields fieldsFromSettings(const CSpectrumCalcSettings& settings);

// The caption of the third field: "Frequency Step:" for a linear range, "Scale factor:" else.
unsigned stepCaptionId(int nKind);

// "Number of frequencies = %d" of a linear range (when fMax - fMin > step) or a uniform set
// (when step > 1), counted as the calculation builds the set; empty unless step, fMin and fMax
// are above 0 and fMin < fMax, for the other kinds, and for a set that cannot be built.
QString frequencyCountText(const CFrequencyRangeFields& fields);

// The check of OK: 0 when the fields make a set, else the message id. A linear range needs
// 0 <= fMin < fMax, fMin + step <= fMax, step > 0, fMax > 0; a uniform set 0 <= fMin < fMax,
// fMin·step <= fMax, step > 1, fMax > 0; an automatic set 0 <= fMin < fMax, fMax > 0: else
// "Invalid parameters.", as for a linear range or uniform set whose step is lost in single
// precision (the set would never reach fMax). A prototype kind without a chosen prototype:
// "No spectrum selected to define frequencies.". The other kinds pass.
unsigned frequencyRangeError(const CFrequencyRangeFields& fields);

// A damping in the list as the remembered settings fill it: "0%2.2f" below 10 (2.5 as
// "02.50"), "%3.2f" from 10 on.
QString storedDampingText(float fDamping);

// Inserts a new damping ratio (percent, 0 to 100) as "%.2f" into the list, before the first
// item whose value is larger, or at its end. An item of exactly that text keeps it from being
// inserted again; one of another text is no obstacle ("5.00" goes in after a remembered
// "05.00"). Returns the index of the new item, or -1 when nothing was inserted.
int insertDamping(QStringList& items, double dDamping);

// The damping list's items as numbers, in list order.
std::vector<float> dampingValues(const QStringList& items);
