#include "explorer/FolderContentsList.h"

#include <algorithm>
#include <vector>

#include <QTreeWidget>

#include "explorer/FolderTree.h"
#include "listing/DateTimeText.h"
#include "listing/RowTypeResolution.h"
#include "metadata/modMain.h"
#include "metadata/service/As.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "ui/IgnoreErrors.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/ToolHost.h"
#include "ui/WaitCursor.h"

namespace {

struct SortRow {
    QString name;      // the sort name: own name, or the shortcut target's
    QString upper;     // the key compared
    int position = 0;  // 0-based position in the folder
};

QStringList rowCells(const QString& name, const QString& typeText, const IObjectInfo& entry)
{
    QStringList cells{name, typeText, QString(), QString(), QString(), QString()};
    IgnoreErrors([&] { cells[2] = entry.Description(); });
    IgnoreErrors([&] { cells[3] = entry.ID(); });
    IgnoreErrors([&] { cells[4] = QString::number(entry.Type()); });
    IgnoreErrors([&] { cells[5] = DateTimeText(entry.ModificationTime()); });
    return cells;
}

} // namespace

FolderContentsList::FolderContentsList(ToolHost& host, QTreeWidget& treeView, ReportListView& list, FolderTree& tree,
                                       QString& currentID, QObject* parent)
    : QObject(parent)
    , host(host)
    , treeView(treeView)
    , list(list)
    , tree(tree)
    , currentID(currentID)
{
}

void FolderContentsList::twExplore_NodeClick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const QString nodeKey = FolderTree::key(node);
    modMain::iItemCount = 0;
    modMain::bFolderSelected = true;
    currentID = nodeKey;
    host.setFolderToolsEnabled(true);
    host.setObjectToolsEnabled(false);

    WaitCursor wait;
    const bool listed = fill(nodeKey);

    // The tree's selected node: "Project" for the root, else "Folder Open".
    QTreeWidgetItem* selected = treeView.currentItem();
    if (QTreeWidgetItem* open = tree.node(openKey); open && open != selected)
        tree.setImage(open, QStringLiteral("Folder"));
    openKey.clear();
    if (selected) {
        if (FolderTree::key(selected) == tree.rootFolderID()) {
            tree.setImage(selected, QStringLiteral("Project"));
        } else {
            tree.setImage(selected, QStringLiteral("Folder Open"));
            openKey = FolderTree::key(selected);
        }
    }
    tree.reloadSubFolders(node, true, listed ? objListedFolder : nullptr);
}

bool FolderContentsList::fill(const QString& folderID)
{
    ReportListModel* model = list.listModel();
    model->clear();

    Ref<IFolder> folder;
    const bool found = IgnoreErrors([&] {
        folder = as<IFolder>(modMain::objSession->ObjectSource()->FindObject(folderID, ObjectType::Folder)->Definition());
    });
    if (found)
        objListedFolder = folder;

    int n = 0;
    IgnoreErrors([&] { n = folder->Count(); });
    IProgress& progress = host.progress();
    if (n > 0) {
        startProgress(progress, n + 150);
    }

    std::vector<SortRow> rows;
    rows.reserve(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        SortRow row;
        row.position = p;
        IgnoreErrors([&] { row.name = ListedName(*folder->Item(p + 1)); });
        row.upper = row.name.toUpper();
        rows.push_back(std::move(row));
        progress.setValue(progress.value() + 1);
    }
    // Descending by the upper-cased name, by character code; equal names keep their folder order.
    std::stable_sort(rows.begin(), rows.end(), [](const SortRow& a, const SortRow& b) { return b.upper < a.upper; });
    if (n > 0)
        progress.setValue(progress.value() + 75);

    {
        ReportListModel::BulkFill bulk(*model);
        // Pass 1 inserts the other objects at the top, pass 2 the folders above them.
        for (const bool folders : {false, true}) {
            for (const SortRow& row : rows) {
                IgnoreErrors([&] {
                    const auto entry = folder->Item(row.position + 1);
                    if ((entry->Type() == ObjectType::Folder) != folders)
                        return;
                    if (!PassesGodModeFilter(*entry))
                        return;
                    ++modMain::iItemCount;
                    if (folders) {
                        model->insertTop(rowCells(row.name, QStringLiteral("Folder"), *entry), QStringLiteral("Folder"));
                    } else {
                        const RowType type = ResolveRowType(*entry);
                        model->insertTop(rowCells(row.name, type.typeName, *entry), type.iconKey);
                    }
                });
            }
        }
    }
    if (n > 0) {
        progress.setValue(progress.value() + 75);
        progress.setVisible(false);
    }
    host.setStatusText(modMain::iItemCount == 1 ? QStringLiteral("1 item found.")
                                                  : QString::number(modMain::iItemCount) + QStringLiteral(" items found."));
    // Selecting the first row is no click: the object tools stay off until the user clicks.
    if (model->count() > 0)
        list.selectPosition(1);
    return found;
}

void FolderContentsList::ListView1_DblClick()
{
    if (const auto position = list.selectedPosition())
        OpenFolderItem(*position);
}

void FolderContentsList::OpenFolderItem(int position)
{
    const ReportListModel* model = list.listModel();
    if (model->text(position, ToolHost::kType) != QLatin1String("Folder"))
        return;
    QTreeWidgetItem* node = tree.node(model->text(position, ToolHost::kID));
    if (!node)
        return;
    node->setExpanded(true);
    treeView.setCurrentItem(node);
    twExplore_NodeClick(node);
    treeView.setCurrentItem(node);
    treeView.setFocus();
    tree.setImage(node, QStringLiteral("Folder Open"));
}
