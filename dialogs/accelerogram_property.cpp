/*
 * Edits one accelerogram curve, or the record itself when nCurve is -1, through a working copy in
 * fields. OnInitDialog runs on each exec and fills that copy from the record (name, summary, data
 * type and comment), leaving the link path and flag as setLinkFile set them. It then shows the
 * copy. accept reads the controls back into fields and passes them to applyAccelerogramFields.
 * With a null record the dialog only shows and collects the values already held in fields.
 */
#include "dialogs/accelerogram_property.h"

#include "core/record.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "ops/record_properties_strings.h"
#include "ops/response_spectra_strings.h"
#include "ui/dialog_buttons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr unsigned kAccelerogramPropertyHelpTopic = 195;

} // namespace

CAccelerogramProperty::CAccelerogramProperty(CRecord* pRecord, int nCurve, QWidget* pParent)
    : QDialog(pParent), pRecord(pRecord), nCurve(nCurve)
{
    setWindowTitle(loadString(kStrTimeSeriesPropertiesCaption));
    pName = new QLineEdit(this);
    // The data type is kept as the index of this list: selectQuantity shows it, and accept stores
    // currentIndex back into nDataType.
    pType = quantityList(this);
    pSummary = readOnlyText(this, false);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(new QLabel(loadString(kStrTimeSeriesNameLabel), this), 0, 0);
    pGrid->addWidget(pName, 0, 1);
    pGrid->addWidget(new QLabel(loadString(kStrTimeSeriesTypeLabel), this), 1, 0);
    pGrid->addWidget(pType, 1, 1);
    // The comment and link rows start at grid row 2, below the name and type rows.
    rows = addCommentAndLinkRows(pGrid, this, 2);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOkText), loadString(kStrButtonCancelText));
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kAccelerogramPropertyHelpTopic);
    addHelpKey(this, kAccelerogramPropertyHelpTopic);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addWidget(descriptionGroup(this, pSummary), 1);
    pLayout->addWidget(pButtons);
    resize(480, 420);
}

void CAccelerogramProperty::setLinkFile(const QString& strPath, bool bHasLink)
{
    fields.strLinkFile = strPath;
    fields.bHasLink = bHasLink;
}

int CAccelerogramProperty::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CAccelerogramProperty::OnInitDialog()
{
    if (pRecord != nullptr) {
        const AccelerogramPropertyFields shown = accelerogramFields(*pRecord, nCurve, CSettings::instance().units);
        fields.strName = shown.strName;
        fields.strSummary = shown.strSummary;
        fields.nDataType = shown.nDataType;
        fields.strComment = shown.strComment;
    }
    pName->setText(fields.strName);
    selectQuantity(pType, fields.nDataType);
    // The data type can be changed only for a curve; with nCurve -1 it is shown but disabled.
    pType->setEnabled(nCurve >= 0);
    pSummary->setPlainText(fields.strSummary);
    rows.pComment->setText(fields.strComment);
    showLink(rows, fields.strLinkFile, fields.bHasLink);
}

void CAccelerogramProperty::accept()
{
    // fields is updated before the record is touched, so values() holds the edits even when the
    // record is null.
    fields.strName = pName->text();
    fields.nDataType = pType->currentIndex();
    fields.strComment = rows.pComment->text();
    fields.strLinkFile = rows.pLink->text();
    QDialog::accept();
    // The record is written after QDialog::accept has set the result, using the values just read
    // from the controls.
    if (pRecord != nullptr)
        applyAccelerogramFields(*pRecord, nCurve, fields);
}
