#pragma once
// The treatment of coincident frequencies chosen for the current import command. Each import
// command (spectrum files, paste, reload from links, VM files, dropped text) resets it before
// it reads anything; the first coincidence met asks the user once, and the answer holds for
// every further record of the command. Used on the user-interface thread only.
class CRecord;
class ImportQuestions;

class CCoincidentFrequencyMethod {
public:
    static CCoincidentFrequencyMethod& instance();

    // Back to "not chosen" (0).
    void reset() { nMethod = 0; }
    int method() const { return nMethod; }
    // When nothing is chosen yet, shows the mode dialog: OK with mode 2, 3 or 4 chooses it,
    // OK with mode 1 and Cancel choose 1 (records with coincident frequencies are not added).
    // Returns the method.
    int ask(ImportQuestions& questions);
    // Merges the record's coincident points for methods 2, 3 and 4; other methods do nothing.
    void correct(CRecord& record) const;

private:
    CCoincidentFrequencyMethod() = default;
    int nMethod = 0;
};
