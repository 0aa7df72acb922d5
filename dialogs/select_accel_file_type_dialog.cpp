/*
 * Asks for the text type of an accelerogram file and, unless hidden, the unit of its values, on
 * top of the shared file-type dialog whose look is built here. ask builds the dialog with the unit
 * group hidden, gives it the first file and the caller's unit, and runs it. exec shows the file
 * preview, picks the starting type and unit, then runs modally. accept writes the unit back and
 * remembers the type for the next run.
 */
#include "dialogs/select_accel_file_type_dialog.h"

#include "core/string_resources.h"
#include "io/accel_import_choices.h"
#include "io/accel_import_dialog_texts.h"
#include "io/accel_import_strings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include <algorithm>

namespace {

FileTypeDialogLook accelTypeLook()
{
    FileTypeDialogLook look;
    look.nCaptionId = kStrAccelTypeCaption;
    look.nTypeGroupId = kStrAccelTypeGroup;
    // The raw type is the third name, which is why exec greys type button 3 when raw is disabled.
    look.typeNameIds = {kStrAccelTypeSingle, kStrAccelTypeTimeAccel, kStrAccelTypeRaw};
    look.nExampleGroupId = kStrAccelExampleGroup;
    look.fnExample = accelFileTypeExample;
    look.nAcceptId = kStrAccelButtonOpen;
    look.nCancelId = kStrAccelButtonCancel;
    look.fnPreview = accelFilePreview;
    look.nPreviewStretch = 1;
    look.nHelpId = kStrAccelButtonHelp;
    // The help topic of the dialog: its template id.
    look.nHelpTopic = 141;
    return look;
}

} // namespace

CSelectAccelFileTypeDialog::CSelectAccelFileTypeDialog(bool bHideUnitsNow, QWidget* pParent)
    : CFileTypeDialog(accelTypeLook(), pParent), bHideUnits(bHideUnitsNow)
{
    pUnitGroup = new QGroupBox(loadString(kStrAccelUnitsGroup), this);
    auto* pUnitLayout = new QHBoxLayout(pUnitGroup);
    pUnits = new QButtonGroup(this);
    const unsigned unitTexts[] = {kStrUnitMetresPerSecond2, kStrUnitG, kStrUnitCentimetresPerSecond2,
                                  kStrUnitMillimetresPerSecond2};
    // Button ids 0 to 3 follow unitTexts, so the checked id is the unit index stored in *pChoices.
    for (int nUnit = 0; nUnit < 4; ++nUnit) {
        auto* pButton = new QRadioButton(loadString(unitTexts[nUnit]), pUnitGroup);
        pUnits->addButton(pButton, nUnit);
        pUnitLayout->addWidget(pButton);
    }
    addBelowTypes(pUnitGroup);
    resize(640, 560);
}

int CSelectAccelFileTypeDialog::exec()
{
    if (!showFilePreview())
        return QDialog::Rejected;
    showType(initialAccelFileType(CAccelImportChoices::instance().nLastFileType, bRawDisabled));

    // Without pChoices the unit shown is 0; with it, the shown unit is also written back at once,
    // so Cancel still leaves the value that was displayed.
    int nUnit = pChoices != nullptr ? shownAccelInputUnit(*pChoices) : 0;
    if (pChoices != nullptr)
        *pChoices = nUnit;
    pUnits->button(nUnit)->setChecked(true);
    pUnitGroup->setVisible(!bHideUnits);
    pTypes->button(3)->setEnabled(!bRawDisabled);
    // adjustSize drops the 640 by 560 size from the constructor, so the dialog shrinks once the
    // unit group is hidden.
    if (bHideUnits)
        adjustSize();
    return QDialog::exec();
}

std::optional<int> CSelectAccelFileTypeDialog::ask(QWidget* pParent, const QString& strFirstPath, bool bRawDisabled,
                                                   int& nInputAccelUnit)
{
    CSelectAccelFileTypeDialog dialog(true, pParent);
    dialog.strFilePath = strFirstPath;
    dialog.pChoices = &nInputAccelUnit;
    if (bRawDisabled)
        dialog.disableRawFormat();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.nFileType;
}

void CSelectAccelFileTypeDialog::accept()
{
    // checkedId is -1 when no button is checked; max turns that into unit 0.
    if (pChoices != nullptr)
        *pChoices = std::max(0, pUnits->checkedId());
    // The remembered type is kept zero-based: type 3 is stored as 2.
    CAccelImportChoices::instance().nLastFileType = nFileType - 1;
    QDialog::accept();
}
