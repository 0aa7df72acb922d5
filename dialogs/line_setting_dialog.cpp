/*
 * Edits the line width, colour and dash and the marker style, colours and size of one curve
 * through public value fields. The controls are filled from those fields on the first show, or at
 * OK if the dialog was never shown. Each colour choice goes through a replaceable chooser and
 * updates the value and its sample at once. OK reads the width and the size back with range checks
 * and sends any refusal to a message sink or a warning box. It writes the marker style only when
 * the list has a selection, and the line style only when the user picked one.
 */
#include "dialogs/line_setting_dialog.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "plot/curve_pen.h"
#include "plot/plot_view_strings.h"
#include "ui/color_edit.h"
#include "ui/line_style_combo.h"
#include "ui/non_negative_int_edit.h"
#include "ui/dialog_buttons.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// This mapping is not one-to-one: dashes 1 and 2 both give index 1. That is why dashOfLineStyle
// needs the original dash and the changed flag to give a dot back unchanged.
int lineStyleOfDash(int nDash)
{
    return nDash >= 2 ? nDash - 1 : nDash;
}

int dashOfLineStyle(int nLineStyle, int nOriginalDash, bool bChanged)
{
    if (!bChanged)
        return nOriginalDash;
    // Example: index 2 (dash-dot) is stored as dash 3 and index 3 as dash 4, while indices 0 and 1
    // are stored as they are.
    return nLineStyle >= 2 ? nLineStyle + 1 : nLineStyle;
}

namespace {

// The colour dialog opens at white whatever the current colour, as it always has, and without an
// owner window.
constexpr COLORREF kColorDialogStart = makeRgb(255, 255, 255);

// An invalid colour from the dialog means Cancel. Otherwise only the red, green and blue channels
// are carried back into the COLORREF, so any alpha is dropped.
std::optional<COLORREF> chooseWithColorDialog(COLORREF clrInitial, QWidget* pParent)
{
    const QColor clr = QColorDialog::getColor(qColorOf(clrInitial), pParent);
    if (!clr.isValid())
        return std::nullopt;
    return makeRgb(clr.red(), clr.green(), clr.blue());
}

// Shows a colour only; the dialog sets its crColor and calls update to repaint it.
CColorEdit* makeSample(QWidget* pParent)
{
    auto* pSample = new CColorEdit(pParent);
    pSample->setReadOnly(true);
    pSample->setFixedWidth(60);
    return pSample;
}

} // namespace

// fnChooseColor starts as the real colour dialog; setColorChooser can replace it before any Choose
// button is pressed.
CLineSettingDialog::CLineSettingDialog(QWidget* pParent)
    : QDialog(pParent), fnChooseColor(chooseWithColorDialog)
{
    setWindowTitle(loadString(kStrLineSettingTitle));

    pWidthEdit = new CNonNegativeIntEdit(this);
    pWidthEdit->setRange(1, kMaxLineWidth);
    pLineSample = makeSample(this);
    pLineStyleCombo = new CLineStyleComboBox(this);
    pLineStyleCombo->setPenStyleMode();
    pMarkerStyleCombo = new CLineStyleComboBox(this);
    pBorderSample = makeSample(this);
    pFillSample = makeSample(this);
    pMarkerSizeEdit = new CNonNegativeIntEdit(this);
    pMarkerSizeEdit->setRange(1, kMaxMarkerSize);

    auto makeChooseButton = [this](void (CLineSettingDialog::*pChoose)()) {
        auto* pButton = new QPushButton(loadString(kStrChooseColor), this);
        // Not auto-default, so a focused Choose button does not become the default button, and
        // Enter in a field still goes to OK instead of opening a colour dialog.
        pButton->setAutoDefault(false);
        connect(pButton, &QPushButton::clicked, this, pChoose);
        return pButton;
    };

    auto* pLineGroup = new QGroupBox(loadString(kStrLineGroup), this);
    auto* pLineGrid = new QGridLayout(pLineGroup);
    pLineGrid->addWidget(new QLabel(loadString(kStrThickness), pLineGroup), 0, 0);
    pLineGrid->addWidget(pWidthEdit, 0, 1);
    pLineGrid->addWidget(new QLabel(loadString(kStrLineColor), pLineGroup), 1, 0);
    pLineGrid->addWidget(pLineSample, 1, 1);
    pLineGrid->addWidget(makeChooseButton(&CLineSettingDialog::chooseLineColor), 1, 2);
    pLineGrid->addWidget(new QLabel(loadString(kStrLineStyle), pLineGroup), 2, 0);
    pLineGrid->addWidget(pLineStyleCombo, 2, 1, 1, 2);

    // The up-down control of the marker size: steps of one within the field's range.
    auto* pUp = new QToolButton(this);
    pUp->setArrowType(Qt::UpArrow);
    // Holding an arrow repeats the click; stepMarkerSize clamps every step, so repeating past
    // either end has no effect.
    pUp->setAutoRepeat(true);
    connect(pUp, &QToolButton::clicked, this, [this] { stepMarkerSize(1); });
    auto* pDown = new QToolButton(this);
    pDown->setArrowType(Qt::DownArrow);
    pDown->setAutoRepeat(true);
    connect(pDown, &QToolButton::clicked, this, [this] { stepMarkerSize(-1); });
    auto* pSizeRow = new QHBoxLayout;
    pSizeRow->setSpacing(0);
    pSizeRow->addWidget(pMarkerSizeEdit);
    pSizeRow->addWidget(pUp);
    pSizeRow->addWidget(pDown);

    auto* pMarkerGroup = new QGroupBox(loadString(kStrMarkerGroup), this);
    auto* pMarkerGrid = new QGridLayout(pMarkerGroup);
    pMarkerGrid->addWidget(new QLabel(loadString(kStrMarkerStyle), pMarkerGroup), 0, 0);
    pMarkerGrid->addWidget(pMarkerStyleCombo, 0, 1, 1, 2);
    pMarkerGrid->addWidget(new QLabel(loadString(kStrBorderColor), pMarkerGroup), 1, 0);
    pMarkerGrid->addWidget(pBorderSample, 1, 1);
    pMarkerGrid->addWidget(makeChooseButton(&CLineSettingDialog::chooseMarkerBorderColor), 1, 2);
    pMarkerGrid->addWidget(new QLabel(loadString(kStrFillColor), pMarkerGroup), 2, 0);
    pMarkerGrid->addWidget(pFillSample, 2, 1);
    pMarkerGrid->addWidget(makeChooseButton(&CLineSettingDialog::chooseMarkerFillColor), 2, 2);
    pMarkerGrid->addWidget(new QLabel(loadString(kStrMarkerSize), pMarkerGroup), 3, 0);
    pMarkerGrid->addLayout(pSizeRow, 3, 1, 1, 2);

    auto* pButtons = acceptCancelButtons(this, loadString(kStrOkButton), loadString(kStrCancelButton));
    addHelpButton(this, pButtons, loadString(kStrHelpButton), kHelpTopic);

    auto* pGroups = new QHBoxLayout;
    pGroups->addWidget(pLineGroup);
    pGroups->addWidget(pMarkerGroup);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGroups);
    pLayout->addWidget(pButtons);

    // The list index is the style value: loadControls selects index nMarkerStyle or nLineStyle
    // directly, and accept reads currentIndex back.
    for (int i = 0; i < kMarkerStyleCount; ++i)
        pMarkerStyleCombo->addItem(QString::number(i));
    for (int i = 0; i < kLineStyleCount; ++i)
        pLineStyleCombo->addItem(QString::number(i));
    // Only a choice of the user counts as a change; filling and loading the list do not.
    connect(pLineStyleCombo, qOverload<int>(&QComboBox::activated), this, [this](int) { bLineStyleChanged = true; });
}

// Loads only on the first show. Values set between construction and exec therefore reach the
// controls, and a dialog shown again keeps the user's edits.
void CLineSettingDialog::showEvent(QShowEvent* pEvent)
{
    if (!bLoaded)
        loadControls();
    QDialog::showEvent(pEvent);
}

void CLineSettingDialog::loadControls()
{
    bLoaded = true;
    pLineSample->crColor = clrLine;
    pBorderSample->crColor = clrMarkerBorder;
    pFillSample->crColor = clrMarkerFill;
    pLineStyleCombo->setColor(clrLine);
    pWidthEdit->setFieldText(QString::number(nLineWidth));
    pMarkerSizeEdit->setFieldText(QString::number(nMarkerSize));
    // An index the list has not (a dash it cannot show) leaves it without a selection.
    pMarkerStyleCombo->setCurrentIndex(nMarkerStyle >= 0 && nMarkerStyle < kMarkerStyleCount ? nMarkerStyle : -1);
    // Example: dash 5 gives nLineStyle 4, which is not below kLineStyleCount (4), so the line list
    // shows no entry.
    pLineStyleCombo->setCurrentIndex(nLineStyle >= 0 && nLineStyle < kLineStyleCount ? nLineStyle : -1);
    pLineSample->update();
    pBorderSample->update();
    pFillSample->update();
}

void CLineSettingDialog::chooseLineColor()
{
    // Cancel leaves the colour, the list's colour and the sample as they were. A pick updates all
    // three together, so they never disagree.
    if (const auto clr = fnChooseColor(kColorDialogStart, nullptr)) {
        clrLine = *clr;
        pLineStyleCombo->setColor(clrLine);
        pLineSample->crColor = clrLine;
        pLineSample->update();
    }
}

void CLineSettingDialog::chooseMarkerBorderColor()
{
    if (const auto clr = fnChooseColor(kColorDialogStart, nullptr)) {
        clrMarkerBorder = *clr;
        pBorderSample->crColor = clrMarkerBorder;
        pBorderSample->update();
    }
}

void CLineSettingDialog::chooseMarkerFillColor()
{
    if (const auto clr = fnChooseColor(kColorDialogStart, nullptr)) {
        clrMarkerFill = *clr;
        pFillSample->crColor = clrMarkerFill;
        pFillSample->update();
    }
}

void CLineSettingDialog::stepMarkerSize(int nDelta)
{
    // In 64 bits: a text beyond 32 bits reads as INT_MAX, and one step more must not wrap.
    const long long nStepped = static_cast<long long>(pMarkerSizeEdit->value()) + nDelta;
    // Example: a value of 1 stepped by -1 gives 0, which is clamped back to 1. INT_MAX stepped by
    // +1 fits in 64 bits and is clamped to kMaxMarkerSize.
    const int nValue = static_cast<int>(std::clamp<long long>(nStepped, 1, kMaxMarkerSize));
    pMarkerSizeEdit->setFieldText(QString::number(nValue));
}

// A parse prompt from DDX_TextInt takes precedence over the range message. A parsed value outside
// 1..nMaximum gets the range text with both bounds filled in; for example, 0 with a maximum of 10
// reports the range 1 to 10. On refusal the field is focused and selected, and nValue is left
// untouched.
bool CLineSettingDialog::readUnsigned(CNonNegativeIntEdit* pEdit, unsigned nMaximum, unsigned& nValue)
{
    QString strText = pEdit->text().trimmed();
    int nRead = 0;
    const unsigned nPrompt = DDX_TextInt(FieldExchange::Save, strText, nRead);
    QString strMessage;
    if (nPrompt != 0)
        strMessage = loadString(nPrompt);
    else if (nRead < 1 || static_cast<unsigned>(nRead) > nMaximum)
        strMessage = loadString(kStrIntegerRange).arg(1).arg(nMaximum);
    if (!strMessage.isEmpty()) {
        if (fnMessageSink)
            fnMessageSink(strMessage);
        else
            QMessageBox::warning(this, windowTitle(), strMessage);
        pEdit->setFocus();
        pEdit->selectAll();
        return false;
    }
    nValue = static_cast<unsigned>(nRead);
    return true;
}

// Loads the controls first when OK comes without a show, so the fields hold the values and not
// blank text. The width is checked before the size, and the first refusal ends OK with no value
// written. The two numbers are stored together only after both pass.
void CLineSettingDialog::accept()
{
    if (!bLoaded)
        loadControls();
    unsigned nWidth = 0;
    unsigned nSize = 0;
    if (!readUnsigned(pWidthEdit, kMaxLineWidth, nWidth))
        return;
    if (!readUnsigned(pMarkerSizeEdit, kMaxMarkerSize, nSize))
        return;
    nLineWidth = nWidth;
    nMarkerSize = nSize;
    // A marker list with no selection (a style outside 0..6 on load) keeps nMarkerStyle as it
    // came.
    if (pMarkerStyleCombo->currentIndex() >= 0)
        nMarkerStyle = pMarkerStyleCombo->currentIndex();
    // A style the list could not show stays as it came unless the user picked another.
    if (bLineStyleChanged)
        nLineStyle = pLineStyleCombo->currentIndex();
    QDialog::accept();
}
