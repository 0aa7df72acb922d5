/*
 * Turns operation messages into display text and sends them to the Messages pane: opMessageText
 * uses a message's finished text or fills its loaded string's "%s" places in order, and
 * showOpMessages joins every message into one flush.
 */
#include "commands/op_messages.h"

#include "core/string_resources.h"
#include "core/tremor_doc.h"

QString opMessageText(const OpMessage& message)
{
    if (!message.strText.isEmpty())
        return message.strText;
    QString strText = loadString(message.nStringId);
    qsizetype nFrom = 0;
    // Arguments beyond the string's "%s" places are dropped, and places left without an argument
    // keep their "%s".
    for (const QString& strArgument : message.args) {
        const qsizetype nAt = strText.indexOf(QStringLiteral("%s"), nFrom);
        if (nAt < 0)
            break;
        strText.replace(nAt, 2, strArgument);
        // An argument holding "%s" is text, not a place for the next one.
        nFrom = nAt + strArgument.size();
    }
    return strText;
}

void showOpMessages(CTremorDoc& doc, const std::vector<OpMessage>& messages)
{
    if (messages.empty())
        return;
    QString strText;
    for (const OpMessage& message : messages)
        strText += opMessageText(message);
    doc.flushMessage(strText);
}
