#pragma once
// What the accelerogram imports remember for the rest of the process (never saved): the file
// type chosen last in the file-type dialog and the step entered last in "Insert Time History
// Record...". Used on the user-interface thread only.
class CAccelImportChoices {
public:
    static CAccelImportChoices& instance();

    // The file type chosen last, as 0, 1, 2 for the types 1, 2, 3; 0 at start.
    int nLastFileType = 0;
    // Seconds; 0.1 at start.
    double dLastInsertTimeStep = 0.1;

private:
    CAccelImportChoices() = default;
};
