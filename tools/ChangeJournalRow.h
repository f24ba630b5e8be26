#pragma once
// The six cells that describe one journal entry of one object: user, time, machine, what the
// transaction did to this object, the kind of transaction, and the first change's first comment.
#include <QString>
#include <QStringList>

class IJournalEntry;

class ChangeJournalRow {
public:
    // The change type code of the entry for the object: the last change whose changed object's
    // ID equals objectId (exact, case-sensitive) decides; empty when none does.
    static QString ChangeTypeCode(const IJournalEntry& entry, const QString& objectId);
    // The first comment of the first change; empty when there is none.
    static QString Comment(const IJournalEntry& entry);
    // "Username", "TimeStamp", "Machine", "Change Type", "Transaction Type", "Comments".
    static QStringList Cells(const IJournalEntry& entry, const QString& objectId);
    static QStringList Headers();
};
