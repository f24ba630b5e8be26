#pragma once
#include <QStringList>

#include "metadata/service/Journal.h"

class RepositoryJournalChange : public IJournalChange {
public:
    RepositoryJournalChange(QString changedId, int changedType, int changeType);

    std::shared_ptr<IJournalObjectRef> ChangedObject() const override { return m_changed; }
    int ChangeType() const override { return m_changeType; }
    std::shared_ptr<IStringList> Comments() const override;

    void addComment(const QString& text) { m_comments.append(text); }

private:
    std::shared_ptr<IJournalObjectRef> m_changed;
    int m_changeType;
    QStringList m_comments;
};
