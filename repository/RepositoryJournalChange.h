/*
 * Holds one change of a journal entry: the object, the kind of change and its comments. The first
 * two are fixed at construction, while comments are appended afterwards.
 */
#pragma once
#include <QStringList>

#include "metadata/service/Journal.h"

class RepositoryJournalChange : public IJournalChange {
public:
    RepositoryJournalChange(QString changedId, int changedType, int changeType);

    Ref<IJournalObjectRef> ChangedObject() const override { return m_changed; }
    int ChangeType() const override { return m_changeType; }
    Ref<IStringList> Comments() const override;

    /* Comments keep the order in which they are added. */
    void addComment(const QString& text) { m_comments.append(text); }

private:
    Ref<IJournalObjectRef> m_changed;
    int m_changeType;
    QStringList m_comments;
};
