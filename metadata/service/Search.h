#pragma once
#include <memory>

#include <QDate>
#include <QDateTime>

#include "metadata/service/Folder.h"
#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

// Search flags.
namespace SearchFlag {
// The direct dependents of the used objects (the objects that use them).
constexpr int Dependents = 16;
// Direct and indirect dependents.
constexpr int RecurringDependents = 32;
// The date window applies to the modification time instead of the creation time.
constexpr int ModificationTime = 512;
}

// The object types a search is limited to; none means every type.
class ISearchTypes : public virtual IMetadataObject {
public:
    // An object type code (not a subtype).
    virtual void Add(int type) = 0;
    virtual int Count() const = 0;
    virtual int Item(int index) const = 0;
};

// The objects whose dependents a search looks for.
class ISearchObjects : public virtual IMetadataObject {
public:
    // Any view of an object (IObjectInfo, IObjectDefinition ...); throws MetadataError for
    // something that is not a metadata object.
    virtual void Add(const Ref<IMetadataObject>& object) = 0;
    virtual int Count() const = 0;
    virtual Ref<IObjectInfo> Item(int index) const = 0;
};

// A search over the whole open project, made by IObjectSource::NewObject(39).
// Results are ordered by the window's time (creation, or modification with flag 512), oldest
// first, then by ID. With nothing set it returns every object of the project except the root
// folder. The date window is BeginDate <= time < EndDate; an unset date leaves that side open.
class ISearch : public virtual IMetadataObject {
public:
    // Clears types, used objects, flags and dates.
    virtual void Reset() = 0;
    virtual Ref<ISearchTypes> Types() const = 0;
    virtual Ref<ISearchObjects> UsedObjects() const = 0;
    virtual void setFlags(int flags) = 0;
    virtual int Flags() const = 0;
    // A date is the start of that local day; an invalid value unsets the bound.
    virtual void setBeginDate(const QDateTime& begin) = 0;
    void setBeginDate(QDate begin) { setBeginDate(begin.isValid() ? begin.startOfDay() : QDateTime()); }
    virtual QDateTime BeginDate() const = 0;
    virtual void setEndDate(const QDateTime& end) = 0;
    void setEndDate(QDate end) { setEndDate(end.isValid() ? end.startOfDay() : QDateTime()); }
    virtual QDateTime EndDate() const = 0;
    // Runs the search; the first argument is the search domain (1, the whole project).
    virtual Ref<IFolder> Execute(int domain) = 0;
};
