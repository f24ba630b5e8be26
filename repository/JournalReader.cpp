/*
 * Builds an object's journal as a tree in three passes: the entries, then their changes, then the
 * comments on those changes. Each later pass finds the parent of its row in a hash from row id to
 * object that the pass before filled, so the passes must run in this order. All three pick their
 * rows by the same object id, through the entries linked to that object.
 */
#include "repository/LocalTime.h"
#include "repository/JournalReader.h"

#include <QHash>

#include "repository/ItemList.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryJournalChange.h"
#include "repository/RepositoryJournalEntry.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"

namespace JournalReader {

Ref<IJournalEntries> read(ProjectContext& context, qint64 objectId)
{
    SqliteDatabase& db = context.db();
    std::vector<Ref<IJournalEntry>> entries;
    QHash<qint64, RepositoryJournalEntry*> entryById;
    {
        // Entries run from oldest to newest, and two with the same timestamp run in id order.
        auto& statement = db.prepare(
            "SELECT e.id, e.user_name, e.timestamp, e.machine, e.transaction_type FROM journal_entries e"
            " JOIN journal_entry_objects j ON j.entry_id = e.id WHERE j.object_id = ?1 ORDER BY e.timestamp, e.id");
        StatementScope scope(statement);
        statement.bind(1, objectId);
        while (statement.step()) {
            auto entry = std::make_shared<RepositoryJournalEntry>(statement.text(1),
                                                                  LocalDateTime(statement.int64(2)),
                                                                  statement.text(3), statement.integer(4));
            // The plain pointer is taken before the move below empties entry. It stays good while
            // the vector grows, since only the shared pointers change place, not the entries they
            // hold.
            entryById.insert(statement.int64(0), entry.get());
            entries.push_back(std::move(entry));
        }
    }
    QHash<qint64, RepositoryJournalChange*> changeById;
    {
        // Ordering by entry only groups the rows; position sets the order in which an entry's
        // changes are added, and the list itself stays ordered by time.
        auto& statement = db.prepare(
            "SELECT c.entry_id, c.id, c.changed_guid, c.changed_type, c.change_type FROM journal_changes c"
            " JOIN journal_entry_objects j ON j.entry_id = c.entry_id WHERE j.object_id = ?1"
            " ORDER BY c.entry_id, c.position");
        StatementScope scope(statement);
        statement.bind(1, objectId);
        while (statement.step()) {
            auto change = std::make_shared<RepositoryJournalChange>(statement.text(2), statement.integer(3),
                                                                    statement.integer(4));
            changeById.insert(statement.int64(1), change.get());
            if (auto* entry = entryById.value(statement.int64(0)))
                entry->addChange(std::move(change));
        }
    }
    {
        auto& statement = db.prepare(
            "SELECT cc.change_id, cc.text FROM journal_change_comments cc"
            " JOIN journal_changes c ON c.id = cc.change_id"
            " JOIN journal_entry_objects j ON j.entry_id = c.entry_id WHERE j.object_id = ?1"
            " ORDER BY cc.change_id, cc.position");
        StatementScope scope(statement);
        statement.bind(1, objectId);
        while (statement.step())
            if (auto* change = changeById.value(statement.int64(0)))
                change->addComment(statement.text(1));
    }
    // An object without journal rows gets an empty list, not null.
    return std::make_shared<ItemList<IJournalEntries, IJournalEntry>>(std::move(entries));
}

}
