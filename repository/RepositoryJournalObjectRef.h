/*
 * Carries the ID and type of a journaled object as plain values; nothing is looked up, so neither
 * is checked here.
 */
#pragma once
#include "metadata/service/Journal.h"

class RepositoryJournalObjectRef : public IJournalObjectRef {
public:
    RepositoryJournalObjectRef(QString id, int type) : m_id(std::move(id)), m_type(type) {}
    QString ID() const override { return m_id; }
    int Type() const override { return m_type; }

private:
    QString m_id;
    int m_type;
};
