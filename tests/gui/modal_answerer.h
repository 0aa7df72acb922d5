#pragma once
// Answers the modal dialogs a test runs into: while it lives, every modal dialog that opens is
// handed to the test's function (which may record it and press its buttons), then accepted when
// it is still open. Message boxes are answered with their default button.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

class ModalAnswerer {
public:
    using Answer = std::function<void(QDialog& dialog)>;

    explicit ModalAnswerer(Answer answer = {}) : fnAnswer(std::move(answer))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { answerOpenDialog(); });
        timer.start();
    }

    int answered() const { return nAnswered; }

private:
    void answerOpenDialog()
    {
        auto* pDialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr || !pDialog->isVisible())
            return;
        ++nAnswered;
        if (fnAnswer)
            fnAnswer(*pDialog);
        if (!pDialog->isVisible())
            return;
        if (auto* pBox = qobject_cast<QMessageBox*>(pDialog)) {
            if (QAbstractButton* pDefault = pBox->defaultButton()) {
                pDefault->click();
                return;
            }
        }
        // Dialogs that cannot be left without OK are left through their default button.
        for (QPushButton* pButton : pDialog->findChildren<QPushButton*>()) {
            if (pButton->isDefault() && pButton->isEnabled()) {
                pButton->click();
                if (!pDialog->isVisible())
                    return;
            }
        }
        pDialog->accept();
    }

    Answer fnAnswer;
    QTimer timer;
    int nAnswered = 0;
};

// Puts strPath into a file dialog's name field. selectFile leaves the field alone while it has
// the focus, which it has when the dialog is the active window (as after earlier tests closed
// theirs): the dialog would then keep the name it was opened with.
inline void chooseFileInDialog(QFileDialog& dialog, const QString& strPath)
{
    if (QWidget* pFocus = dialog.focusWidget())
        pFocus->clearFocus();
    dialog.selectFile(strPath);
}
