#pragma once
// The frequency-set part that the frequency-range dialog and the RG 1.61 dialog share: the list
// of six kinds, the captions and fields of fMin, fMax and step (or scale factor), the count of
// frequencies and the prototype list. Choosing a kind sets the captions and enables what that
// kind uses; leaving a value field updates the count. What the last kind ("Last used set")
// restores is the owning dialog's: it is handed a function for it.
#include "ops/frequency_range_rules.h"

#include <QGroupBox>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

class CFrequencySetGroup : public QGroupBox {
    Q_OBJECT
public:
    // The texts of the group, its "Options:" and "Prototype:" labels and the six kinds.
    CFrequencySetGroup(const QString& strTitle, const QString& strOptions, const QString& strPrototype,
                       const QStringList& kinds, QWidget* pParent = nullptr);

    // The curves offered as prototypes (prototypeCurveNames of the chain).
    void setPrototypeNames(const QStringList& names);
    // bTyped false: fMin and fMax only show a range taken from elsewhere (a source curve) and
    // stay disabled whatever the kind, so that they never look as if they took the keys.
    void setRangeTyped(bool bTyped);
    // What the last kind does after the fields were disabled: restore remembered settings.
    void setLastUsedHandler(std::function<void()> fnRestore) { fnLastUsed = std::move(fnRestore); }

    // Shows the fields and the prototype selection, enabling the prototype list; the kind list
    // shows the kind without a kind change being handled.
    void showFields(const CFrequencyRangeFields& fields);
    // Reads the value fields; a field that holds no number shows the prompt, takes the focus
    // and gives nullopt. The prototype is the selection of the prototype list (-1 for none).
    std::optional<CFrequencyRangeFields> readFields();

    int kind() const;
    // Chooses a kind as the user would: the change is handled.
    void setKind(int nKind);
    // The kind list takes the focus (when the dialog is shown).
    void focusKindList();
    void setPrototypeListEnabled(bool bEnabled);
    // Sets the captions and enables the fields that the kind in the list uses.
    void onKindChanged();
    // The count text from the fields as they stand (nothing when one holds no number).
    void updateFrequencyCount();

    QLineEdit* minimumField() const { return pEditMin; }
    QLineEdit* maximumField() const { return pEditMax; }
    QLineEdit* stepField() const { return pEditStep; }
    // The read-only "Number of frequencies = %d" text.
    QLineEdit* countField() const { return pCount; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void setValueFieldsEnabled(bool bMinMax, bool bStep);
    std::optional<float> fieldValue(QLineEdit* pEdit, bool bPrompt);

    QComboBox* pKinds = nullptr;
    std::array<QLineEdit*, 3> captions{};
    QLineEdit* pEditMin = nullptr;
    QLineEdit* pEditMax = nullptr;
    QLineEdit* pEditStep = nullptr;
    QLineEdit* pCount = nullptr;
    QLabel* pPrototypeLabel = nullptr;
    QComboBox* pPrototypes = nullptr;
    std::function<void()> fnLastUsed;
    bool bRangeTyped = true;
};
