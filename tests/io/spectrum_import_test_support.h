#pragma once
// The fixture of the spectrum import and export tests: a document in English without a main
// frame, scripted answers to the import questions, the Messages pane captured and files in a
// temporary folder.
#include "core/record.h"
#include "core/tremor_doc.h"
#include "io/coincident_frequency_method.h"
#include "io/import_context.h"

#include "support/document_file_test.h"
#include "support/scripted_import_questions.h"

#include <QString>

namespace spectest {

class SpectrumImportTest : public testsupport::DocumentFileTest {
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        CCoincidentFrequencyMethod::instance().reset();
    }
    void TearDown() override { CCoincidentFrequencyMethod::instance().reset(); }

    static QString dataFile(const char* szName)
    {
        return QStringLiteral(TREMOR_TEST_DATA_DIR "/spectrum_import/") + QString::fromLatin1(szName);
    }

    CTremorDoc doc;
    testsupport::ScriptedImportQuestions questions;
    ImportContext context{doc, questions, {}};
};

} // namespace spectest
