#pragma once
// The frequency-range dialog ("Define Frequency Range") as the response-spectrum commands ask
// it: shown over the document's settings and the spectra of the chain as prototypes. The
// application answers it with the dialog; tests answer it from a script.
class CRecord;
class CSpectrumCalcSettings;

class FrequencyRangeQuestion {
public:
    virtual ~FrequencyRangeQuestion() = default;
    // True when the dialog ended with OK, the settings then holding the user's choice; false
    // (settings unchanged) when it was cancelled.
    virtual bool defineFrequencyRange(CSpectrumCalcSettings& settings, const CRecord* pFirst) = 0;
};
