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
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Style flags of the bar: a left click on the empty part of the bar opens the edit field.
constexpr quint32 kBarFlags = CRUMB_EDIT_LCLICK | CRUMB_EDIT_EMPTY_ONLY;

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
    pModel->setRootPath(QDir::rootPath());
    pTree = new QTreeView(this);
    pTree->setModel(pModel);
    for (int nColumn = 1; nColumn < pModel->columnCount(); ++nColumn)
        pTree->hideColumn(nColumn);
    pTree->header()->hide();
    pTree->setEditTriggers(QAbstractItemView::EditKeyPressed);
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
    // A folder renamed in the tree (the name typed after "New folder"): the bar shows the
    // folder under its new name, and so does every path below it.
    connect(pModel, &QFileSystemModel::fileRenamed, this,
            [this](const QString& strParent, const QString& strOldName, const QString& strNewName) {
                const QString strOld = QDir(strParent).filePath(strOldName);
                const QString strShown = pBar->strPath;
                if (strShown == strOld || strShown.startsWith(strOld + u'/'))
                    selectFolder(QDir(strParent).filePath(strNewName) + strShown.mid(strOld.size()));
            });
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
    if (!strFolder.isEmpty())
        showInBar(strFolder);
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
    pTree->edit(pTree->currentIndex());
    return true;
}

void CChooseExportFolder::accept()
{
    strChosenFolder = selectedFolder();
    if (strChosenFolder.isEmpty())
        return;
    QDialog::accept();
}
