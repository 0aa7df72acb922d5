/*
 * Builds the read-only viewer; the style hint picks a monospace family when Courier New is absent,
 * and pParent owns the editor.
 */
#include "ui/file_text_view.h"

#include <QFont>
#include <QPlainTextEdit>

QPlainTextEdit* fileTextView(QWidget* pParent)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    font.setWeight(QFont::Normal);
    auto* pEdit = new QPlainTextEdit(pParent);
    pEdit->setReadOnly(true);
    pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    pEdit->setFont(font);
    return pEdit;
}
