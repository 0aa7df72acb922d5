#pragma once
// The fixture of the accelerogram, VM and link tests: a document in English without a main
// frame, scripted answers to the accelerogram import questions, the import's remembered
// choices at their start values, the Messages pane captured and files in a temporary folder.
#include "core/record.h"
#include "core/settings.h"
#include "core/tremor_doc.h"
#include "io/accel_import_choices.h"
#include "io/coincident_frequency_method.h"
#include "io/import_context.h"

#include "support/document_file_test.h"
#include "support/scripted_import_questions.h"

#include <QString>

namespace acceltest {

class AccelImportTest : public testsupport::DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        CSettings::instance().setImportAccelThreshold(3);
        CSettings::instance().setRemoveVmAfterLoad(false);
        CCoincidentFrequencyMethod::instance().reset();
        CAccelImportChoices::instance().dLastInsertTimeStep = 0.1;
        CAccelImportChoices::instance().nLastFileType = 0;
    }
    void TearDown() override
    {
        CSettings::instance().setImportAccelThreshold(3);
        CSettings::instance().setRemoveVmAfterLoad(false);
        CCoincidentFrequencyMethod::instance().reset();
    }

    static QString dataFile(const char* szName)
    {
        return QStringLiteral(TREMOR_TEST_DATA_DIR "/accel_import/") + QString::fromLatin1(szName);
    }

    CTremorDoc doc;
    testsupport::ScriptedAccelQuestions questions;
    ImportContext context{doc, questions, {}};
};

} // namespace acceltest
