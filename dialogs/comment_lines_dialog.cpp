/*
 * Lets the user confirm or correct the number of comment lines at the head of a file. exec reads
 * the file named by filePath, shows its text and the explanation, and sets the picker on the row
 * for the counted number; accept turns the picked row back into a count in commentLines. The rows
 * run downwards, so the helper functions map between row and number.
 */
#include "dialogs/comment_lines_dialog.h"

#include "core/string_resources.h"
#include "io/spectrum_import_dialog_texts.h"
#include "io/spectrum_import_strings.h"
#include "ui/dialog_buttons.h"
#include "ui/file_text_view.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr unsigned kCommentLinesDialogHelpTopic = 137;

} // namespace

CCommentLinesDialog::CCommentLinesDialog(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(loadString(kStrCommentLinesCaption));
    pFileText = fileTextView(this);
    pExplanation = new QPlainTextEdit(this);
    pExplanation->setReadOnly(true);
    pExplanation->setMaximumHeight(110);

    // A one-row list with its scroll bar serves as the number picker.
    pPicker = new QListWidget(this);
    // Row i shows kMaxPickedCommentLines - i, so row 0 holds the largest number and the last row
    // holds 0.
    for (int i = 0; i <= kMaxPickedCommentLines; ++i)
        pPicker->addItem(QString::number(kMaxPickedCommentLines - i));
    pPicker->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One row plus the frame above and below it, so a single number shows and the scroll bar steps
    // through them.
    pPicker->setFixedHeight(pPicker->sizeHintForRow(0) + 2 * pPicker->frameWidth());
    pPicker->setFixedWidth(80);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrButtonOk), loadString(kStrButtonCancel));
    addHelpButton(this, pButtons, loadString(kStrButtonHelp), kCommentLinesDialogHelpTopic);
    addHelpKey(this, kCommentLinesDialogHelpTopic);

    auto* pBottom = new QHBoxLayout;
    pBottom->addWidget(pExplanation, 1);
    pBottom->addWidget(pPicker, 0, Qt::AlignTop);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pFileText, 1);
    pLayout->addLayout(pBottom);
    pLayout->addWidget(pButtons);
    resize(640, 480);
}

int CCommentLinesDialog::exec()
{
    explanation = loadString(kStrCommentLinesExplanation);
    explanation.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pExplanation->setPlainText(explanation);
    const CommentLinesView view = commentLinesView(filePath);
    fileText = view.strFileText;
    pFileText->setPlainText(fileText);
    // Reset on each run, so a Cancel leaves 0 rather than a count from an earlier run.
    commentLines = 0;
    const int nIndex = commentLinesPickerIndex(view.nCounted);
    pPicker->setCurrentRow(nIndex);
    // A negative index means no row fits the counted number, and the picker then shows no
    // selection.
    if (nIndex >= 0)
        pPicker->scrollToItem(pPicker->item(nIndex), QAbstractItemView::PositionAtTop);
    else
        pPicker->clearSelection();
    return QDialog::exec();
}

void CCommentLinesDialog::accept()
{
    const QList<QListWidgetItem*> selected = pPicker->selectedItems();
    commentLines = commentLinesFromPickerIndex(selected.isEmpty() ? -1 : pPicker->row(selected.front()));
    QDialog::accept();
}
