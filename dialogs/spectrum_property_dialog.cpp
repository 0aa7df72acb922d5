/*
 * Edits one spectrum's properties, held in the public fields member. OnInitDialog copies fields
 * into the controls on each exec, and accept copies them back only when the damping passes its
 * check. Folder mode disables damping and type and leaves those fields untouched. bDampingTyped is
 * set by the damping field's textEdited handler and cleared on each run; it decides whether an
 * offered damping becomes a given one.
 */
#include "dialogs/spectrum_property_dialog.h"

#include "core/numeric_field.h"
#include "core/numeric_field_rules.h"
#include "core/settings.h"
#include "core/string_resources.h"
#include "ops/record_properties_strings.h"
#include "ops/response_spectra_strings.h"
#include "plot/plot_view_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/float_edit.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr unsigned kSpectrumPropertyDialogHelpTopic = 139;
// Significant digits of a single-precision field.
constexpr int kFloatFieldDigits = 6;
constexpr int kDescriptionLines = 10;

} // namespace

CSpectrumPropertyDialog::CSpectrumPropertyDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrSpectrumPropertiesCaption));
    pName = new QLineEdit(this);
    pDamping = new CFloatEdit(this);
    pDamping->setRange(0.0f, 100.0f);
    // An offered damping becomes the curve's only when the user types a damping of the range
    // (or clears the field, which reads 0); a keystroke the field refused types nothing.
    connect(pDamping, &QLineEdit::textEdited, this, [this](const QString& strText) {
        double dTyped = 0.0;
        if (checkFieldText(pDamping->kind(), strText, pDamping->range(), dTyped) == FieldCheck::Accepted)
            bDampingTyped = true;
    });
    pType = quantityList(this);
    pDescription = readOnlyText(this, false);
    // The description has eight lines, two more fit; the rest of the height goes to the point listing.
    pDescription->setFixedHeight(pDescription->fontMetrics().lineSpacing() * kDescriptionLines);
    // The point listing gets stretch factor 1 below, so it takes the height the fixed-size
    // description leaves.
    pPointTable = readOnlyText(this, true);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(new QLabel(loadString(kStrSpectrumNameLabel), this), 0, 0);
    pGrid->addWidget(pName, 0, 1, 1, 2);
    pGrid->addWidget(new QLabel(loadString(kStrDampingValueLabel), this), 1, 0);
    pGrid->addWidget(pDamping, 1, 1);
    pGrid->addWidget(new QLabel(loadString(kStrManualPercent), this), 1, 2);
    pGrid->addWidget(new QLabel(loadString(kStrSpectrumTypeLabel), this), 2, 0);
    pGrid->addWidget(pType, 2, 1, 1, 2);
    // The comment and link rows start at grid row 3, under name, damping and type.
    rows = addCommentAndLinkRows(pGrid, this, 3);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOkText), loadString(kStrButtonCancelText));
    addHelpButton(this, pButtons, loadString(kStrButtonHelpText), kSpectrumPropertyDialogHelpTopic);
    addHelpKey(this, kSpectrumPropertyDialogHelpTopic);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addWidget(descriptionGroup(this, pDescription));
    pLayout->addWidget(pPointTable, 1);
    pLayout->addWidget(pButtons);
    resize(560, 520);
}

void CSpectrumPropertyDialog::setLinkFile(const QString& strPath, bool bHasLink)
{
    // Only the fields change here; the link row shows them at the next OnInitDialog.
    fields.strLinkFile = strPath;
    fields.bHasLink = bHasLink;
}

int CSpectrumPropertyDialog::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CSpectrumPropertyDialog::OnInitDialog()
{
    pName->setText(fields.strName);
    pDamping->setFieldText(formatFieldDouble(fields.fDamping, kFloatFieldDigits));
    // The flag is cleared after the damping text is set, so each run starts with no typed damping.
    bDampingTyped = false;
    selectQuantity(pType, fields.nTypeIndex);
    pDescription->setPlainText(fields.strDescription);
    pPointTable->setPlainText(spectrumPointTable(fields, CSettings::instance().units));
    rows.pComment->setText(fields.strComment);
    showLink(rows, fields.strLinkFile, fields.bHasLink);
    pType->setEnabled(!fields.bFolderMode);
    pDamping->setEnabled(!fields.bFolderMode);
}

void CSpectrumPropertyDialog::accept()
{
    if (!fields.bFolderMode) {
        if (!confirmNumericFields({pDamping}))
            return;
        fields.fDamping = pDamping->value();
        // The flag only turns on: a damping already given stays given even if the user typed
        // nothing.
        fields.bDampingGiven = fields.bDampingGiven || bDampingTyped;
        fields.nTypeIndex = pType->currentIndex();
    }
    // Name, comment and link are read in every mode. The link comes from the link row's text,
    // which may differ from what setLinkFile stored.
    fields.strName = pName->text();
    fields.strComment = rows.pComment->text();
    fields.strLinkFile = rows.pLink->text();
    QDialog::accept();
}
