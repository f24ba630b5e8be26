#include "repository/RepositoryJournalEntry.h"

#include "repository/ItemList.h"

std::shared_ptr<IJournalChanges> RepositoryJournalEntry::Changes() const
{
    return std::make_shared<ItemList<IJournalChanges, IJournalChange>>(m_changes);
}
