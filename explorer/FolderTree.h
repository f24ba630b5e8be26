#pragma once
// The main window's folder tree, read lazily: a folder's sub-folders are read when its node is
// expanded or clicked; until then a hidden placeholder child gives the node its expand button.
#include "metadata/service/Ref.h"
#include <memory>

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class IFolder;
class IProjectRoot;
class QTreeWidget;
class QTreeWidgetItem;

class FolderTree : public QObject {
    Q_OBJECT
public:
    explicit FolderTree(QTreeWidget* tree, QObject* parent = nullptr);

    // Builds the root and the first level of the open project (nothing before the first log-in).
    void SetNodes();

    void twExplore_Expand(QTreeWidgetItem* node);
    void twExplore_Collapse(QTreeWidgetItem* node);

    // Reads a node's sub-folders again into the tree: the expansion's steps, shared with the
    // node click. fromClick: the click sets the image of a folder found empty to "Folder".
    // A click passes the folder it has just read for its list, so its contents are read once.
    void reloadSubFolders(QTreeWidgetItem* node, bool fromClick, Ref<IFolder> contents = nullptr);

    QTreeWidgetItem* root() const { return rootNode; }
    QTreeWidgetItem* node(const QString& key) const { return nodes.value(key); }
    static QString key(const QTreeWidgetItem* node);
    bool isRoot(const QTreeWidgetItem* node) const { return node != nullptr && node == rootNode; }
    QString rootFolderID() const;

    // Images by key: "Project", "Folder", "Folder Open".
    void setImage(QTreeWidgetItem* node, const QString& imageKey);
    static QString imageKey(const QTreeWidgetItem* node);
    bool hasPlaceholder(const QTreeWidgetItem* node) const;
    // The children's texts, in shown order (placeholders are never shown).
    QStringList childTexts(const QTreeWidgetItem* node) const;

    Ref<IFolder> expandedFolder() const { return objExpandedFolder; }

private:
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                             const QString& imageKey);
    void addPlaceholder(QTreeWidgetItem* parent, const QString& text);
    void removePlaceholder(QTreeWidgetItem* parent);
    void sortChildren(QTreeWidgetItem* parent);
    void clear();

    QTreeWidget* twExplore;
    QTreeWidgetItem* rootNode = nullptr;
    QTreeWidgetItem* nodCurrent = nullptr;
    QHash<QString, QTreeWidgetItem*> nodes;  // every folder node by key
    QSet<QString> placeholders;              // keys of the placeholders now in the tree
    Ref<IProjectRoot> objProjectRoot;
    Ref<IFolder> objExpandedFolder;
    // Keys of the placeholders that expansions have made, until the tree is rebuilt: a new
    // log-in may see other folders, so what an earlier session found empty no longer holds.
    // Unbounded: a fixed list would leave every later empty folder without its expand button.
    QSet<QString> arrDummyKeys;
    bool collapsing = false;
};
