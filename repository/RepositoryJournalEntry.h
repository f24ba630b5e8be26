/*
 * Holds one journal entry: who made it, when, on which machine, its transaction type and its
 * changes. The header values are fixed at construction; changes are added one by one and handed
 * out through Changes().
 */
#pragma once
#include <vector>

#include "metadata/service/Journal.h"

class RepositoryJournalEntry : public IJournalEntry {
public:
    RepositoryJournalEntry(QString userName, QDateTime timeStamp, QString machine, int transactionType)
        : m_userName(std::move(userName)), m_timeStamp(std::move(timeStamp)), m_machine(std::move(machine)),
          m_transactionType(transactionType)
    {
    }

    QString UserName() const override { return m_userName; }
    QDateTime TimeStamp() const override { return m_timeStamp; }
    QString Machine() const override { return m_machine; }
    int TransactionType() const override { return m_transactionType; }
    Ref<IJournalChanges> Changes() const override;

    /* Takes shared ownership and keeps call order; null isn't checked for. */
    void addChange(Ref<IJournalChange> change) { m_changes.push_back(std::move(change)); }

private:
    QString m_userName;
    QDateTime m_timeStamp;
    QString m_machine;
    int m_transactionType;
    std::vector<Ref<IJournalChange>> m_changes;
};
