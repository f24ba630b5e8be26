/*
 * Lists a clicked tree folder's contents and keeps the tree's icons and sub-folders in step with
 * the click. A click records the folder as the current choice, fill reads and sorts its objects
 * into the list, and the folder object it read is then passed to the tree so that it need not be
 * looked up twice. Opening a folder row selects its tree node and goes through the same click
 * handler. Errors are swallowed per object and per cell, so one unreadable object does not stop
 * the listing.
 */
#include "explorer/FolderContentsList.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <QTreeWidget>

#include "explorer/FolderTree.h"
#include "listing/DateTimeText.h"
#include "listing/RowTypeResolution.h"
#include "metadata/modMain.h"
#include "metadata/service/As.h"
#include "metadata/service/Listing.h"
#include "metadata/service/Metadata.h"
#include "platform/IProgress.h"
#include "ui/IgnoreErrors.h"
#include "ui/ReportListModel.h"
#include "ui/ReportListView.h"
#include "ui/ToolHost.h"
#include "ui/WaitCursor.h"

namespace {

// The upper-cased sort names, all in one buffer: a long folder's names cost one allocation
// instead of one each. ASCII names, the usual case, are upper-cased here; others by QString.
class SortKeys {
public:
    // 16 characters per name is only a first reservation; longer names make the buffer grow.
    explicit SortKeys(std::size_t count)
    {
        ends.reserve(count);
        buffer.reserve(count * 16);
    }

    // Names must be added in folder order, since a key is found by its position alone. QString's
    // upper-casing may change a name's length, which is why the end is taken from the buffer and
    // not from the name.
    void add(const QString& name)
    {
        const bool ascii = std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii) {
            for (const QChar c : name) {
                const char16_t u = c.unicode();
                buffer.push_back(u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - (u'a' - u'A')) : u);
            }
        } else {
            const QString upper = name.toUpper();
            for (const QChar c : upper)
                buffer.push_back(c.unicode());
        }
        ends.push_back(buffer.size());
    }

    // Valid once every name is added.
    QStringView key(int position) const
    {
        // A key starts where the one before it ended. After adding "ab" and "c" the buffer holds
        // ABC and ends holds 2 and 3, so key(1) starts at 2 and is 1 long.
        const std::size_t begin = position == 0 ? 0 : ends[static_cast<std::size_t>(position - 1)];
        return QStringView(buffer.data() + begin, static_cast<qsizetype>(ends[static_cast<std::size_t>(position)] - begin));
    }

private:
    std::vector<char16_t> buffer;
    std::vector<std::size_t> ends;
};

// Each cell is read under its own IgnoreErrors, so a property that cannot be read leaves its cell
// empty and the others are still filled.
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
    // The key is read once and serves both as the recorded choice and as the folder to list.
    const QString nodeKey = FolderTree::key(node);
    modMain::iItemCount = 0;
    // FolderSelection::Choose reads this flag: while it is set, the folder tools act on currentID
    // and not on the selected row.
    modMain::bFolderSelected = true;
    currentID = nodeKey;
    host.setFolderToolsEnabled(true);
    host.setObjectToolsEnabled(false);

    WaitCursor wait;
    // The folder, its rows' shortcut targets and the tree's sub-folders read as one.
    const ListingScope listing(modMain::objSession);
    const bool listed = fill(nodeKey);

    // The tree's selected node: "Project" for the root, else "Folder Open".
    QTreeWidgetItem* selected = treeView.currentItem();
    // The node opened by an earlier click gets its closed icon back, unless it is still the
    // selected one or no longer in the tree.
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
    // With nullptr the tree looks the folder up itself, so a failed listing does not pass on the
    // folder of an earlier click.
    tree.reloadSubFolders(node, true, listed ? objListedFolder : nullptr);
}

bool FolderContentsList::fill(const QString& folderID)
{
    ReportListModel* model = list.listModel();
    // Cleared before the look-up: a folder that cannot be read shows an empty list, not the
    // previous folder's rows.
    model->clear();

    Ref<IFolder> folder;
    const bool found = IgnoreErrors([&] {
        folder = as<IFolder>(modMain::objSession->ObjectSource()->FindObject(folderID, ObjectType::Folder)->Definition());
    });
    // After a failed look-up objListedFolder still holds the folder listed before, so callers must
    // go by the returned flag.
    if (found)
        objListedFolder = folder;

    int n = 0;
    IgnoreErrors([&] { n = folder->Count(); });
    IProgress& progress = host.progress();
    if (n > 0) {
        // One step per object and two jumps of 75, after the sort and after the inserts: 10
        // objects give 10 + 75 + 75 = 160.
        startProgress(progress, n + 150);
    }

    // arrSortRows: the sort names by folder position, and the positions in sorted order.
    std::vector<QString> names(static_cast<std::size_t>(std::max(n, 0)));
    SortKeys keys(names.size());
    for (int p = 0; p < n; ++p) {
        // A name that cannot be read stays empty but still gets a key, otherwise every later key
        // would belong to the wrong object.
        IgnoreErrors([&] { names[static_cast<std::size_t>(p)] = ListedName(*folder->Item(p + 1)); });
        keys.add(names[static_cast<std::size_t>(p)]);
        progress.setValue(progress.value() + 1);
    }
    // Only positions are sorted; names and keys stay in folder order, so one position serves both
    // arrays and, plus 1, the folder's Item.
    std::vector<int> sorted(names.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    // Descending by the upper-cased name, by character code; equal names keep their folder order.
    std::stable_sort(sorted.begin(), sorted.end(), [&keys](int a, int b) { return keys.key(b) < keys.key(a); });
    if (n > 0)
        progress.setValue(progress.value() + 75);

    {
        ReportListModel::BulkFill bulk(*model);
        // Pass 1 inserts the other objects at the top, pass 2 the folders above them.
        for (const bool folders : {false, true}) {
            // Inserting at the top turns the descending order round: b, A, c sort to c, b, A and
            // end up as A, b, c. For the same reason, of two equal names the later one in the
            // folder stands higher.
            for (const int position : sorted) {
                IgnoreErrors([&] {
                    const auto entry = folder->Item(position + 1);
                    if ((entry->Type() == ObjectType::Folder) != folders)
                        return;
                    if (!PassesGodModeFilter(*entry))
                        return;
                    ++modMain::iItemCount;
                    const QString& name = names[static_cast<std::size_t>(position)];
                    if (folders) {
                        model->insertTop(rowCells(name, QStringLiteral("Folder"), *entry), QStringLiteral("Folder"));
                    } else {
                        const RowType type = ResolveRowType(*entry);
                        model->insertTop(rowCells(name, type.typeName, *entry), type.iconKey);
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
    // This is the text the folder pass of fill writes in the type column, so other rows are
    // ignored here.
    if (model->text(position, ToolHost::kType) != QLatin1String("Folder"))
        return;
    QTreeWidgetItem* node = tree.node(model->text(position, ToolHost::kID));
    if (!node)
        return;
    // Expanding a collapsed node makes FolderTree load its sub-folders through the tree's signal.
    // The node must be current before the click handler runs, because that handler takes the node
    // to mark from currentItem.
    node->setExpanded(true);
    treeView.setCurrentItem(node);
    twExplore_NodeClick(node);
    treeView.setCurrentItem(node);
    treeView.setFocus();
    // The click's reload gives a folder with an ItemCount of 0 the closed icon; this puts the open
    // one back.
    tree.setImage(node, QStringLiteral("Folder Open"));
}
