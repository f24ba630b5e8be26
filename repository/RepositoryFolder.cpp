/*
 * Reads a folder's visible children with one query and answers counts and items from that block.
 * Count(), Item() and ItemCount() call load() first, so they may come in any order; later calls
 * reuse m_items and don't see rows added since.
 */
#include "repository/RepositoryFolder.h"

#include "repository/HeaderQuery.h"
#include "repository/ItemList.h"
#include "repository/ProjectContext.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

void RepositoryFolder::load() const
{
    if (m_items)
        return;
    // ?1 is the parent row and ?2 the administrator flag; the number given to visibleTo() must
    // match the second bind.
    static const std::string sql = std::string(HeaderQuery::Select) + " WHERE o.parent_id = ?1 AND" +
                                   HeaderQuery::visibleTo(2) +
                                   " ORDER BY o.is_folder DESC, o.sort_key, o.name, o.guid";
    auto& statement = context()->db().prepare(sql);
    statement.bind(1, rowId()).bind(2, context()->isAdmin() ? 1 : 0);
    auto items = context()->headers(statement);
    int folders = 0;
    for (std::size_t i = 0; i < items->size(); ++i)
        if (items->at(i).Type() == ObjectType::Folder)
            ++folders;
    // Set last, since a non-null m_items marks the folder as loaded; an exception earlier leaves
    // the next call to retry.
    m_items = std::move(items);
    m_folderCount = folders;
}

std::shared_ptr<void> RepositoryFolder::BeginListing() const
{
    auto hold = RepositoryObject::BeginListing();
    // Doesn't call load(), so m_items is still null here if nothing has been read.
    context()->keep(m_items);
    return hold;
}

int RepositoryFolder::Count() const
{
    load();
    return static_cast<int>(m_items->size());
}

Ref<IObjectInfo> RepositoryFolder::Item(int index) const
{
    load();
    return HeaderBlock::item(m_items, ItemList<IObjectList, IObjectInfo>::checkIndex(index, static_cast<int>(m_items->size())));
}

Ref<IObjectInfo> RepositoryFolder::FolderInfo() const
{
    return Info();
}

// Counts sub-folders only: with 2 folders and 5 other objects this gives 2, while Count() gives 7.
int RepositoryFolder::ItemCount() const
{
    load();
    return m_folderCount;
}
