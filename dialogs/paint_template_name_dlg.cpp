/*
 * Asks for a new plot template's name and which extra parts go with it. The first constructor
 * delegates to the second with the process-wide template list. The list is held by reference for
 * the duplicate check, so it must outlive the dialog. The name field starts with the proposed name
 * for count plus one, and its textChanged signal keeps Create enabled only while the text is not
 * empty. accept refuses an empty or existing name before closing, and ask turns an accepted run
 * into a PlotTemplateNameChoice.
 */
#include "dialogs/paint_template_name_dlg.h"

#include "core/plot_template_list.h"
#include "core/string_resources.h"
#include "io/message_format.h"
#include "io/spectrum_import_strings.h"
#include "ui/dialog_buttons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kStrPaintTemplateNameDlgCaption = 26810;          // "Template name"
constexpr unsigned kStrNameLabel = 26811;        // "New template name: "
constexpr unsigned kStrAddComments = 26812;      // "Add records comments to template"
constexpr unsigned kStrAddPageTitles = 26813;    // "Add page descriptions to template"
constexpr unsigned kStrAddAxes = 26814;          // "Add axises parameters to template"
constexpr unsigned kStrPaintTemplateNameDlgCreate = 26815;           // "Create"
constexpr unsigned kStrProposedName = 61340;     // "Template %d"
constexpr unsigned kStrNameExists = 61399;       // "A template with this name already exists ..."

} // namespace

CPaintTemplateNameDlg::CPaintTemplateNameDlg(int nTemplateCount, QWidget* pParent)
    : CPaintTemplateNameDlg(nTemplateCount, CPlotTemplateList::instance(), pParent)
{
}

CPaintTemplateNameDlg::CPaintTemplateNameDlg(int nTemplateCount, const CPlotTemplateList& list, QWidget* pParent)
    : QDialog(pParent), templates(list)
{
    setWindowTitle(loadString(kStrPaintTemplateNameDlgCaption));
    // Example: with 3 templates in the list, the proposal is formatted from kStrProposedName with
    // 4.
    pNameEdit = new QLineEdit(formatStringId(kStrProposedName, nTemplateCount + 1), this);
    pComments = new QCheckBox(loadString(kStrAddComments), this);
    pPageDescriptions = new QCheckBox(loadString(kStrAddPageTitles), this);
    pAxes = new QCheckBox(loadString(kStrAddAxes), this);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrPaintTemplateNameDlgCreate), loadString(kStrButtonCancel));
    pCreateButton = acceptButton(pButtons);
    // The button's state changes only when the text is edited; clearing the field disables Create.
    connect(pNameEdit, &QLineEdit::textChanged, this,
            [this](const QString& strText) { pCreateButton->setEnabled(!strText.isEmpty()); });

    auto* pNameRow = new QHBoxLayout;
    pNameRow->addWidget(new QLabel(loadString(kStrNameLabel), this));
    pNameRow->addWidget(pNameEdit, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pNameRow);
    pLayout->addWidget(pComments);
    pLayout->addWidget(pPageDescriptions);
    pLayout->addWidget(pAxes);
    pLayout->addWidget(pButtons);
    // The proposed name is selected so that typing replaces it.
    pNameEdit->selectAll();
}

QString CPaintTemplateNameDlg::templateName() const
{
    return pNameEdit->text();
}

bool CPaintTemplateNameDlg::addComments() const
{
    return pComments->isChecked();
}

bool CPaintTemplateNameDlg::addPageDescriptions() const
{
    return pPageDescriptions->isChecked();
}

bool CPaintTemplateNameDlg::addAxes() const
{
    return pAxes->isChecked();
}

bool CPaintTemplateNameDlg::nameExists(const CPlotTemplateList& list, const QString& strName)
{
    // Null entries in the list are skipped rather than dereferenced.
    for (const auto& spTemplate : list.all()) {
        if (spTemplate && spTemplate->name().compare(strName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CPaintTemplateNameDlg::accept()
{
    // Enter reaches here even while "Create" is disabled.
    if (pNameEdit->text().isEmpty())
        return;
    // A refused name leaves the dialog open. The sink, when set, takes the message in place of the
    // box.
    if (nameExists(templates, pNameEdit->text())) {
        const QString strMessage = loadString(kStrNameExists);
        if (fnMessageSink)
            fnMessageSink(strMessage);
        else
            QMessageBox::information(this, windowTitle(), strMessage, QMessageBox::Ok);
        // Selecting and focusing the name lets the user type a different one straight away.
        pNameEdit->selectAll();
        pNameEdit->setFocus();
        return;
    }
    QDialog::accept();
}

std::optional<UserQuestions::PlotTemplateNameChoice> CPaintTemplateNameDlg::ask(QWidget* pParent)
{
    CPaintTemplateNameDlg dialog(CPlotTemplateList::instance().count(), pParent);
    // Any result other than Accepted, such as Cancel or closing the window, gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The field and checkbox states are read after exec, while the dialog object still exists.
    return UserQuestions::PlotTemplateNameChoice{dialog.templateName(), dialog.addComments(),
                                                 dialog.addPageDescriptions(), dialog.addAxes()};
}
