#pragma once
// Plot Template > Create: the name of the new template ("Template n+1" proposed for a list of
// n templates) and the three parts it may take along: the records' comments, the page
// descriptions and the axis parameters. "Create" is available only while the name is not
// empty, and a name the template list already holds (letter case aside) is refused with a
// message; the dialog then stays open with the name selected.
#include "core/user_questions.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class CPlotTemplateList;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CPaintTemplateNameDlg : public QDialog {
    Q_OBJECT
public:
    // nTemplateCount: the number of templates in the list, for the proposed name. The name is
    // checked against list (the process-wide list unless another is given).
    explicit CPaintTemplateNameDlg(int nTemplateCount, QWidget* pParent = nullptr);
    CPaintTemplateNameDlg(int nTemplateCount, const CPlotTemplateList& list, QWidget* pParent = nullptr);

    QString templateName() const;
    bool addComments() const;
    bool addPageDescriptions() const;
    bool addAxes() const;

    // True when the list holds a template of that name, compared without letter case.
    static bool nameExists(const CPlotTemplateList& list, const QString& strName);

    // Runs the dialog over the process-wide list: the choice, or nullopt on Cancel.
    static std::optional<UserQuestions::PlotTemplateNameChoice> ask(QWidget* pParent);

    // The message of a refused name goes here; by default a message box with an OK button.
    // Tests collect it instead.
    void setMessageSink(std::function<void(const QString&)> fnSink) { fnMessageSink = std::move(fnSink); }

    void accept() override;

    QLineEdit* nameField() const { return pNameEdit; }
    QPushButton* createButton() const { return pCreateButton; }
    QCheckBox* commentsBox() const { return pComments; }
    QCheckBox* pageDescriptionsBox() const { return pPageDescriptions; }
    QCheckBox* axesBox() const { return pAxes; }

private:
    const CPlotTemplateList& templates;
    QLineEdit* pNameEdit = nullptr;
    QPushButton* pCreateButton = nullptr;
    QCheckBox* pComments = nullptr;
    QCheckBox* pPageDescriptions = nullptr;
    QCheckBox* pAxes = nullptr;
    std::function<void(const QString&)> fnMessageSink;
};
