#pragma once
// The row "Repeat with shift down" [count] "times" of the envelope and the statistics dialogs.
#include <QWidget>

class CNonNegativeIntEdit;

class CRepeatCountRow : public QWidget {
    Q_OBJECT
public:
    explicit CRepeatCountRow(QWidget* pParent = nullptr);

    void showCount(unsigned nCount);
    // The count the field holds; 0 for an empty field.
    unsigned count() const;
    CNonNegativeIntEdit* field() const { return pEdit; }

private:
    CNonNegativeIntEdit* pEdit = nullptr;
};
