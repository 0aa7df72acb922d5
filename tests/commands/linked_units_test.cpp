// A record imported as a link in a unit other than the base unit: every later reload of its
// file (the command, a page switch, an open of the saved project) must give the values the
// import gave, not the file's numbers taken as base-unit values.
#include "commands/accel_import_flow.h"
#include "commands/document_commands.h"
#include "commands/project_commands.h"
#include "commands/spectrum_import_flow.h"
#include "io/import_context.h"
#include "io/link_reload.h"
#include "io/single_column_history.h"
#include "document_command_test_support.h"
#include "support/number_compare.h"
#include "support/unit_tables_scope.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Indexes and factors of the acceleration units of UnitTablesScope.
constexpr int kLinkedUnitCentimetres = 1;
// Multiplying a base-unit value by a factor gives it in that unit: a file peak of 0.45 cm/sec2 is
// stored as 0.0045, and 0.0045 × 100 gives 0.45 back.
constexpr double kLinkedCentimetresFactor = 100.0;
constexpr int kLinkedUnitG = 2;
// This factor works the same way: a stored peak of about 4.4145 times this factor gives the file's
// 0.45 g.
constexpr double kLinkedGFactor = 0.10193679918450561;

// The ordinates of the first curve of the document's first record.
std::vector<float> linkedUnitValues(const CTremorDoc& doc)
{
    // An empty vector comes back when there is no record or no curve, so a comparison fails
    // instead of reading out of range. Only the first pNumPoints[0] entries of ppY[0] count as the
    // curve's points.
    const CRecord* p = doc.pFirstRecord;
    if (p == nullptr || p->nCurveCount < 1)
        return {};
    return std::vector<float>(p->ppY[0].begin(), p->ppY[0].begin() + p->pNumPoints[0]);
}

// Largest magnitude, starting from zero: the accelerogram's -0.45 counts as 0.45, and an empty
// vector gives 0.
float linkedUnitPeak(const std::vector<float>& values)
{
    float fPeak = 0.0f;
    for (float f : values)
        fPeak = std::max(fPeak, std::fabs(f));
    return fPeak;
}

class LinkedUnitsTest : public cmdtest::PagedDocumentCommandTest {
protected:
    // It is held for the whole test so that the unit tables the indexes and factors above refer to
    // stay loaded. The test checks bLoaded before it relies on them.
    testsupport::UnitTablesScope units;
};

TEST_F(LinkedUnitsTest, ALinkedRecordKeepsTheValuesOfItsImportThroughEveryReload)
{
    ASSERT_TRUE(units.bLoaded);
    // There are three ways of making the link: a DAT spectrum through importSpectrumFiles, or the
    // accelerogram import with one of its two file types.
    enum class LinkedSource { DatSpectrum, SingleAcceleration, TimeAcceleration };
    struct LinkedUnitCase {
        const char* szName;
        LinkedSource source;
        int nUnit;
        double dFactor;
        const char* szProject;
    };
    const LinkedUnitCase cases[] = {
        {"DAT spectrum in g, binary project", LinkedSource::DatSpectrum, kLinkedUnitG, kLinkedGFactor, "s.trp"},
        {"DAT spectrum in cm/sec2, XML project", LinkedSource::DatSpectrum, kLinkedUnitCentimetres,
         kLinkedCentimetresFactor, "s.trpx"},
        {"DAT spectrum in g, XML project", LinkedSource::DatSpectrum, kLinkedUnitG, kLinkedGFactor, "s.trpx"},
        {"TH accelerogram in g, binary project", LinkedSource::SingleAcceleration, kLinkedUnitG, kLinkedGFactor,
         "a.trp"},
        {"TH accelerogram in cm/sec2, XML project", LinkedSource::SingleAcceleration, kLinkedUnitCentimetres,
         kLinkedCentimetresFactor, "a.trpx"},
        {"time-acceleration file in cm/sec2, binary project", LinkedSource::TimeAcceleration,
         kLinkedUnitCentimetres, kLinkedCentimetresFactor, "t.trp"},
        {"time-acceleration file in g, XML project", LinkedSource::TimeAcceleration, kLinkedUnitG, kLinkedGFactor,
         "t.trpx"},
    };
    for (const LinkedUnitCase& c : cases) {
        SCOPED_TRACE(c.szName);
        emptyProject();
        // It is set before the import, and the save near the end of the loop writes to this name.
        doc.strProjectPath = filePath(QString::fromLatin1(c.szProject));
        // The scripted unit question answers with the case's unit, which the reopen later checks
        // in nUnitIndex.
        questions.unitChoices = {{0, c.nUnit}};
        // The same context serves the import of a spectrum and the reload command further down.
        ImportContext context{doc, questions, singleColumnHistoryReader(questions)};
        // Every file's largest magnitude is 0.45 in the unit chosen.
        if (c.source == LinkedSource::DatSpectrum) {
            const QString strPath = writeFile(QStringLiteral("rs.dat"), "1 0.2\n2 0.45\n5 0.3\n10 0.1\n");
            EXPECT_EQ(importSpectrumFiles(context, {strPath}, true).nAdded, 1);
        } else {
            const bool bTh = c.source == LinkedSource::SingleAcceleration;
            questions.accelFileType =
                bTh ? AccelImportQuestions::kSingleAcceleration : AccelImportQuestions::kTimeAcceleration;
            const QString strPath = bTh ? writeFile(QStringLiteral("a.th"), "4 0.01\n0.1\n-0.45\n0.3\n0\n")
                                        : writeFile(QStringLiteral("t.dat"), "0 0.1\n0.01 -0.45\n0.02 0.3\n0.03 0\n");
            EXPECT_EQ(importAccelerogramFiles(doc, questions, {strPath}, true).nAdded, 1);
        }
        ASSERT_NE(doc.pFirstRecord, nullptr);
        // A positive nLinkType marks the record as linked; without it, the reloads below would
        // have no file to reread.
        ASSERT_GT(doc.pFirstRecord->nLinkType, 0);
        const std::vector<float> imported = linkedUnitValues(doc);
        ASSERT_EQ(imported.size(), 4u);
        // Stored values are in the base unit, so the peak times the case's factor must give back
        // the file's 0.45.
        EXPECT_TRUE(testsupport::isNear(linkedUnitPeak(imported) * c.dFactor, 0.45, 1e-6));

        // Exactly one linked record is reread, and its values must equal the import's float for
        // float, not just be near them.
        EXPECT_EQ(reloadFromLinksCommand(context), 1);
        EXPECT_EQ(linkedUnitValues(doc), imported) << "after the reload command";

        // Adding a page and switching back to page 0 reloads the links a second way, and the unit
        // must survive this one too.
        pages.appendNewPage(doc, nullptr);
        ASSERT_TRUE(pages.switchToPage(0, doc, nullptr));
        EXPECT_EQ(linkedUnitValues(doc), imported) << "after a page switch";

        ASSERT_TRUE(saveProjectCommand(doc, dialogs));
        emptyProject();
        openProjectCommand(doc, dialogs, filePath(QString::fromLatin1(c.szProject)));
        ASSERT_NE(doc.pFirstRecord, nullptr);
        // The chosen unit must survive the save, since the reload on open converts the file's
        // numbers with it.
        EXPECT_EQ(doc.pFirstRecord->nUnitIndex, c.nUnit);
        EXPECT_EQ(linkedUnitValues(doc), imported) << "after reopening";
    }
}

} // namespace
