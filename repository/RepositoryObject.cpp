/*
 * Serves an object's header from the row it was built with and reads the rest on demand: comments,
 * components and the definition. Each of these three is looked for in the object's own cache, then
 * in its HeaderBlock, which may have read it for a chunk of objects, and only then by a query for
 * this one object. The typed views, such as property sets and prompts, are all parsed out of
 * definitionJson(). Queries run on the connection of the shared ProjectContext.
 */
#include "repository/LocalTime.h"
#include "repository/RepositoryObject.h"

#include "metadata/service/MetadataError.h"
#include <QJsonArray>
#include <QJsonDocument>

#include "metadata/service/Prompt.h"
#include "repository/DefinitionPropertySets.h"
#include "repository/DefinitionRefs.h"
#include "repository/HeaderQuery.h"
#include "repository/ItemList.h"
#include "repository/JournalReader.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryStringList.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"
#include "repository/UserObject.h"

RepositoryObject::RepositoryObject(HeaderBlock& block, const ObjectRow& row) : m_block(block), m_row(row) {}

QDateTime RepositoryObject::CreationTime() const
{
    return LocalDateTime(m_row.created);
}

QDateTime RepositoryObject::ModificationTime() const
{
    return LocalDateTime(m_row.modified);
}

Ref<IOwner> RepositoryObject::Owner() const
{
    // Owner id 0 means that the row has no owner; it is refused before the context is asked.
    if (m_row.ownerId == 0)
        throw MetadataError(QStringLiteral("The object '%1' has no owner.").arg(Name()));
    const auto [guid, name] = context()->owner(m_row.ownerId);
    return std::make_shared<UserObject>(guid, name);
}

Ref<IStringList> RepositoryObject::Comments() const
{
    // The cached list is used only if it is set and its provisional bit is clear. Otherwise the
    // block is asked first, and the query runs only when takeComments() returns false.
    if ((!m_comments || (m_provisional & HeaderBlock::Comments)) && !m_block.takeComments(m_position)) {
        auto& statement = context()->db().prepare("SELECT text FROM comments WHERE object_id = ?1 ORDER BY position");
        StatementScope scope(statement);
        statement.bind(1, m_row.id);
        QStringList texts;
        while (statement.step())
            texts.append(statement.text(0));
        m_comments = std::make_shared<RepositoryStringList>(std::move(texts));
    }
    return m_comments;
}

Ref<IObjectDefinition> RepositoryObject::Definition() const
{
    // The header already holds the whole definition that this model serves.
    return self();
}

std::shared_ptr<void> RepositoryObject::BeginListing() const
{
    // Passes shared ownership of the block, so the block must itself be held by a shared_ptr.
    return context()->beginListing(m_block.shared_from_this());
}

Ref<IObjectInfo> RepositoryObject::Info() const
{
    return self();
}

Ref<IObjectList> RepositoryObject::Components() const
{
    if ((!m_components || (m_provisional & HeaderBlock::Components)) && !m_block.takeComponents(m_position)) {
        // Static, so the text is put together once. The visibility condition uses parameter 2,
        // which is why the administrator flag is bound there; components that the user may not see
        // are left out of the list.
        static const std::string sql = std::string(HeaderQuery::Select) +
                                       " JOIN components c ON c.component_id = o.id WHERE c.object_id = ?1 AND" +
                                       HeaderQuery::visibleTo(2) + " ORDER BY c.position";
        auto& statement = context()->db().prepare(sql);
        statement.bind(1, m_row.id).bind(2, context()->isAdmin() ? 1 : 0);
        m_components = std::make_shared<ItemList<IObjectList, IObjectInfo>>(HeaderBlock::items(context()->headers(statement)));
    }
    return m_components;
}

Ref<IJournalEntries> RepositoryObject::ChangeJournal(int /*maxEntries: every entry is returned*/) const
{
    if (!context()->journalEnabled())
        throw MetadataError(
            QStringLiteral("The change journal is switched off for project '%1'.").arg(context()->projectName()));
    // Journal entries are not cached: each call reads them again.
    return JournalReader::read(*context(), m_row.id);
}

const QJsonObject& RepositoryObject::definitionJson() const
{
    // Same order as for the comments. When takeDefinition() returns true, m_definition must be
    // set, because it is dereferenced below without a test.
    if ((!m_definition || (m_provisional & HeaderBlock::Definitions)) && !m_block.takeDefinition(m_position)) {
        auto& statement = context()->db().prepare("SELECT definition FROM objects WHERE id = ?1");
        StatementScope scope(statement);
        statement.bind(1, m_row.id);
        QJsonObject definition;
        if (statement.step()) {
            const QString text = statement.text(0);
            // A NULL or empty column leaves the object empty. Callers then get the defaults of
            // QJsonValue: an empty string, 0 or an empty array.
            if (!text.isEmpty()) {
                const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
                // Broken JSON fails here, and so does valid JSON whose top level is an array.
                // Nothing has been cached yet, so a later call tries again.
                if (!document.isObject())
                    throw MetadataError(QStringLiteral("The definition of '%1' cannot be read.").arg(Name()));
                definition = document.object();
            }
        }
        m_definition = std::move(definition);
    }
    return *m_definition;
}

Ref<IPropertySets> RepositoryObject::PropertySets() const
{
    return std::make_shared<DefinitionPropertySets>(definitionJson().value(u"propertySets").toObject());
}

Ref<IPromptList> RepositoryObject::Prompts() const
{
    std::vector<Ref<IPrompt>> prompts;
    // The list keeps the order of the stored references. A reference that cannot be resolved is an
    // error and is not skipped.
    for (const auto& id : definitionJson().value(u"prompts").toArray())
        prompts.push_back(as<IPrompt>(DefinitionRefs::require(*context(), id, QStringLiteral("prompt"))));
    return std::make_shared<ItemList<IPromptList, IPrompt>>(std::move(prompts));
}
