#pragma once
#include <memory>

#include "metadata/service/ObjectInfo.h"

// The header of a part of a definition that is no object of its own (an attribute form):
// a name and a hidden flag; everything else is empty.
class DefinitionPartInfo : public virtual IObjectInfo, public std::enable_shared_from_this<DefinitionPartInfo> {
public:
    DefinitionPartInfo(QString name, bool hidden) : m_name(std::move(name)), m_hidden(hidden) {}

    QString Name() const override { return m_name; }
    QString ID() const override { return {}; }
    int Type() const override { return 0; }
    int SubType() const override { return 0; }
    QString Description() const override { return {}; }
    QString Path() const override { return {}; }
    QDateTime CreationTime() const override { return {}; }
    QDateTime ModificationTime() const override { return {}; }
    QString VersionID() const override { return {}; }
    Ref<IOwner> Owner() const override;
    Ref<IStringList> Comments() const override;
    bool Hidden() const override { return m_hidden; }
    qint32 AccessGranted() const override;
    Ref<IObjectDefinition> Definition() const override;
    Ref<IObjectList> Components() const override;

private:
    QString m_name;
    bool m_hidden;
};
