/*
 * Page that edits the session's working target-spectrum grid through fields bound to
 * pSession->working, with the interpolation stored by list index. Each user edit is saved straight
 * into the session and enables Apply. Apply then runs checkTargetSpectrum and either shows the
 * accepted values or reports the refusal through showRefusal. A refusal records pRefusedField,
 * which refresh gives the focus back to until the user moves the focus within the window or edits.
 * Reset goes through resetSession, and a failure emits windowCancelRequested.
 */
#include "dialogs/target_spectra_form.h"

#include "dialogs/generation_window_strings.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "generation/generation_session.h"
#include "plot/graphic_ctrl.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

CTargetSpectraForm::CTargetSpectraForm(CGenerationSession* pGenerationSession, QWidget* pParent)
    : QWidget(pParent), pSession(pGenerationSession)
{
    pDamping = new QLineEdit(this);
    pDamping->setReadOnly(true);
    pPointCount = new CNonNegativeIntEdit(this);
    pMinFrequency = new CFloatEdit(this);
    pMaxFrequency = new CFloatEdit(this);
    pInterpolation = new QComboBox(this);
    // The list's own items, blanks included.
    pInterpolation->addItems({QStringLiteral("        LIN"), QStringLiteral("        LOG")});
    pApply = new QPushButton(loadString(kStrGenerationApply), this);
    pReset = new QPushButton(loadString(kStrGenerationReset), this);
    pPlot = new CGraphicCtrl(this);
    // Each edit is tied to its working value; fields.load and fields.save move the values between
    // edit and session.
    fields.bind(pPointCount, &pSession->working.nCount);
    fields.bind(pMinFrequency, &pSession->working.dMinimumFrequency);
    fields.bind(pMaxFrequency, &pSession->working.dMaximumFrequency);

    const QString strHz = loadString(kStrBuiltInFrequencyUnit);
    auto* pGrid = new QGridLayout;
    addFieldRow(pGrid, 0, loadString(kStrTargetDamping), pDamping, loadString(kStrRangePercent));
    addFieldRow(pGrid, 1, loadString(kStrGridPointCount), pPointCount);
    addFieldRow(pGrid, 2, loadString(kStrGridMinFrequency), pMinFrequency, strHz);
    addFieldRow(pGrid, 3, loadString(kStrGridMaxFrequency), pMaxFrequency, strHz);
    addFieldRow(pGrid, 4, loadString(kStrGridInterpolation), pInterpolation);
    pGrid->addWidget(pApply, 5, 1);
    for (QWidget* pField : {static_cast<QWidget*>(pDamping), static_cast<QWidget*>(pPointCount),
                            static_cast<QWidget*>(pMinFrequency), static_cast<QWidget*>(pMaxFrequency),
                            static_cast<QWidget*>(pInterpolation)})
        pField->setFixedWidth(90);
    layOutPage(this, pGrid, pReset, pPlot);

    for (CNumericEdit* pEdit : {static_cast<CNumericEdit*>(pPointCount), static_cast<CNumericEdit*>(pMinFrequency),
                                static_cast<CNumericEdit*>(pMaxFrequency)})
        connect(pEdit, &QLineEdit::textEdited, this, [this] { OnFieldChanged(); });
    // activated fires only on a user choice, not on setCurrentIndex in loadFields.
    connect(pInterpolation, &QComboBox::activated, this, [this] { OnFieldChanged(); });
    connect(pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(pReset, &QPushButton::clicked, this, [this] { OnReset(); });
    // The focus moved by the user within the window (a message box or another program taking
    // it is no move): the refused field is no longer kept.
    focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* pOld, QWidget* pNow) {
        // Cleared only when the focus leaves the refused field for another widget of this window.
        if (pRefusedField != nullptr && pOld == pRefusedField && pNow != nullptr && pNow->window() == window())
            pRefusedField = nullptr;
    });

    pPlot->setSource(pSession, CGraphicCtrl::kModeTargetSpectra);
    // Nothing to apply until the user edits.
    pApply->setEnabled(false);
    loadFields();
    refresh();
}

CTargetSpectraForm::~CTargetSpectraForm()
{
    // Cut before the child fields are destroyed, since losing their focus then would call the
    // lambda on this page.
    disconnect(focusConnection);
}

void CTargetSpectraForm::loadFields()
{
    const QString strDamping = formatFieldDouble(pSession->target.dDamping);
    // Unchanged text is not set again, so the field's cursor and selection stay as they are.
    if (pDamping->text() != strDamping)
        pDamping->setText(strDamping);
    fields.load();
    pInterpolation->setCurrentIndex(pSession->working.nInterpolation);
}

bool CTargetSpectraForm::saveFields(QWidget* pPromptParent)
{
    // An index of -1 (no item) leaves the session's value untouched.
    if (pInterpolation->currentIndex() >= 0)
        pSession->working.nInterpolation = pInterpolation->currentIndex();
    return fields.save(pPromptParent);
}

void CTargetSpectraForm::refresh()
{
    loadFields();
    // The window becomes active again when the message of a refused Apply is closed, after the
    // refusal has focused its field: that field keeps the focus.
    QWidget* pRefused = refusedFieldWithFocus();
    // Without a refused field that still has the focus, No. of Points gets it.
    focusField(pRefused != nullptr ? pRefused : pPointCount);
    (void)saveFields();
}

QWidget* CTargetSpectraForm::refusedFieldWithFocus() const
{
    if (pRefusedField == nullptr || !pRefusedField->isVisible() || window()->focusWidget() != pRefusedField)
        return nullptr;
    return pRefusedField;
}

void CTargetSpectraForm::OnFieldChanged()
{
    // Any edit ends the refusal, so refresh no longer keeps that field focused.
    pRefusedField = nullptr;
    (void)saveFields();
    bChanged = true;
    pApply->setEnabled(true);
}

void CTargetSpectraForm::showApplied()
{
    pRefusedField = nullptr;
    loadFields();
    pPlot->update();
    bChanged = false;
    pApply->setEnabled(false);
}

void CTargetSpectraForm::OnApply()
{
    pRefusedField = nullptr;
    if (!saveFields(this)) {
        // The field whose text holds no number has been focused.
        pRefusedField = focusWidget();
        return;
    }
    if (pSession->checkTargetSpectrum()) {
        showApplied();
        return;
    }
    // The first callback reloads the fields, the second maps the error number to the field to
    // focus and remembers it.
    showRefusal(this, *pSession, [this] { loadFields(); }, [this](int nNumber) {
        pRefusedField = fieldOfError(nNumber);
        return pRefusedField.data();
    });
}

void CTargetSpectraForm::OnReset()
{
    // A refused reset asks the window to cancel instead of showing values.
    if (resetSession(this, *pSession))
        showApplied();
    else
        emit windowCancelRequested();
}

QWidget* CTargetSpectraForm::fieldOfError(int nNumber) const
{
    // Numbers 1 to 5 follow the field order on the page, e.g. 3 is the minimum frequency; any
    // other number names no field.
    switch (nNumber) {
    case 1: return pDamping;
    case 2: return pPointCount;
    case 3: return pMinFrequency;
    case 4: return pMaxFrequency;
    case 5: return pInterpolation;
    default: return nullptr;
    }
}
