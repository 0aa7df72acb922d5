#pragma once
// What the pages of the generation window share. CBoundFields: the numeric fields of a page
// bound to the fields of the record they edit (the generation session's public records): load
// shows the values, save reads the texts back. The bound values must outlive the binding.
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class CGenerationSession;
class CNumericEdit;
class CFloatEdit;
class CNonNegativeIntEdit;
class QGridLayout;
class QLayout;
class QPushButton;
class QWidget;

class CBoundFields {
public:
    void bind(CFloatEdit* pEdit, double* pValue);
    void bind(CNonNegativeIntEdit* pEdit, std::int32_t* pValue);
    // A value held in a base unit and shown in another: the field shows the value times
    // *pShownFactor (read at each load, so the owner sets it before loading) with the kept
    // digits of the program's other shown values, and the typed value is held divided by the
    // factor of that load. A field whose text is still the one load showed keeps its value, so
    // the rounding of the shown text never changes it.
    void bindShown(CFloatEdit* pEdit, double* pValue, const double* pShownFactor);

    // Every value into its field: decimals with 15 significant digits (shown values with their
    // kept digits), whole numbers plainly. A field that already shows its value is left alone.
    void load();
    // Every field into its value; a field whose text holds no number keeps its value. With
    // pPromptParent the first such field is reported ("Please enter a number." or "... an
    // integer.") and focused with its text selected, and the result is false.
    bool save(QWidget* pPromptParent = nullptr);

private:
    struct Binding {
        CNumericEdit* pEdit = nullptr;
        double* pDouble = nullptr;
        std::int32_t* pInt = nullptr;
        const double* pShownFactor = nullptr;
        // Of a shown value: the factor and the text of the last load.
        double dLoadedFactor = 1.0;
        QString strLoaded;
    };
    std::vector<Binding> vecBindings;
};

// The focus to pField with its whole text selected when it is an edit field.
void focusField(QWidget* pField);
// The message box of a generation page: strText with the caption "Error", no icon.
void showPageMessage(QWidget* pParent, const QString& strText);
// The layout of a page: pFields (its fields and its OK button) at the top of a left column
// whose foot holds pReset, and pView filling the rest of the page at the right.
void layOutPage(QWidget* pPage, QLayout* pFields, QPushButton* pReset, QWidget* pView);
// Row nRow of a grid of fields: the label, the field and, when given, the unit behind it.
void addFieldRow(QGridLayout* pGrid, int nRow, const QString& strLabel, QWidget* pField,
                 const QString& strUnit = {});

// A check the session refused: its text in a message box of pPage, then fnReload shows the
// session's values (the library may have adjusted them), then the field that fnFieldOf names
// for the refused input's number gets the focus with its text selected.
// fnText, when given, turns the session's text and the refused input's number into the text
// shown (a text that quotes values in another unit than the field's).
void showRefusal(QWidget* pPage, const CGenerationSession& session, const std::function<void()>& fnReload,
                 const std::function<QWidget*(int)>& fnFieldOf,
                 const std::function<QString(int, const QString&)>& fnText = {});
// strText with every number in it (as the generator writes them, "0.4875", "1.5E-03") brought
// from the base unit into a shown one: times dFactor, six significant digits, followed by a
// blank and strUnit.
[[nodiscard]] QString quotedInShownUnit(const QString& strText, double dFactor, const QString& strUnit);
// The Reset of a page: the library's recommended values again. On failure the session's text
// is shown (before the window closes) and false is returned.
bool resetSession(QWidget* pPage, CGenerationSession& session);
