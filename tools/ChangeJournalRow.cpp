/*
 * Turns one journal entry into the texts of a list row. Cells collects the plain values and sends
 * the two numeric codes, as decimal text, through the name functions of modMetadata. Headers gives
 * the titles in the same order, so the two lists have to change together.
 */
#include "tools/ChangeJournalRow.h"

#include "listing/DateTimeText.h"
#include "metadata/modMetadata.h"
#include "metadata/service/Metadata.h"

QString ChangeJournalRow::ChangeTypeCode(const IJournalEntry& entry, const QString& objectId)
{
    QString code;
    const auto changes = entry.Changes();
    const int count = changes->Count();
    // Items are numbered from 1. The loop runs on after a match, so matching changes of types 2
    // and then 4 give "4".
    for (int i = 1; i <= count; ++i) {
        const auto change = changes->Item(i);
        if (change->ChangedObject()->ID() == objectId)
            code = QString::number(change->ChangeType());
    }
    return code;
}

QString ChangeJournalRow::Comment(const IJournalEntry& entry)
{
    const auto changes = entry.Changes();
    // Item(1) is read only once the count shows that it exists.
    if (changes->Count() < 1)
        return {};
    const auto comments = changes->Item(1)->Comments();
    if (!comments || comments->Count() < 1)
        return {};
    return comments->Item(1);
}

QStringList ChangeJournalRow::Cells(const IJournalEntry& entry, const QString& objectId)
{
    return {entry.UserName(),
            DateTimeText(entry.TimeStamp()),
            entry.Machine(),
            modMetadata::GetChangeTypeName(ChangeTypeCode(entry, objectId)),
            modMetadata::GetTransactionTypeName(QString::number(entry.TransactionType())),
            Comment(entry)};
}

QStringList ChangeJournalRow::Headers()
{
    return {QStringLiteral("Username"),    QStringLiteral("TimeStamp"),        QStringLiteral("Machine"),
            QStringLiteral("Change Type"), QStringLiteral("Transaction Type"), QStringLiteral("Comments")};
}
