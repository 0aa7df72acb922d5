#pragma once
// "Mode of adding objects with coincident frequencies...": the four treatments of a spectrum
// whose points share a frequency. OK stays disabled until one is chosen; none is chosen when
// the dialog opens.
#include <QDialog>

class QPushButton;

class CSelectLoadCheckStateDialog : public QDialog {
    Q_OBJECT
public:
    explicit CSelectLoadCheckStateDialog(QWidget* pParent = nullptr);

    // The chosen mode: 1 do not add, 2 keep the minimum, 3 the maximum, 4 the mean ordinate;
    // 0 before a choice.
    int mode() const { return nMode; }
    // Chooses a mode as a click on its radio button does (tests and keyboard use).
    void chooseMode(int nNewMode);
    bool isOkEnabled() const;

private:
    QPushButton* pOk = nullptr;
    int nMode = 0;
};
