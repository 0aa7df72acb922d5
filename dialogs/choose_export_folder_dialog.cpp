#include "dialogs/choose_export_folder_dialog.h"

#include "core/string_resources.h"
#include "io/spectrum_import_strings.h"
#include "ui/block_crumb_bar.h"
#include "ui/dialog_buttons.h"

#include <QCursor>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace {

// Style flags of the bar: a left click on the empty part of the bar opens the edit field.
constexpr quint32 kBarFlags = CRUMB_EDIT_LCLICK | CRUMB_EDIT_EMPTY_ONLY;

// The editor of a folder's name in the tree. It tells the dialog which folder is being named,
// and Enter hands the name to the model at once where the view's own delegate posts it: a
// background listing that took the row in between would take the typed name with it.
class CExportFolderNameDelegate : public QStyledItemDelegate {
public:
    using EditorOpened = std::function<void(QLineEdit*, const QModelIndex&)>;

    CExportFolderNameDelegate(QObject* pParent, EditorOpened onOpened)
        : QStyledItemDelegate(pParent), onEditorOpened(std::move(onOpened))
    {
    }

    QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* pEditor = QStyledItemDelegate::createEditor(pParent, option, index);
        if (auto* pLine = qobject_cast<QLineEdit*>(pEditor))
            onEditorOpened(pLine, index);
        return pEditor;
    }

    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        auto* pEditor = qobject_cast<QLineEdit*>(pObject);
        if (pEditor != nullptr && pEvent->type() == QEvent::KeyPress) {
            const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
            if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
                emit commitData(pEditor);
                emit closeEditor(pEditor, QAbstractItemDelegate::NoHint);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(pObject, pEvent);
    }

private:
    EditorOpened onEditorOpened;
};

// Whether index lies in the rows nFirst to nLast of parent or below one of them.
bool isInExportFolderRows(QModelIndex index, const QModelIndex& parent, int nFirst, int nLast)
{
    while (index.isValid() && index.parent() != parent)
        index = index.parent();
    return index.isValid() && index.row() >= nFirst && index.row() <= nLast;
}

} // namespace

CChooseExportFolder::CChooseExportFolder(int nExportKind, const QStringList& names, QWidget* pParent)
    : QDialog(pParent), nKind(nExportKind), fileNames(names)
{
    setWindowTitle(loadString(exportFolderCaptionId(nKind)));

    pBar = new CBlockCrumbBar(this);
    pBar->setFixedHeight(24);
    pBar->strSeparator = QStringLiteral("/");

    pModel = new QFileSystemModel(this);
    pModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    pModel->setReadOnly(false);
    // Connected before the tree takes the model, so that these run before the tree moves its
    // selection off rows that leave.
    connect(pModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &CChooseExportFolder::onRowsLeaving);
    connect(pModel, &QAbstractItemModel::rowsRemoved, this, [this] {
        bRowsLeaving = false;
        postNamedFolderCheck();
    });
    connect(pModel, &QAbstractItemModel::rowsInserted, this, &CChooseExportFolder::postNamedFolderCheck);
    pModel->setRootPath(QDir::rootPath());
    pTree = new QTreeView(this);
    pTree->setModel(pModel);
    for (int nColumn = 1; nColumn < pModel->columnCount(); ++nColumn)
        pTree->hideColumn(nColumn);
    pTree->header()->hide();
    pTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
    auto* pNameDelegate = new CExportFolderNameDelegate(pTree, [this](QLineEdit* pEditor, const QModelIndex& index) {
        onNameEditorOpened(pEditor, index);
    });
    pTree->setItemDelegate(pNameDelegate);
    connect(pNameDelegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        pNameEditor = nullptr;
        nameEditorIndex = QPersistentModelIndex();
    });
    connect(pTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &CChooseExportFolder::onTreeSelectionChanged);
    // The model lists a folder in the background and sorts the rows afterwards: rows that
    // arrive or move after a folder was selected push it out of sight, so the tree scrolls to
    // it again once its parent is listed and once more when that listing is sorted.
    connect(pModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& strLoaded) {
        if (strScrollParent.isEmpty() || QDir(strLoaded) != QDir(strScrollParent))
            return;
        strScrollParent.clear();
        bScrollAfterSort = true;
        pTree->scrollTo(pTree->currentIndex());
    });
    connect(pModel, &QFileSystemModel::fileRenamed, this, &CChooseExportFolder::onFolderRenamed);
    connect(pModel, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!bScrollAfterSort)
            return;
        bScrollAfterSort = false;
        pTree->scrollTo(pTree->currentIndex());
    });

    pFileList = new QListWidget(this);
    pFileList->setSelectionMode(QAbstractItemView::NoSelection);

    QDialogButtonBox* pButtons = acceptCancelButtons(this, loadString(kStrExportButton), loadString(kStrButtonCancel));
    pExportButton = acceptButton(pButtons);
    QPushButton* pNewFolder = pButtons->addButton(loadString(kStrNewFolderButton), QDialogButtonBox::ActionRole);
    connect(pNewFolder, &QPushButton::clicked, this, [this] { (void)onNewFolder(); });
    connect(pBar, &KtCrumbBar::crumbNotify, this, [this](const CrumbNotification& notification) {
        if (notification.nCode == CRUMBN_LCLICK)
            onCrumbClick(notification);
        else if (notification.nCode == CRUMBN_PATHEDITED)
            onCrumbPathEntered(notification.strPath);
    });

    auto* pLeft = new QVBoxLayout;
    pLeft->addWidget(pBar);
    pLeft->addWidget(pTree, 1);
    auto* pRight = new QVBoxLayout;
    pRight->addWidget(new QLabel(loadString(kStrExportedSpectraLabel), this));
    pRight->addWidget(pFileList, 1);
    auto* pColumns = new QHBoxLayout;
    pColumns->addLayout(pLeft, 3);
    pColumns->addLayout(pRight, 2);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pColumns, 1);
    pLayout->addWidget(pButtons);
    resize(720, 460);

    pFileList->addItems(exportFileListLines(nKind, fileNames));
    pBar->initialize(kBarFlags);
    pBar->clrText = palette().color(QPalette::WindowText);
    pBar->clrHotText = palette().color(QPalette::WindowText);
    pBar->setBackground(palette().color(QPalette::Base), QColor(), false);
    pBar->nSeparatorMode = kCrumbSeparatorNone;
    pBar->bBlockMode = true;
    pBar->overflowItem = CCrumbItem {QString(), QStringLiteral("../")};
}

void CChooseExportFolder::setInitialPath(const QString& strPath)
{
    strInitialPath = strPath;
}

int CChooseExportFolder::exec()
{
    if (!selectFolder(initialExportFolder(strInitialPath, QDir::currentPath())))
        selectFolder(QDir::currentPath());
    QTimer::singleShot(0, pTree, [this] {
        pTree->setFocus();
        // Only the shown tree knows its height, which scrolling to the selection needs.
        pTree->scrollTo(pTree->currentIndex());
    });
    return QDialog::exec();
}

QString CChooseExportFolder::selectedFolder() const
{
    const QModelIndex index = pTree->currentIndex();
    return index.isValid() ? pModel->filePath(index) : QString();
}

bool CChooseExportFolder::selectFolder(const QString& strFolder)
{
    const QFileInfo info(strFolder);
    if (strFolder.isEmpty() || !info.isDir())
        return false;
    const QModelIndex index = pModel->index(info.absoluteFilePath());
    if (!index.isValid())
        return false;
    pTree->setCurrentIndex(index);
    pTree->scrollTo(index);
    strScrollParent = QFileInfo(pModel->filePath(index)).absolutePath();
    showInBar(pModel->filePath(index));
    return true;
}

void CChooseExportFolder::showInBar(const QString& strFolder)
{
    pBar->strPath = strFolder;
    (void)pBar->setItems(folderCrumbComponents(strFolder), false);
}

void CChooseExportFolder::onTreeSelectionChanged()
{
    const QString strFolder = selectedFolder();
    // The model moves the selection off a row it takes away; only the user's own choice of
    // another folder ends the care for the folder being named.
    if (!bRowsLeaving && strFolder != strNamedFolder) {
        strNamedFolder.clear();
        bReopenNameEditor = false;
    }
    if (!strFolder.isEmpty())
        showInBar(strFolder);
}

void CChooseExportFolder::onNameEditorOpened(QLineEdit* pEditor, const QModelIndex& index)
{
    pNameEditor = pEditor;
    nameEditorIndex = index;
    strNamedFolder = pModel->filePath(index);
}

// A folder renamed in the tree: the folder being named is selected under its new name, and
// the bar shows every path below a renamed folder under the new name.
void CChooseExportFolder::onFolderRenamed(const QString& strParent, const QString& strOldName, const QString& strNewName)
{
    const QString strOld = QDir(strParent).filePath(strOldName);
    const QString strNew = QDir(strParent).filePath(strNewName);
    const auto renamedPath = [&strOld, &strNew](const QString& strPath) {
        return strPath == strOld || strPath.startsWith(strOld + u'/') ? strNew + strPath.mid(strOld.size()) : QString();
    };
    const QString strNamed = renamedPath(strNamedFolder);
    if (!strNamed.isEmpty()) {
        strNamedFolder = strNamed;
        // A name taken over because the user went to another folder leaves the selection there.
        const QModelIndex current = pTree->currentIndex();
        if (!current.isValid() || current == pModel->index(strNamedFolder))
            selectFolder(strNamedFolder);
        return;
    }
    const QString strShown = renamedPath(pBar->strPath);
    if (!strShown.isEmpty())
        selectFolder(strShown);
}

// Before the model removes rows (a listing that no longer holds them): a name editor on one of
// them is closed without renaming and its text kept, the typed name is not the user's last word.
void CChooseExportFolder::onRowsLeaving(const QModelIndex& parent, int nFirst, int nLast)
{
    bRowsLeaving = true;
    if (pNameEditor.isNull() || !isInExportFolderRows(nameEditorIndex, parent, nFirst, nLast))
        return;
    strTypedName = pNameEditor->text();
    nTypedCursor = pNameEditor->cursorPosition();
    bReopenNameEditor = true;
    QLineEdit* pEditor = pNameEditor;
    emit pTree->itemDelegate()->closeEditor(pEditor, QAbstractItemDelegate::NoHint);
}

void CChooseExportFolder::postNamedFolderCheck()
{
    if (strNamedFolder.isEmpty() || bNamedFolderCheckPosted)
        return;
    // After the model has finished the change it is signalling: selecting may add rows again.
    bNamedFolderCheckPosted = true;
    QMetaObject::invokeMethod(this, &CChooseExportFolder::keepNamedFolderSelected, Qt::QueuedConnection);
}

// The folder being named is selected again when a listing took its row, as soon as it is on
// the disk, and its name editor opens again with what had been typed.
void CChooseExportFolder::keepNamedFolderSelected()
{
    bNamedFolderCheckPosted = false;
    if (strNamedFolder.isEmpty() || !QFileInfo(strNamedFolder).isDir())
        return;
    if (selectedFolder() != strNamedFolder && !selectFolder(strNamedFolder))
        return;
    if (!bReopenNameEditor || !pNameEditor.isNull())
        return;
    bReopenNameEditor = false;
    pTree->edit(pTree->currentIndex());
    if (!pNameEditor.isNull()) {
        pNameEditor->setText(strTypedName);
        pNameEditor->setCursorPosition(nTypedCursor);
    }
}

void CChooseExportFolder::onCrumbClick(const CrumbNotification& notification)
{
    if (notification.nItem < 0)
        return;
    const QString strFolder = folderFromCrumbPath(notification.strPath);
    const QRect rcItem = pBar->item(notification.nItem).rcItem;
    if (notification.pt.x() < rcItem.right() + 1 - CBlockCrumbBar::kTriangleWidth) {
        selectFolder(strFolder);
        return;
    }
    entries = listSubfolders(notification.strPath);
    if (entries.empty())
        return;
    QMenu menu(this);
    for (const SubfolderEntry& entry : entries) {
        QAction* pAction = menu.addAction(entry.strName);
        pAction->setData(entry.nCommandId);
    }
    // The menu hangs to the left of the pointer, its right edge at the pointer, so that it
    // stands under the block whose triangle was clicked.
    const QPoint ptCursor = QCursor::pos();
    const QAction* pChosen = menu.exec(QPoint(ptCursor.x() - menu.sizeHint().width(), ptCursor.y()));
    if (pChosen)
        onSubfolderCommand(pChosen->data().toInt());
}

void CChooseExportFolder::onSubfolderCommand(int nId)
{
    const int nOffset = nId - kFirstSubfolderCommand;
    if (nId < kFirstSubfolderCommand || nId > kLastSubfolderCommand || nOffset >= static_cast<int>(entries.size()))
        return;
    const QString strTarget = folderFromCrumbPath(subfolderTarget(entries[static_cast<std::size_t>(nOffset)]));
    entries.clear();
    if (!strTarget.isEmpty())
        selectFolder(strTarget);
}

void CChooseExportFolder::onCrumbPathEntered(const QString& strPath)
{
    int nReplaced = 0;
    const QString strFolder = convertEnteredPath(strPath, nReplaced);
    if (!selectFolder(strFolder)) {
        // The typed path does not lead to a folder: the bar shows the selected one again.
        showInBar(selectedFolder());
    }
}

bool CChooseExportFolder::onNewFolder()
{
    const QString strParent = selectedFolder();
    if (strParent.isEmpty())
        return false;
    QString strName = loadString(kStrNewFolderName);
    while (strName.startsWith(u'\\') || strName.startsWith(u'/'))
        strName.remove(0, 1);
    QDir parent(strParent);
    if (parent.exists(strName) || !parent.mkdir(strName))
        return false;
    const QString strNew = parent.filePath(strName);
    if (!selectFolder(strNew))
        return false;
    strNamedFolder = selectedFolder();
    pTree->edit(pTree->currentIndex());
    return true;
}

void CChooseExportFolder::accept()
{
    // The folder being named is the user's choice even while a listing has its row away.
    strChosenFolder = !strNamedFolder.isEmpty() && QFileInfo(strNamedFolder).isDir() ? strNamedFolder : selectedFolder();
    if (strChosenFolder.isEmpty())
        return;
    QDialog::accept();
}
