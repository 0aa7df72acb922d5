/*
 * Builds a fixed-size, hand-placed dialog that asks for a signal type and a unit and keeps its
 * answer in a CUnitsDialogModel. The constructor lays out the full template once and records its
 * rectangles. Each change of the signal type runs refresh, which restores that template, labels or
 * hides the radio buttons from the model's offered units, and shrinks the group, the OK button and
 * the dialog by the rows not shown. accept hands the checked button to the model and closes only
 * if the model takes it, while reject does nothing and closeEvent ignores closing until the model
 * holds an answer.
 */
#include "dialogs/units_refinement_dialog.h"

#include "core/settings.h"
#include "core/string_resources.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned kStringTitle = 29710;
constexpr unsigned kStringSignalType = 29711;
constexpr unsigned kStringAccelerations = 29712;
constexpr unsigned kStringVelocities = 29713;
constexpr unsigned kStringDisplacements = 29714;
constexpr unsigned kStringUnits = 29715;
constexpr unsigned kStringOk = 29716;
constexpr unsigned kStringNoUnits = 29717;

// Template geometry in pixels: outer margin, gap between the control rows, inner margin of the
// unit group and the narrowest group (wide enough for the unit names of the delivered tables).
constexpr int kMargin = 11;
constexpr int kGap = 8;
constexpr int kGroupPadding = 10;
constexpr int kMinimumGroupWidth = 240;
// Rows of the note that replaces the buttons of an empty unit group.
constexpr int kNoteRows = 2;

// Maps the settings' language flag to the language the model takes; anything but English gives
// Russian.
int languageOfSettings()
{
    return CSettings::instance().isEnglish() ? kLanguageEnglish : kLanguageRussian;
}
} // namespace

CUnitsRefinementDialog::CUnitsRefinementDialog(QWidget* pParent)
    : CUnitsRefinementDialog(CSettings::instance().units, languageOfSettings(), pParent)
{
}

CUnitsRefinementDialog::CUnitsRefinementDialog(const CUnits& units, int nLanguage, QWidget* pParent)
    : QDialog(pParent), model(units, nLanguage)
{
    buildTemplate();
    refresh();
    // Connected only after the first refresh, so the combo box's index change while its items are
    // added in buildTemplate never runs refresh before the controls and rectangles exist.
    connect(pSignalTypeList, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
}

UserQuestions::UnitChoice CUnitsRefinementDialog::ask(QWidget* pParent)
{
    CUnitsRefinementDialog dialog(pParent);
    dialog.exec();
    // exec returns only after OK; the guard keeps an answer that is never negative.
    return UserQuestions::UnitChoice{std::max(dialog.signalType(), 0), std::max(dialog.unitIndex(), 0)};
}

void CUnitsRefinementDialog::buildTemplate()
{
    setWindowTitle(loadString(kStringTitle));
    setObjectName(QStringLiteral("UnitsRefinementDialog"));

    pSignalTypeLabel = new QLabel(loadString(kStringSignalType), this);
    pSignalTypeList = new QComboBox(this);
    pSignalTypeList->setObjectName(QStringLiteral("signalTypeList"));
    pSignalTypeList->addItems({loadString(kStringAccelerations), loadString(kStringVelocities),
                               loadString(kStringDisplacements)});
    pUnitsGroup = new QGroupBox(loadString(kStringUnits), this);
    pUnitsGroup->setObjectName(QStringLiteral("unitsGroup"));
    // Every button gets its real text in refresh when its unit is offered; the others are hidden
    // there.
    for (std::size_t i = 0; i < unitButtons.size(); ++i) {
        unitButtons[i] = new QRadioButton(QStringLiteral("Radio2"), pUnitsGroup);
        unitButtons[i]->setObjectName(QStringLiteral("unitButton%1").arg(i));
    }
    pNoUnitsNote = new QLabel(loadString(kStringNoUnits), pUnitsGroup);
    pNoUnitsNote->setObjectName(QStringLiteral("noUnitsNote"));
    pNoUnitsNote->setWordWrap(true);
    pOkButton = new QPushButton(loadString(kStringOk), this);
    pOkButton->setObjectName(QStringLiteral("okButton"));
    // Default button, so Enter in the dialog confirms through accept.
    pOkButton->setDefault(true);
    connect(pOkButton, &QPushButton::clicked, this, &CUnitsRefinementDialog::accept);

    // Placed by hand, as a fixed template: the shrinking below moves the group's bottom edge
    // and the OK button by whole button rows.
    const QSize szLabel = pSignalTypeLabel->sizeHint();
    const QSize szCombo = pSignalTypeList->sizeHint();
    // Label and combo box share one row as tall as the taller of them, each centred in it; e.g.
    // label 16 and combo 22 put the label at 11 + 3 = 14 and the combo at 11.
    const int nRowHeight = std::max(szLabel.height(), szCombo.height());
    pSignalTypeLabel->setGeometry(kMargin, kMargin + (nRowHeight - szLabel.height()) / 2, szLabel.width(),
                                  szLabel.height());
    const int nComboLeft = kMargin + szLabel.width() + kGap;
    pSignalTypeList->setGeometry(nComboLeft, kMargin + (nRowHeight - szCombo.height()) / 2,
                                 std::max(szCombo.width(), 150), szCombo.height());

    const int nButtonHeight = unitButtons[0]->sizeHint().height();
    // Rows are 1.2 button heights apart and rounded per row; e.g. a 20-pixel button gives a pitch
    // of 24, so button 2 sits at the title height plus 48.
    const double dPitch = nButtonHeight * 1.2;
    const int nTitleHeight = QFontMetrics(pUnitsGroup->font()).height() + kGap;
    // QRect::right() is left + width - 1, hence the + 1: the group spans from the left margin to
    // the combo's right edge, but never narrower than the minimum.
    const int nGroupWidth = std::max(kMinimumGroupWidth, pSignalTypeList->geometry().right() + 1 - kMargin);
    // Tall enough for every offered row: e.g. a title of 14 + 8 = 22, five rows of 24 and the
    // padding of 10 give 152.
    const int nGroupHeight =
        nTitleHeight + static_cast<int>(CUnitsDialogModel::kMaxOfferedUnits * dPitch) + kGroupPadding;
    rcUnitsGroup = QRect(kMargin, kMargin + nRowHeight + kGap, nGroupWidth, nGroupHeight);
    pUnitsGroup->setGeometry(rcUnitsGroup);
    for (std::size_t i = 0; i < unitButtons.size(); ++i)
        unitButtons[i]->setGeometry(kGroupPadding, nTitleHeight + static_cast<int>(std::lround(i * dPitch)),
                                    nGroupWidth - 2 * kGroupPadding, nButtonHeight);
    // The note covers the first rows of the group, kNoteRows pitches tall, where the buttons would
    // stand.
    pNoUnitsNote->setGeometry(kGroupPadding, nTitleHeight, nGroupWidth - 2 * kGroupPadding,
                              static_cast<int>(kNoteRows * dPitch));

    const QSize szOk = pOkButton->sizeHint();
    // OK is centred under the group, one gap below its bottom edge.
    rcOkButton = QRect(kMargin + (nGroupWidth - szOk.width()) / 2, rcUnitsGroup.bottom() + 1 + kGap,
                       szOk.width(), szOk.height());
    pOkButton->setGeometry(rcOkButton);
    szDialog = QSize(nGroupWidth + 2 * kMargin, rcOkButton.bottom() + 1 + kMargin);
    setFixedSize(szDialog);
}

void CUnitsRefinementDialog::restoreLayout()
{
    // Undoes the previous refresh's shrinking and re-shows hidden buttons, so each refresh starts
    // from the full template.
    setFixedSize(szDialog);
    pUnitsGroup->setGeometry(rcUnitsGroup);
    pOkButton->setGeometry(rcOkButton);
    for (QRadioButton* pButton : unitButtons)
        pButton->show();
}

void CUnitsRefinementDialog::refresh()
{
    // Set first: the offered count, names and canAccept below all depend on the chosen type.
    model.setSignalType(pSignalTypeList->currentIndex());
    restoreLayout();

    const int nOffered = model.offeredCount();
    const QStringList names = model.offeredNames();
    for (int i = 0; i < CUnitsDialogModel::kMaxOfferedUnits; ++i) {
        QRadioButton* pButton = unitButtons[static_cast<std::size_t>(i)];
        if (i < nOffered)
            pButton->setText(names[i]);
        else
            pButton->hide();
    }
    // The first unit is checked anew on each refresh, so a change of type never keeps a choice
    // from the previous group.
    unitButtons[0]->setChecked(true);

    // An empty group keeps room for the note that says why OK is not taken.
    pNoUnitsNote->setVisible(!model.canAccept());
    pOkButton->setEnabled(model.canAccept());
    const int nRowsShown = model.canAccept() ? nOffered : kNoteRows;
    // The group, the OK button and the dialog all lose the same amount, so the gap above OK and
    // the bottom margin stay as in the template.
    const int nShrink = CUnitsDialogModel::shrinkAmount(nRowsShown, unitButtons[0]->geometry().height());
    pUnitsGroup->setGeometry(rcUnitsGroup.adjusted(0, 0, 0, -nShrink));
    pOkButton->setGeometry(rcOkButton.translated(0, -nShrink));
    setFixedSize(szDialog.width(), szDialog.height() - nShrink);
}

void CUnitsRefinementDialog::accept()
{
    model.setSignalType(pSignalTypeList->currentIndex());
    // Stays -1 when no button is checked; the model decides whether that is taken.
    int nChecked = -1;
    for (int i = 0; i < CUnitsDialogModel::kMaxOfferedUnits; ++i)
        if (unitButtons[static_cast<std::size_t>(i)]->isChecked())
            nChecked = i;
    // A refusal leaves the dialog open, since QDialog::accept is not reached.
    if (!model.accept(nChecked))
        return;
    QDialog::accept();
}

// Esc calls reject, and this empty override keeps the dialog open.
void CUnitsRefinementDialog::reject() {}

void CUnitsRefinementDialog::closeEvent(QCloseEvent* pEvent)
{
    // Only the model's accepted answer lets the title-bar close go through.
    if (!model.isAnswered()) {
        pEvent->ignore();
        return;
    }
    QDialog::closeEvent(pEvent);
}
