/*
 * Holds the treatment of coincident frequencies as one shared instance. ask settles it the first
 * time it is needed in a command, from the user's answer, and correct then applies it to each
 * record read.
 */
#include "io/coincident_frequency_method.h"

#include "io/coincident_frequencies.h"
#include "io/import_questions.h"

#include <optional>

CCoincidentFrequencyMethod& CCoincidentFrequencyMethod::instance()
{
    static CCoincidentFrequencyMethod method;
    return method;
}

int CCoincidentFrequencyMethod::ask(ImportQuestions& questions)
{
    if (nMethod != kCoincidentNotChosen)
        return nMethod;
    const std::optional<int> mode = questions.chooseCoincidentMode();
    // Cancel, mode 1 and any value outside 2 to 4 all settle on refusal. Because the method is
    // then no longer 0, later calls return it without asking again.
    if (mode && *mode >= kCoincidentKeepMinimum && *mode <= kCoincidentKeepMean)
        nMethod = *mode;
    else
        nMethod = kCoincidentRefuse;
    return nMethod;
}

void CCoincidentFrequencyMethod::correct(CRecord& record) const
{
    if (nMethod >= kCoincidentKeepMinimum && nMethod <= kCoincidentKeepMean)
        mergeCoincidentFrequencies(record, nMethod);
}
