/*
 * Puts the buttons inside the frame, but parents the button group to pParent. Both are therefore
 * freed with pParent, and the id of each button is its loop index cast to int.
 */
#include "ui/radio_button_group.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

QGroupBox* radioButtonGroup(QWidget* pParent, const QString& strTitle, const QStringList& texts, QButtonGroup*& pGroup)
{
    auto* pBox = new QGroupBox(strTitle, pParent);
    auto* pLayout = new QVBoxLayout(pBox);
    pGroup = new QButtonGroup(pParent);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto* pButton = new QRadioButton(texts.at(i), pBox);
        pGroup->addButton(pButton, static_cast<int>(i));
        pLayout->addWidget(pButton);
    }
    return pBox;
}

void checkRadioButton(QButtonGroup* pGroup, int nId)
{
    if (QAbstractButton* pButton = pGroup->button(nId))
        pButton->setChecked(true);
}
