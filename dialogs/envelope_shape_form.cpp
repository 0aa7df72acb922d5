/*
 * Edits the envelope of a generation session: its duration, its shape (held as a number in
 * dParameters[0]), and six shape parameters bound to dParameters[1] through [6] by the fields
 * helper. Each keystroke or shape choice writes through to the session at once and enables Apply.
 * Apply has the session check the whole envelope; it then either shows the stored state again or
 * passes the refusal to showRefusal, together with a way to reload the fields and a way to find
 * the field for an error number. The plot reads the session in envelope mode and is repainted
 * whenever the applied state is shown.
 */
#include "dialogs/envelope_shape_form.h"

#include "dialogs/generation_window_strings.h"

#include "core/string_resources.h"
#include "generation/generation_session.h"
#include "plot/graphic_ctrl.h"
#include "ui/float_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kShapeCount = 4;

// Which parameters each shape uses: stationary none, trapezoidal T1 and T2, compound T1, T2,
// power and alpha, exponential eps and nu.
constexpr bool kShapeUses[kShapeCount][CEnvelopeShapeForm::kParameterCount] = {
    {false, false, false, false, false, false},
    {true, true, false, false, false, false},
    {true, true, true, true, false, false},
    {false, false, false, false, true, true},
};

} // namespace

CEnvelopeShapeForm::CEnvelopeShapeForm(CGenerationSession* pGenerationSession, QWidget* pParent)
    : QWidget(pParent), pSession(pGenerationSession)
{
    pDuration = new CFloatEdit(this);
    pShape = new QComboBox(this);
    // The shape names are consecutive string resources, so combo index i is shape i and also
    // selects row i of kShapeUses.
    for (int i = 0; i < kShapeCount; ++i)
        pShape->addItem(loadString(kStrFirstEnvelopeShape + static_cast<unsigned>(i)));
    // The parameters keep the names of the envelope's formula in both languages.
    const QString strNames[kParameterCount] = {QStringLiteral("T1: "), QStringLiteral("T2: "),
                                               loadString(kStrEnvelopePower), QStringLiteral("Alpha: "),
                                               QStringLiteral("Eps: "), QStringLiteral("Nu: ")};
    for (int i = 0; i < kParameterCount; ++i) {
        editParameters[i] = new CFloatEdit(this);
        labelParameters[i] = new QLabel(strNames[i], this);
        // The index is offset by one because dParameters[0] holds the shape: T1 (i = 0) is bound
        // to dParameters[1] and Nu (i = 5) to dParameters[6].
        fields.bind(editParameters[i], &pSession->envelope.dParameters[static_cast<std::size_t>(i) + 1]);
    }
    fields.bind(pDuration, &pSession->envelope.dDuration);
    const QString strSeconds = loadString(kStrSecondsUnit);
    for (QLabel*& pUnit : labelUnits)
        pUnit = new QLabel(strSeconds, this);
    pApply = new QPushButton(loadString(kStrGenerationApply), this);
    pReset = new QPushButton(loadString(kStrGenerationReset), this);
    pPlot = new CGraphicCtrl(this);

    auto* pGrid = new QGridLayout;
    addFieldRow(pGrid, 0, loadString(kStrEnvelopeDuration), pDuration, strSeconds);
    addFieldRow(pGrid, 1, loadString(kStrEnvelopeShape), pShape);
    // Rows of the parameters: T1 or Eps, T2 or Nu, power, alpha.
    const int nRowOf[kParameterCount] = {2, 3, 4, 5, 2, 3};
    for (int i = 0; i < kParameterCount; ++i) {
        pGrid->addWidget(labelParameters[i], nRowOf[i], 0);
        pGrid->addWidget(editParameters[i], nRowOf[i], 1);
    }
    pGrid->addWidget(labelUnits[0], nRowOf[kT1], 2);
    pGrid->addWidget(labelUnits[1], nRowOf[kT2], 2);
    pGrid->addWidget(pApply, 6, 1);
    layOutPage(this, pGrid, pReset, pPlot);

    connect(pDuration, &QLineEdit::textEdited, this, [this] { OnFieldChanged(); });
    for (CFloatEdit* pEdit : editParameters)
        connect(pEdit, &QLineEdit::textEdited, this, [this] { OnFieldChanged(); });
    connect(pShape, &QComboBox::activated, this, [this] { OnShapeChanged(); });
    connect(pApply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(pReset, &QPushButton::clicked, this, [this] { OnReset(); });

    loadFields();
    showShapeFields();
    pPlot->setSource(pSession, CGraphicCtrl::kModeEnvelope);
    pApply->setEnabled(false);
}

void CEnvelopeShapeForm::loadFields()
{
    const double dShape = pSession->envelope.dParameters[0];
    // The stored shape is a double: its fraction is cut off and a value past either end is
    // clamped, so 2.0 gives 2 and 5.0 gives 3; a non-finite value gives shape 0, which uses no
    // parameters.
    nShape = std::isfinite(dShape) ? std::clamp(static_cast<int>(dShape), 0, kShapeCount - 1) : 0;
    pShape->setCurrentIndex(nShape);
    fields.load();
}

bool CEnvelopeShapeForm::saveFields(QWidget* pPromptParent)
{
    // currentIndex is -1 only when the combo has no current item; the shape saved before is then
    // kept.
    if (pShape->currentIndex() >= 0)
        nShape = pShape->currentIndex();
    pSession->envelope.dParameters[0] = nShape;
    return fields.save(pPromptParent);
}

void CEnvelopeShapeForm::showShapeFields()
{
    for (int i = 0; i < kParameterCount; ++i) {
        editParameters[i]->setVisible(kShapeUses[nShape][i]);
        labelParameters[i]->setVisible(kShapeUses[nShape][i]);
    }
    labelUnits[0]->setVisible(kShapeUses[nShape][kT1]);
    labelUnits[1]->setVisible(kShapeUses[nShape][kT2]);
}

void CEnvelopeShapeForm::showApplied()
{
    loadFields();
    showShapeFields();
    bChanged = false;
    pPlot->update();
    pApply->setEnabled(false);
}

void CEnvelopeShapeForm::refresh()
{
    showApplied();
    focusField(pDuration);
}

void CEnvelopeShapeForm::OnShapeChanged()
{
    (void)saveFields();
    showShapeFields();
    bChanged = true;
    pApply->setEnabled(true);
}

void CEnvelopeShapeForm::OnFieldChanged()
{
    (void)saveFields();
    bChanged = true;
    pApply->setEnabled(true);
}

void CEnvelopeShapeForm::OnApply()
{
    if (!saveFields(this))
        return;
    if (pSession->checkEnvelope()) {
        showApplied();
        pShape->setFocus();
        return;
    }
    // The check failed, so the applied state is not shown; showRefusal gets a callback that
    // reloads the fields and the shape's visibility, and a callback that maps an error number to
    // its field.
    showRefusal(
        this, *pSession,
        [this] {
            loadFields();
            showShapeFields();
        },
        [this](int nNumber) { return fieldOfError(nNumber); });
}

void CEnvelopeShapeForm::OnReset()
{
    if (resetSession(this, *pSession))
        showApplied();
    else
        emit windowCancelRequested();
}

QWidget* CEnvelopeShapeForm::fieldOfError(int nNumber) const
{
    // Error numbers are 1 for the duration, 2 for the shape and 3 to 8 for the parameters in
    // order, so 5 gives the power field; any other number gives null.
    if (nNumber == 1)
        return pDuration;
    if (nNumber == 2)
        return pShape;
    if (nNumber >= 3 && nNumber < 3 + kParameterCount)
        return editParameters[static_cast<std::size_t>(nNumber - 3)];
    return nullptr;
}
