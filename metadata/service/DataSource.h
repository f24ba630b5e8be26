#pragma once
#include <memory>

#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

class IDataSourceEnumerator;
class ISession;

// Authentication modes of a log-in.
namespace AuthMode {
constexpr int Standard = 1;
constexpr int Windows = 2;
constexpr int LDAP = 16;
}

// A project source, or a project of one (a project comes from its source's Enumerator()).
// Set AuthMode, Login and Passwd, then Init() logs in; every failure is a MetadataError.
class IDataSource : public virtual IMetadataObject {
public:
    virtual void setAuthMode(int mode) = 0;
    virtual int AuthMode() const = 0;
    virtual void setLogin(const QString& login) = 0;
    virtual QString Login() const = 0;
    // Write-only: the password is kept only until Init() has used it.
    virtual void setPasswd(const QString& password) = 0;
    virtual void Init() = 0;
    // The project source's name (for a project: the name of its source).
    virtual QString Name() const = 0;
    // The project's name; empty for a project source.
    virtual QString ProjectName() const = 0;
    // A project source's projects (after Init()); throws for a project.
    virtual Ref<IDataSourceEnumerator> Enumerator() const = 0;
    // A project's session (after Init()); throws for a project source.
    virtual Ref<ISession> Session() const = 0;
};

// A 1-based list of project sources (or of a source's projects).
class IDataSourceEnumerator : public virtual IMetadataObject {
public:
    // Reads the list again (the project sources: from the machine hive).
    virtual void Refresh() = 0;
    virtual int Count() const = 0;
    virtual Ref<IDataSource> Item(int index) const = 0;
};
