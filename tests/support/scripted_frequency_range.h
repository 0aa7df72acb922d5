#pragma once
// Scripted answers to the frequency-range dialog of the response-spectrum commands
// (commands/frequency_range_question.h), for the tests of the operations and of their commands.
#include "scripted_questions.h"

#include "commands/frequency_range_question.h"
#include "core/spectrum_calc_settings.h"

#include <deque>
#include <optional>

namespace testsupport {

class ScriptedFrequencyRange : public FrequencyRangeQuestion {
public:
    // The answers in order: OK with the settings given, or Cancel (nullopt).
    std::deque<std::optional<CSpectrumCalcSettings>> answers;
    // Once the script is used up: OK over the settings as shown (true), else Cancel.
    bool bUnscriptedOk = false;
    int nAsked = 0;

    bool defineFrequencyRange(CSpectrumCalcSettings& settings, const CRecord*) override
    {
        ++nAsked;
        const std::optional<CSpectrumCalcSettings> answer =
            takeNext(answers, bUnscriptedOk ? std::optional(settings) : std::nullopt);
        if (answer)
            settings = *answer;
        return answer.has_value();
    }
};

} // namespace testsupport
