#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "metadata/service/Journal.h"
#include "metadata/service/Listing.h"
#include <QJsonObject>

#include "metadata/service/ObjectDetails.h"
#include "metadata/service/ObjectInfo.h"
#include "repository/HeaderBlock.h"
#include "repository/ObjectRow.h"

class ProjectContext;

// An object of an open project: its header, read whole in one row, with what is read later
// (components, comments, the typed definition) kept once read. Folders, shortcuts and the
// typed definitions (metrics, filters, prompts, attributes, facts) add their own views.
// Objects live in the HeaderBlock of the query that read them (HeaderBlock::read, copy).
class RepositoryObject : public virtual IObjectInfo,
                         public virtual IObjectDefinition,
                         public virtual IJournaledObject,
                         public virtual IObjectDetails,
                         public virtual IListingReads {
public:
    // The row's texts must be the block's own.
    RepositoryObject(HeaderBlock& block, const ObjectRow& row);

    QString Name() const override { return m_row.name.toString(); }
    QString ID() const override { return m_row.guid.toString(); }
    int Type() const override { return m_row.type; }
    int SubType() const override { return m_row.subtype; }
    QString Description() const override { return m_row.description.toString(); }
    QString Path() const override { return m_row.path.toString(); }
    QDateTime CreationTime() const override;
    QDateTime ModificationTime() const override;
    QString VersionID() const override { return m_row.versionId.toString(); }
    Ref<IOwner> Owner() const override;
    Ref<IStringList> Comments() const override;
    bool Hidden() const override { return m_row.hidden; }
    qint32 AccessGranted() const override { return m_row.access; }
    Ref<IObjectDefinition> Definition() const override;
    Ref<IObjectList> Components() const override;

    Ref<IObjectInfo> Info() const override;

    Ref<IJournalEntries> ChangeJournal(int maxEntries) const override;

    Ref<IPropertySets> PropertySets() const override;
    Ref<IPromptList> Prompts() const override;

    std::shared_ptr<void> BeginListing() const override;

    // The stored typed definition (TypedDefinitionFormat.h), read on first use; empty when none.
    const QJsonObject& definitionJson() const;

    const ObjectRow& row() const { return m_row; }
    qint64 rowId() const { return m_row.id; }
    const std::shared_ptr<ProjectContext>& context() const { return m_block.context(); }
    // This object as a shared view (of its block).
    std::shared_ptr<RepositoryObject> self() const { return m_block.share(*this); }

    // The block that holds the object.
    HeaderBlock& block() const { return m_block; }

protected:
    std::size_t position() const { return m_position; }
    bool provisional(unsigned char part) const { return (m_provisional & part) != 0; }

private:
    friend class HeaderBlock;

    HeaderBlock& m_block;
    std::size_t m_position = 0; // in the block
    unsigned char m_provisional = 0; // HeaderBlock::Part values read for a chunk, not yet taken
    ObjectRow m_row;
    mutable Ref<IObjectList> m_components;
    mutable Ref<IStringList> m_comments;
    mutable std::optional<QJsonObject> m_definition;
};
