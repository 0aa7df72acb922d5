/*
 * Reads a text file of acceleration samples, one leading number per non-empty line, asks the user
 * for the time step and gives the samples evenly spaced times. importRawAccelerationFile passes a
 * reading lambda to importAccelerogramText, which supplies the text lines and the record to fill.
 * The lambda returns false, with a message, on a line that does not start with a finite number, on
 * a file without samples, and on a step that is unusable or whose times do not fit. It returns
 * false without a message of its own when the answerer refuses to give a step.
 */
#include "io/raw_acceleration_format.h"

#include "core/tremor_doc.h"
#include "io/accel_import_questions.h"
#include "io/accel_import_strings.h"
#include "io/accelerogram_record.h"
#include "io/accelerogram_text_import.h"
#include "io/float_scanner.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "io/text_lines.h"

std::optional<double> askRawAccelStep(AccelImportQuestions& questions, int nPointCount)
{
    return questions.askAccelStep(nPointCount, formatStringId(kStrPointsReadAskStep, nPointCount));
}

ImportResult importRawAccelerationFile(ImportContext& context, AccelImportQuestions& questions,
                                       const QString& strPath)
{
    CTremorDoc& doc = context.doc;
    const auto fnRead = [&doc, &questions, &strPath](const CTextLines& text, AccelerogramData& data) {
        CLineCursor cursor(text);
        std::string_view item;
        int nExtraValuesLine = 0;
        while (cursor.nextFilled(item)) {
            float fValue = 0.0f;
            std::size_t nUsed = 0;
            const numtext::NumberRead read = readLeadingFloat(item, fValue, nUsed);
            if (read != numtext::NumberRead::Number) {
                doc.flushMessage(formatStringId(
                    read == numtext::NumberRead::NotFinite ? kStrLineNotFinite : kStrLineNotANumber, strPath,
                    cursor.lineNumber()));
                return false;
            }
            // Only the first line with text after its number is kept, so one message after the
            // loop names it instead of one message per line.
            if (nExtraValuesLine == 0 && nUsed < item.size())
                nExtraValuesLine = cursor.lineNumber();
            data.values.push_back(fValue);
        }
        if (nExtraValuesLine > 0)
            doc.flushMessage(formatStringId(kStrExtraSingleValuesIgnored, strPath, nExtraValuesLine));
        const int nCount = data.size();
        // One sample makes an accelerogram of one point; none would make one without points.
        if (nCount < 1) {
            doc.flushMessage(formatStringId(kStrNoSamples, strPath));
            return false;
        }
        // The step is asked only once every line is read, so the question can state the sample
        // count.
        const std::optional<double> step = askRawAccelStep(questions, nCount);
        if (!step)
            return false;
        if (!isUsableAccelStep(*step)) {
            doc.flushMessage(formatStringId(kStrStepNotPositive, strPath));
            return false;
        }
        // Every result other than Fit refuses the file with a message naming the step and the
        // count. BeyondFloat has its own message, and every other result shares the repeat
        // message.
        if (const EvenTimesFit fit = checkEvenTimes(data.values.size(), *step); fit != EvenTimesFit::Fit) {
            const unsigned nId = fit == EvenTimesFit::BeyondFloat ? kStrStepBeyondFloat : kStrStepTimesRepeat;
            doc.flushMessage(formatStringId(nId, strPath, *step, nCount));
            return false;
        }
        data.times = evenTimes(data.values.size(), *step);
        return true;
    };
    return importAccelerogramText(context, strPath, fnRead);
}
