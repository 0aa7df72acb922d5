#pragma once
// The row "Repeat with shift down" [count] "times" of the envelope and the statistics dialogs.
#include <QWidget>

class CNonNegativeIntEdit;

class CRepeatCountRow : public QWidget {
    Q_OBJECT
public:
    explicit CRepeatCountRow(QWidget* pParent = nullptr);

    void showCount(unsigned nCount);
    // The count the field holds; 0 for an empty field. Read it after confirmCount.
    unsigned count() const;
    // The check of the dialog's Generate: false, with the field's message at the field, when
    // its text is no count (a number beyond 32 bits is not read as 0).
    [[nodiscard]] bool confirmCount();
    CNonNegativeIntEdit* field() const { return pEdit; }

private:
    CNonNegativeIntEdit* pEdit = nullptr;
};
