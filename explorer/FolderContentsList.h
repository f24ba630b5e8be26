#pragma once
// The main window's list of the clicked folder's contents: sub-folders first, then the other
// objects, each group ascending by upper-cased name.
#include "metadata/service/Ref.h"
#include <memory>

#include <QObject>
#include <QString>

class FolderTree;
class IFolder;
class QTreeWidget;
class QTreeWidgetItem;
class ReportListView;
class ToolHost;

class FolderContentsList : public QObject {
    Q_OBJECT
public:
    // Works on the main window's tree and list, through its host services; currentID is the
    // window's record of the folder last clicked.
    FolderContentsList(ToolHost& host, QTreeWidget& treeView, ReportListView& list, FolderTree& tree,
                       QString& currentID, QObject* parent = nullptr);

    void twExplore_NodeClick(QTreeWidgetItem* node);
    void ListView1_DblClick();
    void OpenFolderItem(int position);

    Ref<IFolder> listedFolder() const { return objListedFolder; }

private:
    // Lists the folder; false when it could not be read.
    bool fill(const QString& folderID);

    ToolHost& host;
    QTreeWidget& treeView;
    ReportListView& list;
    FolderTree& tree;
    QString& currentID;
    Ref<IFolder> objListedFolder;
    // The key of the node shown "Folder Open": a key, because SetNodes deletes every node.
    QString openKey;
};
