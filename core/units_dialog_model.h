#pragma once
// What the units dialog ("Define units...") decides, without a window: which units of the chosen
// signal type it offers, whether its OK may end it, and how much shorter it becomes when it
// offers fewer than five units. The dialog asks the quantity and unit of freshly imported data;
// it has no Cancel and ends only with an answer.
//
// Signal types are the quantity kinds of records: 0 acceleration, 1 velocity, 2 displacement.
#include <QStringList>

class CUnits;

class CUnitsDialogModel
{
public:
    // The dialog has five radio buttons; a group with more units offers its first five.
    static constexpr int kMaxOfferedUnits = 5;
    static constexpr int kSignalTypeCount = 3;

    // units must outlive the model. nLanguage 1 names the units in English, any other value
    // in Russian.
    CUnitsDialogModel(const CUnits& units, int nLanguage);

    int signalType() const { return nSignalType; }
    // Types outside 0..2 are ignored (the signal type list offers only those).
    void setSignalType(int nType);

    // Units the dialog offers for the current signal type: at most kMaxOfferedUnits.
    int offeredCount() const;
    // Their names in group order, in the model's language.
    QStringList offeredNames() const;

    // OK is taken only when the group of the signal type holds a unit: an empty group would
    // answer an index outside it, whose factor is 0, and the import would turn every value
    // into zeros.
    bool canAccept() const { return offeredCount() > 0; }
    // OK with the offered unit nUnit checked: stores the answer and returns true. Refused
    // (false, nothing stored) when canAccept is false or nUnit is not an offered unit.
    [[nodiscard]] bool accept(int nUnit);
    // True once OK was taken; until then Esc and close requests leave the dialog open.
    bool isAnswered() const { return nChosenSignalType >= 0 && nChosenUnit >= 0; }
    // The answer: -1 each before OK.
    int chosenSignalType() const { return nChosenSignalType; }
    int chosenUnit() const { return nChosenUnit; }

    // Number of units of the group of quantity kind nKind (0, 1, 2); 0 for any other kind.
    static int unitCountOf(const CUnits& units, int nKind);
    // Names of all units of that group in group order (English for nLanguage 1, else
    // Russian); empty for any other kind.
    static QStringList unitNamesOf(const CUnits& units, int nKind, int nLanguage);
    // How many pixels the dialog and its unit group lose when nOffered (0..5) buttons show:
    // one button height times 1.2 per hidden button, truncated to whole pixels.
    static int shrinkAmount(int nOffered, int nButtonHeight);

private:
    const CUnits& units;
    int nLanguageId;
    int nSignalType = 0;
    int nChosenSignalType = -1;
    int nChosenUnit = -1;
};
