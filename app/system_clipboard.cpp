#include "app/system_clipboard.h"

#include "platform/code_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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
