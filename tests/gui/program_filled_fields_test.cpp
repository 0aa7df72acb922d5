// Values the dialogs put into their numeric fields go through the field's own check: one out
// of the field's range is shown with the range message, as a set text always is.
#include "dialogs/line_setting_dialog.h"
#include "dialogs/spectrum_property_dialog.h"

#include "modal_answerer.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEST(ProgramFilledFields, AValueOutOfTheFieldsRangeComesWithTheRangeMessage)
{
    struct FilledFieldCase {
        const char* szName;
        // Makes the dialog (kept in the holder), lets it fill its fields and gives the field.
        std::function<CNumericEdit*(std::unique_ptr<QWidget>&)> fill;
        const char* szShown;
    };
    const auto lineDialog = [](std::unique_ptr<QWidget>& pHolder, unsigned nWidth, unsigned nMarkerSize) {
        auto pDialog = std::make_unique<CLineSettingDialog>();
        pDialog->nLineWidth = nWidth;
        pDialog->nMarkerSize = nMarkerSize;
        pDialog->show();
        CLineSettingDialog* pShown = pDialog.get();
        pHolder = std::move(pDialog);
        return pShown;
    };
    const FilledFieldCase cases[] = {
        {"spectrum damping",
         [](std::unique_ptr<QWidget>& pHolder) -> CNumericEdit* {
             auto pDialog = std::make_unique<CSpectrumPropertyDialog>();
             pDialog->fields.fDamping = 150.0f;
             pDialog->OnInitDialog();
             CNumericEdit* pField = pDialog->dampingField();
             pHolder = std::move(pDialog);
             return pField;
         },
         "150"},
        {"line thickness",
         [&](std::unique_ptr<QWidget>& pHolder) -> CNumericEdit* {
             return lineDialog(pHolder, CLineSettingDialog::kMaxLineWidth + 1, 3)->lineWidthField();
         },
         "16"},
        {"marker size",
         [&](std::unique_ptr<QWidget>& pHolder) -> CNumericEdit* {
             return lineDialog(pHolder, 2, CLineSettingDialog::kMaxMarkerSize + 1)->markerSizeField();
         },
         "51"},
    };
    for (const FilledFieldCase& c : cases) {
        SCOPED_TRACE(c.szName);
        QStringList boxes;
        std::unique_ptr<QWidget> pDialog;
        CNumericEdit* pField = nullptr;
        {
            const ModalAnswerer answerer([&boxes](QDialog& dialog) {
                if (auto* pBox = qobject_cast<QMessageBox*>(&dialog))
                    boxes << pBox->text();
            });
            pField = c.fill(pDialog);
        }

        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(boxes, QStringList{pField->rangeText()});
        EXPECT_EQ(pField->text(), QString::fromLatin1(c.szShown)) << "a set text is shown after its message";
    }
}

} // namespace
