/*
 * Moves curves between the program and the system clipboard. setCurve puts the text and the
 * private block into one MIME object. readSystemClipboard reads both back and leaves either part
 * empty when the clipboard lacks it.
 */
#include "app/system_clipboard.h"

#include "ops/clipboard_copy.h"
#include "platform/code_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void CSystemClipboard::setCurve(const CurveClipboardCopy& copy)
{
    auto* pData = new QMimeData;
    pData->setText(copy.strText);
    pData->setData(QString::fromLatin1(kClipboardFormatName), copy.block);
    // setMimeData takes ownership of the data. Without a clipboard, nothing else owns it, so it is
    // deleted here.
    if (QClipboard* pClipboard = QGuiApplication::clipboard())
        pClipboard->setMimeData(pData);
    else
        delete pData;
}

ClipboardContents readSystemClipboard()
{
    ClipboardContents contents;
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    const QMimeData* pData = pClipboard != nullptr ? pClipboard->mimeData() : nullptr;
    if (pData == nullptr)
        return contents;
    const QString strFormat = QString::fromLatin1(kClipboardFormatName);
    if (pData->hasFormat(strFormat))
        contents.block = pData->data(strFormat);
    if (pData->hasText())
        contents.text = toAnsi(pData->text());
    return contents;
}
