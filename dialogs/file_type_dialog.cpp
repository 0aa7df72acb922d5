/*
 * Builds the common layout of the file-type dialogs from a FileTypeDialogLook: an optional file
 * preview on top, then radio buttons with ids from 1 beside an example view, then the button row.
 * A click on a button, or a call to showType, runs chooseType. chooseType stores the type in
 * nFileType and shows that type's example from fnExample. showFilePreview takes the preview text
 * from fnPreview for strFilePath. addBelowTypes lets subclasses insert widgets between the middle
 * row and the buttons.
 */
#include "dialogs/file_type_dialog.h"

#include "core/string_resources.h"
#include "ui/dialog_buttons.h"
#include "ui/file_text_view.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QFontMetrics>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

CFileTypeDialog::CFileTypeDialog(const FileTypeDialogLook& look, QWidget* pParent)
    : QDialog(pParent), fnExample(look.fnExample), fnPreview(look.fnPreview)
{
    setWindowTitle(loadString(look.nCaptionId));
    // Only a dialog with a preview function gets the preview view, and showFilePreview uses it
    // only when fnPreview is set.
    if (fnPreview != nullptr)
        pPreview = fileTextView(this);

    auto* pTypeGroup = new QGroupBox(loadString(look.nTypeGroupId), this);
    auto* pTypeLayout = new QVBoxLayout(pTypeGroup);
    pTypes = new QButtonGroup(this);
    for (std::size_t i = 0; i < look.typeNameIds.size(); ++i) {
        auto* pButton = new QRadioButton(loadString(look.typeNameIds[i]), pTypeGroup);
        // Ids start at 1, so a button's id is the type number that is passed to fnExample and
        // stored in nFileType.
        pTypes->addButton(pButton, static_cast<int>(i) + 1);
        pTypeLayout->addWidget(pButton);
    }
    pTypeLayout->addStretch();
    connect(pTypes, &QButtonGroup::idClicked, this, &CFileTypeDialog::chooseType);

    // Made after the types, which the focus reaches first.
    pExample = fileTextView(this);
    auto* pExampleGroup = new QGroupBox(loadString(look.nExampleGroupId), this);
    auto* pExampleLayout = new QVBoxLayout(pExampleGroup);
    pExampleLayout->addWidget(pExample);
    // Wide enough for every line of every type's example: a two-column example must not show
    // its first column alone.
    int nWidest = 0;
    const QFontMetrics metrics(pExample->font());
    for (std::size_t i = 0; i < look.typeNameIds.size(); ++i)
        for (const QString& strLine : fnExample(static_cast<int>(i) + 1).split(u'\n'))
            nWidest = std::max(nWidest, metrics.horizontalAdvance(strLine));
    // Added to the widest line: the frame on both sides, the document margin on both sides rounded
    // up, the width of a vertical scroll bar, and four spare pixels.
    const int nMargins = 2 * pExample->frameWidth()
                         + 2 * static_cast<int>(std::ceil(pExample->document()->documentMargin()))
                         + pExample->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    pExample->setMinimumWidth(nWidest + nMargins);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(look.nAcceptId), loadString(look.nCancelId));
    // Help and F1 come only with a preview function, so dialogs without the file's lines have
    // neither.
    if (fnPreview != nullptr) {
        addHelpButton(this, pButtons, loadString(look.nHelpId), look.nHelpTopic);
        addHelpKey(this, look.nHelpTopic);
    }

    auto* pMiddle = new QHBoxLayout;
    pMiddle->addWidget(pTypeGroup);
    // The example takes the extra width, while the types keep their natural width.
    pMiddle->addWidget(pExampleGroup, 1);
    pLayout = new QVBoxLayout(this);
    if (pPreview != nullptr)
        pLayout->addWidget(pPreview, look.nPreviewStretch);
    pLayout->addLayout(pMiddle, 1);
    pLayout->addWidget(pButtons);
}

bool CFileTypeDialog::showFilePreview()
{
    // Without a preview function this returns false, like an unreadable file. strFileText keeps
    // its old value when this fails.
    const std::optional<QString> preview = fnPreview != nullptr ? fnPreview(strFilePath) : std::nullopt;
    if (!preview)
        return false;
    strFileText = *preview;
    pPreview->setPlainText(strFileText);
    return true;
}

void CFileTypeDialog::showType(int nType)
{
    // nType must be an existing button id, from 1 to the number of types. setChecked does not emit
    // idClicked, so chooseType is called directly.
    pTypes->button(nType)->setChecked(true);
    chooseType(nType);
}

void CFileTypeDialog::addBelowTypes(QWidget* pWidget)
{
    // Inserted before the last item, the button box, so repeated calls stack widgets above the
    // buttons in call order.
    pLayout->insertWidget(pLayout->count() - 1, pWidget);
}

void CFileTypeDialog::chooseType(int nType)
{
    nFileType = nType;
    strExample = fnExample(nType);
    pExample->setPlainText(strExample);
}
