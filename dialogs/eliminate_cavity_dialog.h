#pragma once
// "Eliminate cavity...": the shown spectrum curves of the page, all selected at first, and the
// width limit in percent (1 .. 99, 15 at first); "Create" adds a copy of every selected curve
// with its narrow valleys filled (valley_removal.h).
#include "core/curve_ref.h"

#include <QDialog>

#include <vector>

class CCurveStyleListBox;
class CIntEdit;
class CTremorDoc;
class QPushButton;

class CEliminateCavityDialog : public QDialog {
    Q_OBJECT
public:
    // The document's records are listed and receive the new records.
    explicit CEliminateCavityDialog(CTremorDoc& doc, QWidget* pParent = nullptr);

    // Fills the controls from the document, then runs modally.
    int exec() override;
    void OnInitDialog();

    // "Create": a width outside 1 .. 99 is refused at the field and the dialog stays open.
    void OnOK();

    CCurveStyleListBox* curveList() const { return pList; }
    CIntEdit* widthEdit() const { return pWidth; }
    QPushButton* createButton() const { return pCreate; }

private:
    CTremorDoc& doc;
    std::vector<CurveRef> vecListed;
    CCurveStyleListBox* pList = nullptr;
    CIntEdit* pWidth = nullptr;
    QPushButton* pCreate = nullptr;
};
