/*
 * Edits a page's graphic title, table title and description through three fields backed by three
 * strings. The strings start as the given titles and are pushed into the fields once, at
 * construction. They are read back from the fields only by OK and by either copy button, so
 * pageTitles reflects edits only after one of those. Each copy button first takes all three
 * fields, overwrites one title with the other and then rewrites the fields, so edits to the
 * remaining fields survive the copy.
 */
#include "dialogs/page_property_form.h"

#include "core/string_resources.h"
#include "ui/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kStrPagePropertyFormCaption = 26240;          // "Page property"
constexpr unsigned kStrPagePropertyFormGroup = 26241;            // "    Page titles for report   "
constexpr unsigned kStrPagePropertyFormGraphicTitle = 26242;     // "Graphic Title:"
constexpr unsigned kStrPagePropertyFormTableTitle = 26243;       // "Table Title:"
constexpr unsigned kStrCopyDown = 26244;         // "Copy v"
constexpr unsigned kStrCopyUp = 26245;           // "Copy ^ "
constexpr unsigned kStrPagePropertyFormDescription = 26246;      // "Advanced page description::"
constexpr unsigned kStrPagePropertyFormOk = 26247;
constexpr unsigned kStrPagePropertyFormCancel = 26248;
} // namespace

CPagePropertyForm::CPagePropertyForm(const CPageTitles& titles, QWidget* pParent)
    : QDialog(pParent)
    , strGraphicTitle(titles.graphicTitle())
    , strTableTitle(titles.tableTitle())
    , strDescription(titles.description())
{
    setObjectName(QStringLiteral("PagePropertyForm"));
    setWindowTitle(loadString(kStrPagePropertyFormCaption));
    auto* pGroup = new QGroupBox(loadString(kStrPagePropertyFormGroup), this);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addWidget(new QLabel(loadString(kStrPagePropertyFormGraphicTitle), pGroup));
    pGraphicEdit = new QLineEdit(pGroup);
    pGroupLayout->addWidget(pGraphicEdit);
    auto* pCopyRow = new QHBoxLayout;
    pCopyRow->addWidget(new QLabel(loadString(kStrPagePropertyFormTableTitle), pGroup));
    pCopyRow->addStretch();
    pCopyDown = new QPushButton(loadString(kStrCopyDown), pGroup);
    pCopyUp = new QPushButton(loadString(kStrCopyUp), pGroup);
    // Neither copy button may become the default button; otherwise Enter in a title field would
    // press a copy button instead of OK.
    pCopyDown->setAutoDefault(false);
    pCopyUp->setAutoDefault(false);
    pCopyRow->addWidget(pCopyDown);
    pCopyRow->addWidget(pCopyUp);
    pGroupLayout->addLayout(pCopyRow);
    pTableEdit = new QLineEdit(pGroup);
    pGroupLayout->addWidget(pTableEdit);
    pGroupLayout->addWidget(new QLabel(loadString(kStrPagePropertyFormDescription), pGroup));
    pDescriptionEdit = new QPlainTextEdit(pGroup);
    pDescriptionEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus out of the description instead of inserting a tab character.
    pDescriptionEdit->setTabChangesFocus(true);
    pGroupLayout->addWidget(pDescriptionEdit, 1);

    auto* pButtons = acceptCancelButtons(this, loadString(kStrPagePropertyFormOk), loadString(kStrPagePropertyFormCancel));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup, 1);
    pLayout->addWidget(pButtons);

    connect(pCopyDown, &QPushButton::clicked, this, [this] {
        // Reading the fields first keeps unsaved edits in the other fields, which stringsToFields
        // then rewrites.
        fieldsToStrings();
        strTableTitle = strGraphicTitle;
        stringsToFields();
    });
    connect(pCopyUp, &QPushButton::clicked, this, [this] {
        // The same read-then-write order as the other copy button, with the table title copied
        // upward.
        fieldsToStrings();
        strGraphicTitle = strTableTitle;
        stringsToFields();
    });
    stringsToFields();
}

void CPagePropertyForm::fieldsToStrings()
{
    strGraphicTitle = pGraphicEdit->text();
    strTableTitle = pTableEdit->text();
    strDescription = pDescriptionEdit->toPlainText();
}

void CPagePropertyForm::stringsToFields()
{
    pGraphicEdit->setText(strGraphicTitle);
    pTableEdit->setText(strTableTitle);
    pDescriptionEdit->setPlainText(strDescription);
}

void CPagePropertyForm::accept()
{
    // The fields are read before closing, so pageTitles returns the edited texts after OK.
    fieldsToStrings();
    QDialog::accept();
}

void CPagePropertyForm::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // Focus and selection are set on every show, after the base handler, so typing replaces the
    // graphic title at once.
    pGraphicEdit->setFocus(Qt::OtherFocusReason);
    pGraphicEdit->selectAll();
}
