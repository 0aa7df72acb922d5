#include "io/single_column_history.h"

#include "core/record.h"
#include "core/record_units.h"
#include "core/tremor_doc.h"
#include "io/accel_import_choices.h"
#include "io/accel_import_questions.h"
#include "io/accel_import_strings.h"
#include "io/accelerogram_record.h"
#include "io/float_scanner.h"
#include "io/message_format.h"
#include "io/number_text.h"
#include "io/spectrum_import_strings.h"
#include "io/text_lines.h"

#include <algorithm>
#include <new>

ImportResult importSingleColumnTimeHistory(ImportContext& context, AccelImportQuestions& questions,
                                           const CTextLines& text, int nLineCount, bool bDefineUnitsNow)
{
    CTremorDoc& doc = context.doc;
    const QString strPath = text.sourceName();
    try {
        AccelerogramData data;
        data.values.reserve(static_cast<std::size_t>(std::max(nLineCount, 0)));
        CLineCursor cursor(text);
        std::string_view item;
        int nExtraValuesLine = 0;
        while (cursor.nextFilled(item)) {
            std::size_t nUsed = 0;
            const double dValue = numtext::parseLeadingDouble(item, nUsed);
            // "inf", "nan" and magnitudes beyond float are numbers to strtod, but no sample.
            float fUnused = 0.0f;
            std::size_t nUnused = 0;
            if (nUsed > 0 ? !numtext::fitsFloat(dValue)
                          : readLeadingFloat(item, fUnused, nUnused) == numtext::NumberRead::NotFinite) {
                doc.flushMessage(formatStringId(kStrLineSkippedNotFinite, strPath, cursor.lineNumber()));
                continue;
            }
            if (nUsed == 0) {
                doc.flushMessage(formatStringId(kStrLineSkippedNotANumber, strPath, cursor.lineNumber()));
                continue;
            }
            // A spectrum file whose second line was cut to one value comes here too: its
            // first line holds the frequency and the ordinate, and only the first is a sample.
            if (nExtraValuesLine == 0 && nUsed < item.size())
                nExtraValuesLine = cursor.lineNumber();
            data.values.push_back(static_cast<float>(dValue));
        }
        // A file of one line of values is a spectrum of one point, which has no column count
        // either: its first value is the sample, as it always was, without a word.
        if (nExtraValuesLine > 0 && data.size() > 1)
            doc.flushMessage(formatStringId(kStrExtraSingleValuesIgnored, strPath, nExtraValuesLine));
        // One sample makes an accelerogram of one point; none would make one without points.
        if (data.size() < 1) {
            doc.flushMessage(formatStringId(kStrNoSamples, strPath));
            return ImportResult::failed();
        }
        CAccelImportChoices& choices = CAccelImportChoices::instance();
        const std::optional<double> step = questions.askInsertTimeStep(choices.dLastInsertTimeStep, data.size());
        if (!step)
            return ImportResult::nothingAdded();
        if (!isUsableAccelStep(*step)) {
            doc.flushMessage(formatStringId(kStrStepNotPositive, strPath));
            return ImportResult::failed();
        }
        // The dialog hands the step on in single precision; the times are i × step in double.
        // A step whose times leave the float range, or do not increase in it, makes no record
        // (a single sample stands at 0 whatever the step).
        const double dStep = numtext::fitsFloat(*step) ? static_cast<double>(static_cast<float>(*step)) : *step;
        if (const EvenTimesFit fit = checkEvenTimes(data.values.size(), dStep); fit != EvenTimesFit::Fit) {
            const unsigned nId = fit == EvenTimesFit::BeyondFloat ? kStrStepBeyondFloat : kStrStepTimesRepeat;
            doc.flushMessage(formatStringId(nId, strPath, *step, data.size()));
            return ImportResult::failed();
        }
        choices.dLastInsertTimeStep = *step;
        data.times = evenTimes(data.values.size(), dStep);
        const QString strShortName = CTremorDoc::fileNameOf(strPath);
        CRecord* pRecord = makeAccelerogramRecord(doc, strPath, strShortName, data);
        if (!appendAccelerogramRecord(doc, pRecord))
            return ImportResult::failed();
        if (bDefineUnitsNow) {
            const RecordGroup refused = defineUnits(*pRecord, context.questions, nullptr);
            if (!refused.empty()) {
                discardRecordsOutOfRange(doc, refused);
                return ImportResult::failed();
            }
        }
        doc.SetModifiedFlag(true);
        return ImportResult::added(pRecord);
    } catch (const std::bad_alloc&) {
        showSevereReadError(context);
        return ImportResult::failed();
    }
}

SingleColumnReader singleColumnHistoryReader(AccelImportQuestions& questions)
{
    return [&questions](ImportContext& context, const CTextLines& text, int nLineCount, bool /*bAppend*/,
                        bool bDefineUnitsNow) {
        return importSingleColumnTimeHistory(context, questions, text, nLineCount, bDefineUnitsNow);
    };
}
