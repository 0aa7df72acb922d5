#include "dialogs/generation_page_parts.h"

#include "core/numeric_field.h"
#include "core/string_resources.h"
#include "generation/generation_session.h"
#include "io/spectrum_import_strings.h"
#include "ui/float_edit.h"
#include "ui/non_negative_int_edit.h"
#include "ui/qt_export_questions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void CBoundFields::bind(CFloatEdit* pEdit, double* pValue)
{
    vecBindings.push_back({pEdit, pValue, nullptr});
}

void CBoundFields::bind(CNonNegativeIntEdit* pEdit, std::int32_t* pValue)
{
    vecBindings.push_back({pEdit, nullptr, pValue});
}

void CBoundFields::load()
{
    for (const Binding& binding : vecBindings) {
        QString strText;
        if (binding.pDouble != nullptr) {
            (void)DDX_TextDouble(FieldExchange::Show, strText, *binding.pDouble);
        } else {
            int nValue = *binding.pInt;
            (void)DDX_TextInt(FieldExchange::Show, strText, nValue);
        }
        // A field that already shows its value keeps its caret and selection.
        if (binding.pEdit->text() != strText)
            binding.pEdit->setFieldText(strText);
    }
}

bool CBoundFields::save(QWidget* pPromptParent)
{
    bool bAllRead = true;
    for (const Binding& binding : vecBindings) {
        // A decimal comma typed on a Russian keyboard is a decimal point.
        QString strText = binding.pEdit->text();
        unsigned nPrompt = 0;
        if (binding.pDouble != nullptr) {
            strText.replace(u',', u'.');
            nPrompt = DDX_TextDouble(FieldExchange::Save, strText, *binding.pDouble);
        } else {
            int nValue = *binding.pInt;
            nPrompt = DDX_TextInt(FieldExchange::Save, strText, nValue);
            if (nPrompt == 0)
                *binding.pInt = nValue;
        }
        if (nPrompt == 0 || !bAllRead || pPromptParent == nullptr)
            continue;
        bAllRead = false;
        showPageMessage(pPromptParent, loadString(nPrompt));
        focusField(binding.pEdit);
    }
    return bAllRead;
}

void focusField(QWidget* pField)
{
    if (pField == nullptr)
        return;
    pField->setFocus();
    if (auto* pEdit = qobject_cast<QLineEdit*>(pField))
        pEdit->selectAll();
}

void showPageMessage(QWidget* pParent, const QString& strText)
{
    CQtExportQuestions::showMessageBox(pParent, strText, loadString(kStrCaptionError), UserQuestions::Icon::None);
}

void layOutPage(QWidget* pPage, QLayout* pFields, QPushButton* pReset, QWidget* pView)
{
    auto* pLeft = new QVBoxLayout;
    pLeft->addLayout(pFields);
    pLeft->addStretch(1);
    pLeft->addWidget(pReset, 0, Qt::AlignLeft);
    auto* pLayout = new QHBoxLayout(pPage);
    pLayout->setContentsMargins(6, 6, 4, 5);
    pLayout->addLayout(pLeft);
    pLayout->addWidget(pView, 1);
}

void addFieldRow(QGridLayout* pGrid, int nRow, const QString& strLabel, QWidget* pField, const QString& strUnit)
{
    QWidget* pParent = pField->parentWidget();
    pGrid->addWidget(new QLabel(strLabel, pParent), nRow, 0);
    pGrid->addWidget(pField, nRow, 1);
    if (!strUnit.isEmpty())
        pGrid->addWidget(new QLabel(strUnit, pParent), nRow, 2);
}

void showRefusal(QWidget* pPage, const CGenerationSession& session, const std::function<void()>& fnReload,
                 const std::function<QWidget*(int)>& fnFieldOf)
{
    showPageMessage(pPage, session.lastErrorText());
    fnReload();
    focusField(fnFieldOf(session.errorNumber()));
}

bool resetSession(QWidget* pPage, CGenerationSession& session)
{
    if (session.reinit())
        return true;
    showPageMessage(pPage, session.lastErrorText());
    return false;
}
