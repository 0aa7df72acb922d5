#include "app/main_frame.h"
#include "app/tremor_app.h"
#include "commands/command_ids.h"
#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "core/tremor_doc.h"
#include "dialogs/record_filter_dlg.h"
#include "modal_answerer.h"
#include "ops/record_filter.h"
#include "platform/profile_store.h"
#include "ui/float_edit.h"

#include "support/test_records.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RecordFilterDlg, ShowsTheFilterAndEnablesEachFieldWithItsBox)
{
    RecordFilter filter{1, 0, 2.5, QStringLiteral("SA"), RecordFilter::kInsideFolders};
    CRecordFilterDlg dialog(filter, false);
    dialog.OnInitDialog();
    EXPECT_TRUE(dialog.useDampingBox()->isChecked());
    EXPECT_FALSE(dialog.useNameBox()->isChecked());
    EXPECT_EQ(dialog.dampingEdit()->text(), QStringLiteral("2.5"));
    EXPECT_TRUE(dialog.dampingEdit()->isEnabled());
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("SA"));
    EXPECT_FALSE(dialog.nameEdit()->isEnabled());
    EXPECT_EQ(dialog.scopeButtons()->checkedId(), RecordFilter::kInsideFolders);

    dialog.useDampingBox()->click();
    dialog.useNameBox()->click();
    EXPECT_FALSE(dialog.dampingEdit()->isEnabled());
    EXPECT_TRUE(dialog.nameEdit()->isEnabled());
}

TEST(RecordFilterDlg, ApplyWritesTheFieldsAndCancelKeepsTheFilter)
{
    RecordFilter filter;
    {
        CRecordFilterDlg dialog(filter, false);
        dialog.OnInitDialog();
        dialog.dampingEdit()->setText(QStringLiteral("7"));
        dialog.nameEdit()->setText(QStringLiteral("east"));
        dialog.scopeButtons()->button(RecordFilter::kOutsideFolders)->click();
        dialog.reject();
    }
    EXPECT_EQ(filter.dDamping, 2.0);

    CRecordFilterDlg dialog(filter, false);
    dialog.OnInitDialog();
    dialog.useDampingBox()->click();
    dialog.dampingEdit()->setText(QStringLiteral("7,5"));
    dialog.nameEdit()->setText(QStringLiteral("east"));
    dialog.scopeButtons()->button(RecordFilter::kOutsideFolders)->click();
    dialog.OnOK();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(filter.bUseDamping, 0);
    EXPECT_EQ(filter.bUseName, 1);
    EXPECT_EQ(filter.dDamping, 7.5);
    EXPECT_EQ(filter.strNameFragment, QStringLiteral("east"));
    EXPECT_EQ(filter.nScope, RecordFilter::kOutsideFolders);
}

TEST(RecordFilterDlg, ADampingBeyondSinglePrecisionKeepsTheDialogOpen)
{
    RecordFilter filter;
    CRecordFilterDlg dialog(filter, false);
    dialog.OnInitDialog();
    dialog.dampingEdit()->setText(QStringLiteral("1e39"));
    dialog.OnOK();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.dampingEdit()->isBalloonShown());
    EXPECT_EQ(filter.dDamping, 2.0);
}

TEST(RecordFilterDlg, OnTimeSeriesOffersOnlyTheNameAndStoresTheDampingFilterOff)
{
    RecordFilter filter{1, 1, 2.0, QString(), RecordFilter::kInsideFolders};
    CRecordFilterDlg dialog(filter, true);
    dialog.OnInitDialog();
    EXPECT_FALSE(dialog.useDampingBox()->isChecked());
    EXPECT_FALSE(dialog.useDampingBox()->isEnabled());
    EXPECT_FALSE(dialog.dampingEdit()->isEnabled());
    EXPECT_TRUE(dialog.nameEdit()->isEnabled());
    EXPECT_TRUE(dialog.scopeButtons()->button(RecordFilter::kAllRecords)->isEnabled());
    EXPECT_FALSE(dialog.scopeButtons()->button(RecordFilter::kInsideFolders)->isEnabled());
    EXPECT_FALSE(dialog.scopeButtons()->button(RecordFilter::kOutsideFolders)->isEnabled());
    // A folder scope marked earlier stays until the user picks "All records".
    EXPECT_EQ(dialog.scopeButtons()->checkedId(), RecordFilter::kInsideFolders);

    dialog.OnOK();

    EXPECT_EQ(filter.bUseDamping, 0);
    EXPECT_EQ(filter.nScope, RecordFilter::kInsideFolders);
}

class RecordNamesAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        CProfileStore::setApplication(std::make_unique<CProfileStore>(dir.filePath(QStringLiteral("profile.ini"))));
        CSettings::instance().reset();
        CTremorApp::Environment environment;
        environment.strLocaleName = QStringLiteral("en_US");
        environment.screens = {QRect(0, 0, 1600, 1000)};
        pApp = std::make_unique<CTremorApp>(QStringList{}, environment);
        ASSERT_TRUE(pApp->initInstance());
        CTremorDoc& doc = pApp->document();
        for (const char* szName : {"SA east", "SA north", "PSA up"}) {
            CRecord* pRecord = testsupport::makeCurveRecord(CRecord::kSpectra, QString::fromUtf8(szName), {{1, 1}, {2, 2}});
            pRecord->pDamping[0] = 5.0f;
            testsupport::appendRecord(doc, pRecord);
        }
        doc.allUpdate(true);
        doc.SetModifiedFlag(false);
    }
    void TearDown() override
    {
        pApp->document().SetModifiedFlag(false);
        pApp.reset();
        CSettings::instance().reset();
        CProfileStore::setApplication(nullptr);
        setInterfaceLanguage(kLanguageEnglish);
    }

    QStringList shownNames() const
    {
        QStringList names;
        for (const CRecord* p = pApp->document().pFirstRecord; p != nullptr; p = p->pNext)
            if (p->pVisible[0] != 0)
                names << p->curveName(0);
        return names;
    }

    QTemporaryDir dir;
    std::unique_ptr<CTremorApp> pApp;
};

TEST_F(RecordNamesAppTest, FilterRunsFromItsMenuAndShowsTheMatchingCurves)
{
    CMainFrame& frame = *pApp->mainFrame();
    ASSERT_TRUE(frame.router().stateOf(cmd::kFilterRecords).bEnabled);
    ModalAnswerer answerer([](QDialog& dialog) {
        if (auto* pFilter = qobject_cast<CRecordFilterDlg*>(&dialog)) {
            pFilter->dampingEdit()->setText(QStringLiteral("5"));
            pFilter->nameEdit()->setText(QStringLiteral("north"));
            if (!qEnvironmentVariableIsEmpty("TREMOR_SCREENSHOTS"))
                pFilter->grab().save(QStringLiteral("/tmp/record_filter_dlg.png"));
            pFilter->applyButton()->click();
        }
    });

    EXPECT_TRUE(frame.runCommand(cmd::kFilterRecords));

    EXPECT_EQ(answerer.answered(), 1);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("SA north")});
    EXPECT_FALSE(pApp->document().IsModified());
}

} // namespace
