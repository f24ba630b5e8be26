/*
 * Entry point to the objects of one open project: it finds them by ID, gives the project root and
 * creates searches. Everything it hands out works on the same ProjectContext.
 */
#include "repository/RepositoryObjectSource.h"

#include "metadata/service/MetadataError.h"
#include "repository/HeaderBlock.h"
#include "repository/ProjectContext.h"
#include "repository/RepositoryObject.h"
#include "repository/RepositoryProjectRoot.h"
#include "repository/RepositoryPrompt.h"
#include "repository/RepositorySearch.h"

namespace {

// A saved prompt answer (type 60) belongs to the prompt family: looked up with the prompt type
// it is found, and served with its prompt definition.
constexpr int PromptAnswerSubtype = 15360;

} // namespace

Ref<IObjectInfo> RepositoryObjectSource::FindObject(const QString& id, int type) const
{
    auto object = m_context->findByGuid(id);
    if (object && (type == 0 || object->Type() == type))
        return object;
    // The type test above has failed by now, say 60 against the prompt type. The found object does
    // not offer the prompt interface, so its row is copied as a RepositoryPrompt into a new block
    // of its own.
    if (object && type == ObjectType::Prompt && object->SubType() == PromptAnswerSubtype)
        return std::make_shared<HeaderBlock>(object->context())->copy<RepositoryPrompt>(object->row());
    if (type == 0)
        throw MetadataError(QStringLiteral("The object with ID '%1' was not found.").arg(id));
    throw MetadataError(QStringLiteral("The object with ID '%1' and type %2 was not found.").arg(id).arg(type));
}

std::shared_ptr<void> RepositoryObjectSource::BeginListing() const
{
    return m_context->beginListing();
}

Ref<IProjectRoot> RepositoryObjectSource::ProjectRoot() const
{
    return std::make_shared<RepositoryProjectRoot>(m_context);
}

Ref<IMetadataObject> RepositoryObjectSource::NewObject(int type) const
{
    // Searches are the only objects made here; they live in memory and are not stored.
    if (type != ObjectType::Search)
        throw MetadataError(QStringLiteral("Objects of type %1 cannot be created.").arg(type));
    return std::make_shared<RepositorySearch>(m_context);
}
