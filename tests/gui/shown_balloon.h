#pragma once
// What the user sees of a field's warning: the texts of the small windows (tool tips and
// balloons) that are on the screen now. Looked up among the visible top-level windows, so a
// message that a focus change or a mouse press took away again is not found.
#include <QApplication>
#include <QLabel>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QWidget>

namespace shownballoon {

inline QStringList shownTipTexts()
{
    QStringList texts;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (!pWindow->isVisible() || pWindow->windowType() != Qt::ToolTip)
            continue;
        QList<QLabel*> labels = pWindow->findChildren<QLabel*>();
        if (auto* pLabel = qobject_cast<QLabel*>(pWindow))
            labels.prepend(pLabel);
        for (const QLabel* pLabel : labels) {
            if (pLabel->isVisibleTo(pWindow) || pLabel == pWindow)
                texts << QTextDocumentFragment::fromHtml(pLabel->text()).toPlainText();
        }
    }
    return texts;
}

// True when every line of the message is on the screen in a tool tip or balloon.
inline bool isMessageShown(const QString& strMessage)
{
    const QString strShown = shownTipTexts().join(u'\n');
    for (const QString& strLine : strMessage.split(u'\n')) {
        if (!strShown.contains(strLine))
            return false;
    }
    return !strMessage.isEmpty();
}

} // namespace shownballoon
