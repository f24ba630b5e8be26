/*
 * Wraps the entry's changes in a new list object on each call.
 */
#include "repository/RepositoryJournalEntry.h"

#include "repository/ItemList.h"

Ref<IJournalChanges> RepositoryJournalEntry::Changes() const
{
    return std::make_shared<ItemList<IJournalChanges, IJournalChange>>(m_changes);
}
