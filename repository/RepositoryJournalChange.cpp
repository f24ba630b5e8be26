/*
 * Builds one journal change around a reference to the changed object, made once in the
 * constructor, and wraps its comments in a list on request.
 */
#include "repository/RepositoryJournalChange.h"

#include "repository/RepositoryJournalObjectRef.h"
#include "repository/RepositoryStringList.h"

RepositoryJournalChange::RepositoryJournalChange(QString changedId, int changedType, int changeType)
    : m_changed(std::make_shared<RepositoryJournalObjectRef>(std::move(changedId), changedType)),
      m_changeType(changeType)
{
}

Ref<IStringList> RepositoryJournalChange::Comments() const
{
    return std::make_shared<RepositoryStringList>(m_comments);
}
