#pragma once
// The questions of the curve exports answered with windows, the accelerograms' file type among
// them ("Select file type for export"), all over one parent window. It lives as long as that
// window.
#include "io/accel_export.h"
#include "ui/qt_export_questions.h"

#include <QObject>
#include <QPointer>

class CQtAccelExportQuestions : public QObject, public AccelExportQuestions {
public:
    explicit CQtAccelExportQuestions(QWidget* pParent);

    std::optional<int> chooseAccelExportFileType() override;
    std::optional<QString> askSaveFileName(const QString& strProposedName, const QString& strFilter,
                                           const QString& strInitialFolder) override;
    QString chooseExportFolder(int nKind, const QString& strInitialPath, const QStringList& fileNames) override;
    void showMessage(const QString& strText, const QString& strCaption, UserQuestions::Icon icon) override;

private:
    QPointer<QWidget> pParentWindow;
    CQtExportQuestions exportQuestions;
};
