#pragma once
// Every question an import asks the user: the file type of a spectrum import, the number of
// comment lines of a Korund RS file, the treatment of coincident frequencies, yes/no questions
// and message boxes, and (from UserQuestions) the units of the imported data. The application
// answers them with the import dialogs and message boxes; tests answer them from a script.
#include "core/user_questions.h"

#include <QString>

#include <optional>

class ImportQuestions : public UserQuestions {
public:
    // Spectrum file types of the file-type dialog.
    static constexpr int kNormalDat = 1;
    static constexpr int kMulticolumnRs = 2;
    static constexpr int kVarnikRs = 3;
    static constexpr int kKorundRs = 4;

    // The file type of the files of a spectrum import, chosen while the first file's first
    // lines are shown: 1 to 4, or nullopt when the user cancels or the file cannot be opened.
    virtual std::optional<int> chooseSpectrumFileType(const QString& strFirstPath) = 0;

    // The number of comment lines at the top of the file as the user confirms it (the dialog
    // offers 0 to 100 and starts on its own count; 101 when it could offer none); nullopt on
    // Cancel.
    virtual std::optional<int> confirmCommentLines(const QString& strPath) = 0;

    // The mode dialog for objects with coincident frequencies: the mode of the radio button
    // chosen (1 to 4) with OK, nullopt with Cancel. OK cannot be pressed before a choice.
    virtual std::optional<int> chooseCoincidentMode() = 0;

    // A question with Yes and No buttons and a question icon; true for Yes.
    virtual bool askYesNo(const QString& strText, const QString& strCaption) = 0;
};
