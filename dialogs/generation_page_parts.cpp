/*
 * Provides helpers shared by the generation pages and dialogs. CBoundFields ties edits to double
 * or int variables: load writes the values into the edits, and save parses them back and prompts
 * on the first bad field. Small free functions lay out a page, show error boxes, focus a field,
 * reload after a refused change, and rewrite the numbers in a message into a shown unit. Bindings
 * keep raw pointers, so each bound variable and factor must outlive the CBoundFields and stay at
 * the same address.
 */
#include "dialogs/generation_page_parts.h"

#include "core/kept_digits.h"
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
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Decimals of a field shown in another unit than its value's (more where they would show
// fewer than three significant digits).
constexpr int kShownFieldDecimals = 2;
// Significant digits of a number quoted from the generator, as it writes them.
constexpr int kQuotedSignificantDigits = 6;

} // namespace

void CBoundFields::bind(CFloatEdit* pEdit, double* pValue)
{
    // A binding has pDouble or pInt set, and load and save choose their branch by which one is set
    // and whether a shown factor is present.
    Binding binding;
    binding.pEdit = pEdit;
    binding.pDouble = pValue;
    vecBindings.push_back(binding);
}

void CBoundFields::bind(CNonNegativeIntEdit* pEdit, std::int32_t* pValue)
{
    Binding binding;
    binding.pEdit = pEdit;
    binding.pInt = pValue;
    vecBindings.push_back(binding);
}

void CBoundFields::bindShown(CFloatEdit* pEdit, double* pValue, const double* pShownFactor)
{
    Binding binding;
    binding.pEdit = pEdit;
    binding.pDouble = pValue;
    // The factor is read through the pointer at each load, so a unit change takes effect on the
    // next load.
    binding.pShownFactor = pShownFactor;
    vecBindings.push_back(binding);
}

void CBoundFields::load()
{
    for (Binding& binding : vecBindings) {
        QString strText;
        if (binding.pShownFactor != nullptr) {
            // The factor used here is stored, so save converts back with the same factor even if
            // *pShownFactor has changed since.
            binding.dLoadedFactor = *binding.pShownFactor;
            // The shown text is kept so that save can recognise an untouched field and keep the
            // exact value instead of its rounded form.
            strText = keptDigitsText(*binding.pDouble * binding.dLoadedFactor, kShownFieldDecimals);
            binding.strLoaded = strText;
        } else if (binding.pDouble != nullptr) {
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
        if (binding.pShownFactor != nullptr) {
            // Unchanged text means the user did not edit the field; parsing the rounded text again
            // would lose digits.
            if (strText == binding.strLoaded)
                continue;
            strText.replace(u',', u'.');
            // The text is parsed in the shown unit and divided back; for example, a shown 250 with
            // factor 1000 stores 0.25.
            double dShown = *binding.pDouble * binding.dLoadedFactor;
            nPrompt = DDX_TextDouble(FieldExchange::Save, strText, dShown);
            if (nPrompt == 0)
                *binding.pDouble = dShown / binding.dLoadedFactor;
        } else if (binding.pDouble != nullptr) {
            strText.replace(u',', u'.');
            nPrompt = DDX_TextDouble(FieldExchange::Save, strText, *binding.pDouble);
        } else {
            // The int is parsed into a copy and written back only on success, so a failed parse
            // leaves the variable as it was.
            int nValue = *binding.pInt;
            nPrompt = DDX_TextInt(FieldExchange::Save, strText, nValue);
            if (nPrompt == 0)
                *binding.pInt = nValue;
        }
        // Every field is still read, but only the first failure prompts and takes the focus; a
        // null parent means reading with no prompt.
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
    // A null field is ignored, so callers can pass whatever their error lookup returned.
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
                 const std::function<QWidget*(int)>& fnFieldOf,
                 const std::function<QString(int, const QString&)>& fnText)
{
    const QString strText = session.lastErrorText();
    // fnText can rewrite the library's message given its error number, for example to quote values
    // in the shown unit.
    showPageMessage(pPage, fnText ? fnText(session.errorNumber(), strText) : strText);
    // fnReload runs before the focus moves, so the field that gets selected shows the reloaded
    // text.
    fnReload();
    focusField(fnFieldOf(session.errorNumber()));
}

QString quotedInShownUnit(const QString& strText, double dFactor, const QString& strUnit)
{
    // Matches signed decimals with an optional exponent, such as "-1.5e3" or ".5".
    static const QRegularExpression reNumber(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    QString strResult;
    qsizetype nFrom = 0;
    QRegularExpressionMatchIterator it = reNumber.globalMatch(strText);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        bool bNumber = false;
        // A match that does not parse is skipped, and because nFrom is not advanced it is copied
        // into the result unchanged.
        const double dValue = match.captured().toDouble(&bNumber);
        if (!bNumber)
            continue;
        strResult += strText.mid(nFrom, match.capturedStart() - nFrom);
        // Each number is scaled and followed by the unit: "limit 0.5" with factor 100 and unit "%"
        // becomes "limit 50 %".
        strResult += QString::number(dValue * dFactor, 'g', kQuotedSignificantDigits) + u' ' + strUnit;
        nFrom = match.capturedEnd();
    }
    return strResult + strText.mid(nFrom);
}

bool resetSession(QWidget* pPage, CGenerationSession& session)
{
    // When reinit fails, the session's message is shown and the caller gets false.
    if (session.reinit())
        return true;
    showPageMessage(pPage, session.lastErrorText());
    return false;
}
