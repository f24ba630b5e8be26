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
#include "repository/RepositoryAttribute.h"
#include "repository/RepositoryFact.h"
#include "repository/RepositoryFilter.h"
#include "repository/RepositoryFolder.h"
#include "repository/RepositoryMetric.h"
#include "repository/RepositoryPrompt.h"
#include "repository/RepositoryShortcut.h"
#include "repository/RepositoryStringList.h"
#include "repository/SqliteDatabase.h"
#include "repository/SqliteStatement.h"
#include "repository/UserObject.h"

std::shared_ptr<RepositoryObject> RepositoryObject::make(std::shared_ptr<ProjectContext> context, ObjectRow row)
{
    if (row.isFolder)
        return std::make_shared<RepositoryFolder>(std::move(context), std::move(row));
    if (row.type == ObjectType::Shortcut)
        return std::make_shared<RepositoryShortcut>(std::move(context), std::move(row));
    switch (row.type) {
    case ObjectType::Metric:
        return std::make_shared<RepositoryMetric>(std::move(context), std::move(row));
    case ObjectType::Filter:
        return std::make_shared<RepositoryFilter>(std::move(context), std::move(row));
    case ObjectType::Prompt:
        return std::make_shared<RepositoryPrompt>(std::move(context), std::move(row));
    case ObjectType::Attribute:
        return std::make_shared<RepositoryAttribute>(std::move(context), std::move(row));
    case ObjectType::Fact:
        return std::make_shared<RepositoryFact>(std::move(context), std::move(row));
    default:
        return std::make_shared<RepositoryObject>(std::move(context), std::move(row));
    }
}

RepositoryObject::RepositoryObject(std::shared_ptr<ProjectContext> context, ObjectRow row)
    : m_context(std::move(context)), m_row(std::move(row))
{
}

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
    if (m_row.ownerId == 0)
        throw MetadataError(QStringLiteral("The object '%1' has no owner.").arg(m_row.name));
    return std::make_shared<UserObject>(m_row.ownerGuid, m_row.ownerName);
}

Ref<IStringList> RepositoryObject::Comments() const
{
    if (!m_comments) {
        auto& statement = m_context->db().prepare("SELECT text FROM comments WHERE object_id = ?1 ORDER BY position");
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
    return std::const_pointer_cast<RepositoryObject>(shared_from_this());
}

Ref<IObjectInfo> RepositoryObject::Info() const
{
    return std::const_pointer_cast<RepositoryObject>(shared_from_this());
}

Ref<IObjectList> RepositoryObject::Components() const
{
    if (!m_components) {
        static const std::string sql = std::string(HeaderQuery::Select) +
                                       " JOIN components c ON c.component_id = o.id WHERE c.object_id = ?1 AND" +
                                       HeaderQuery::visibleTo(2) + " ORDER BY c.position";
        auto& statement = m_context->db().prepare(sql);
        statement.bind(1, m_row.id).bind(2, m_context->isAdmin() ? 1 : 0);
        m_components = std::make_shared<ItemList<IObjectList, IObjectInfo>>(m_context->headers(statement));
    }
    return m_components;
}

Ref<IJournalEntries> RepositoryObject::ChangeJournal(int /*maxEntries: every entry is returned*/) const
{
    if (!m_context->journalEnabled())
        throw MetadataError(
            QStringLiteral("The change journal is switched off for project '%1'.").arg(m_context->projectName()));
    return JournalReader::read(*m_context, m_row.id);
}

const QJsonObject& RepositoryObject::definitionJson() const
{
    if (!m_definition) {
        auto& statement = m_context->db().prepare("SELECT definition FROM objects WHERE id = ?1");
        StatementScope scope(statement);
        statement.bind(1, m_row.id);
        QJsonObject definition;
        if (statement.step()) {
            const QString text = statement.text(0);
            if (!text.isEmpty()) {
                const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
                if (!document.isObject())
                    throw MetadataError(QStringLiteral("The definition of '%1' cannot be read.").arg(m_row.name));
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
    for (const auto& id : definitionJson().value(u"prompts").toArray())
        prompts.push_back(as<IPrompt>(DefinitionRefs::require(*m_context, id, QStringLiteral("prompt"))));
    return std::make_shared<ItemList<IPromptList, IPrompt>>(std::move(prompts));
}
