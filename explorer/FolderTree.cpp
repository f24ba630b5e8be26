/*
 * Builds the folder tree level by level and keeps its icons and expand buttons right. SetNodes
 * rebuilds the tree with the root and its first level; deeper levels are added by reloadSubFolders
 * when a node is expanded or clicked. The nodes map ties each object ID to one node, so a repeated
 * load adds only what is new. A sub-folder not loaded yet is marked by a placeholder key, which
 * exists only in a set and gives the node its expand button. The collapsing flag keeps the class
 * from reacting to collapses it causes itself.
 */
#include "explorer/FolderTree.h"

#include <QTreeWidget>

#include "metadata/modMain.h"
#include "metadata/service/As.h"
#include "metadata/service/Metadata.h"
#include "ui/IconSet.h"
#include "ui/IgnoreErrors.h"
#include "ui/WaitCursor.h"

namespace {
constexpr int kKeyRole = Qt::UserRole;
// The image key is stored beside the icon because a QIcon cannot be asked which key it was made
// from.
constexpr int kImageRole = Qt::UserRole + 1;
const QString kDummy = QStringLiteral("dummy");

// Children sort by their text as the window system's tree does: without regard to case.
class FolderNode : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return QString::compare(text(0), other.text(0), Qt::CaseInsensitive) < 0;
    }
};

// Throws when the folder cannot be found or read; the caller wraps it in IgnoreErrors.
Ref<IFolder> findFolder(const QString& id)
{
    const auto info = modMain::objSession->ObjectSource()->FindObject(id, ObjectType::Folder);
    return as<IFolder>(info->Definition());
}
} // namespace

FolderTree::FolderTree(QTreeWidget* tree, QObject* parent)
    : QObject(parent)
    , twExplore(tree)
{
    // Qt emits these signals for changes made by code as well as by the user, so the flag is
    // tested before either handler runs.
    connect(twExplore, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!collapsing)
            twExplore_Expand(item);
    });
    connect(twExplore, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!collapsing)
            twExplore_Collapse(item);
    });
}

QString FolderTree::key(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kKeyRole).toString() : QString();
}

QString FolderTree::imageKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kImageRole).toString() : QString();
}

QString FolderTree::rootFolderID() const
{
    return key(rootNode);
}

void FolderTree::setImage(QTreeWidgetItem* node, const QString& imageKey)
{
    if (!node)
        return;
    node->setData(0, kImageRole, imageKey);
    node->setIcon(0, IconSet::icon(imageKey));
}

void FolderTree::clear()
{
    // Deletes every node, so the pointers kept in nodes, rootNode and nodCurrent must be dropped
    // along with it.
    twExplore->clear();
    nodes.clear();
    placeholders.clear();
    arrDummyKeys.clear();
    rootNode = nullptr;
    nodCurrent = nullptr;
}

QTreeWidgetItem* FolderTree::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text,
                                     const QString& imageKey)
{
    // Keys are unique in the tree: a second add of a key fails and the first node stays.
    if (nodes.contains(key))
        return nullptr;
    // The item is attached to its parent at the end; order comes from a later sortChildren, not
    // from here.
    auto* item = parent ? new FolderNode(parent) : new FolderNode(twExplore);
    item->setText(0, text);
    item->setData(0, kKeyRole, key);
    setImage(item, imageKey);
    nodes.insert(key, item);
    nodCurrent = item;
    return item;
}

void FolderTree::addPlaceholder(QTreeWidgetItem* parent, const QString& /*text*/)
{
    // Qt draws no expand button for a node whose only child is hidden, so the placeholder is
    // kept by its key alone and the node asks for its button.
    placeholders.insert(key(parent) + kDummy);
    parent->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void FolderTree::removePlaceholder(QTreeWidgetItem* parent)
{
    // Does nothing without a placeholder, so a repeated load leaves the button policy alone.
    if (!placeholders.remove(key(parent) + kDummy))
        return;
    // From here on the button depends on real children: a folder that turns out to have none loses
    // it.
    parent->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool FolderTree::hasPlaceholder(const QTreeWidgetItem* node) const
{
    return placeholders.contains(key(node) + kDummy);
}

QStringList FolderTree::childTexts(const QTreeWidgetItem* node) const
{
    QStringList texts;
    for (int i = 0; node && i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

void FolderTree::sortChildren(QTreeWidgetItem* parent)
{
    // Sorting through the model keeps the expansion state of the children.
    parent->sortChildren(0, Qt::AscendingOrder);
}

void FolderTree::SetNodes()
{
    if (!modMain::bConnected)
        return;
    IgnoreErrors([&] { objProjectRoot = modMain::objSession->ObjectSource()->ProjectRoot(); });
    // The old tree goes even when the new root cannot be read, in which case the tree stays empty.
    clear();
    Ref<IFolder> rootFolder;
    IgnoreErrors([&] { rootFolder = objProjectRoot->RootFolder(); });
    IgnoreErrors([&] {
        const auto info = rootFolder->FolderInfo();
        rootNode = addNode(nullptr, info->ID(), info->Name(), QStringLiteral("Project"));
        QFont bold = rootNode->font(0);
        bold.setBold(true);
        rootNode->setFont(0, bold);
    });
    if (!rootNode)
        return;

    QTreeWidgetItem* firstFolder = nullptr;
    int count = 0;
    IgnoreErrors([&] { count = rootFolder->ItemCount(); });
    for (int i = 1; i <= count; ++i) {
        IgnoreErrors([&] {
            const auto entry = rootFolder->Item(i);
            modMain::iAccess = entry->AccessGranted();
            // Outside god mode a folder needs both a granted right and not to be hidden. An entry
            // that throws is skipped by itself and the loop goes on.
            if (!(modMain::bGodMode || (modMain::iAccess != 0 && !entry->Hidden())))
                return;
            QTreeWidgetItem* node = addNode(rootNode, entry->ID(), entry->Name(), QStringLiteral("Folder"));
            if (!node)
                return;
            // This placeholder's key is not remembered: every first-level folder keeps its button.
            addPlaceholder(node, entry->Name());
            // The first folder in the root's own order, which need not be the first one after
            // sorting.
            if (!firstFolder)
                firstFolder = node;
        });
    }
    sortChildren(rootNode);
    // Scrolled to after the sort, because sorting moves the nodes.
    if (firstFolder)
        twExplore->scrollToItem(firstFolder);
}

// Adds the sub-folders of node that it lacks; nodes already there stay, with their own children. A
// null contents means the folder is looked up here. fromClick only decides which icon the selected
// node gets when the folder is empty.
void FolderTree::reloadSubFolders(QTreeWidgetItem* node, bool fromClick, Ref<IFolder> contents)
{
    removePlaceholder(node);
    // The root's children come from SetNodes, so for the root only the sort below takes effect.
    if (!isRoot(node)) {
        Ref<IFolder> folder = std::move(contents);
        if (folder || IgnoreErrors([&] { folder = findFolder(key(node)); }))
            objExpandedFolder = folder;
        int count = 0;
        IgnoreErrors([&] { count = folder->Count(); });
        for (int i = 1; i <= count; ++i) {
            IgnoreErrors([&] {
                const auto entry = folder->Item(i);
                if (entry->Type() != ObjectType::Folder)
                    return;
                if (!modMain::bGodMode && entry->Hidden())
                    return;
                QTreeWidgetItem* child = addNode(node, entry->ID(), entry->Name(), QStringLiteral("Folder"));
                // A null result means the ID is in the tree already, so the existing node is
                // checked for a missing button.
                if (!child)
                    child = nodes.value(entry->ID());
                // A child with loaded sub-folders or a waiting placeholder has its button already.
                if (!child || child->childCount() > 0 || hasPlaceholder(child))
                    return;
                const QString dummyKey = entry->ID() + kDummy;
                // Say A holds B and B has no sub-folders. Loading A gives B a button and remembers
                // its key; expanding B takes the button away. When A is loaded again, B has
                // neither children nor a placeholder, and the remembered key keeps the button from
                // coming back.
                if (arrDummyKeys.contains(dummyKey))
                    return;  // found empty by an earlier expansion: no expand button again
                arrDummyKeys.insert(dummyKey);
                addPlaceholder(child, entry->Name());
            });
        }
        IgnoreErrors([&] {
            if (folder->ItemCount() == 0) {
                // setExpanded emits itemCollapsed before it returns, so the flag has to be set
                // around exactly this call.
                collapsing = true;
                node->setExpanded(false);
                collapsing = false;
                QTreeWidgetItem* selected = twExplore->currentItem();
                // A click marks the selected node as a plain folder; an expansion can happen while
                // the root is selected, which must keep its project icon.
                if (fromClick)
                    setImage(selected, QStringLiteral("Folder"));
                else
                    setImage(selected, isRoot(selected) ? QStringLiteral("Project") : QStringLiteral("Folder"));
            }
        });
    }
    sortChildren(node);
}

void FolderTree::twExplore_Expand(QTreeWidgetItem* node)
{
    WaitCursor wait;
    if (isRoot(twExplore->currentItem()))
        setImage(rootNode, QStringLiteral("Project"));
    // Also runs for a node expanded before, so sub-folders created since then are picked up.
    reloadSubFolders(node, false);
}

void FolderTree::twExplore_Collapse(QTreeWidgetItem* node)
{
    // The icon changed is that of the selected node, which need not be the one being collapsed.
    if (QTreeWidgetItem* selected = twExplore->currentItem())
        setImage(selected, isRoot(selected) ? QStringLiteral("Project") : QStringLiteral("Folder"));
    collapsing = true;
    node->setExpanded(false);
    collapsing = false;
}
