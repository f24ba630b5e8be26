#pragma once
#include <memory>

#include <QDateTime>
#include <QString>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"
#include "metadata/service/StringList.h"

// The object a journal change concerns (it may be another object than the journaled one,
// or one that no longer exists).
class IJournalObjectRef : public virtual IMetadataObject {
public:
    virtual QString ID() const = 0;
    virtual int Type() const = 0;
};

class IJournalChange : public virtual IMetadataObject {
public:
    virtual Ref<IJournalObjectRef> ChangedObject() const = 0;
    virtual int ChangeType() const = 0;
    virtual Ref<IStringList> Comments() const = 0;
};

class IJournalChanges : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IJournalChange> Item(int index) const = 0;
};

// One transaction in the change journal.
class IJournalEntry : public virtual IMetadataObject {
public:
    virtual QString UserName() const = 0;
    virtual QDateTime TimeStamp() const = 0;
    virtual QString Machine() const = 0;
    virtual int TransactionType() const = 0;
    virtual Ref<IJournalChanges> Changes() const = 0;
};

class IJournalEntries : public virtual IMetadataObject {
public:
    virtual int Count() const = 0;
    virtual Ref<IJournalEntry> Item(int index) const = 0;
};

// An object that offers its change journal (every object's definition does).
class IJournaledObject : public virtual IMetadataObject {
public:
    // Every entry of the object, oldest first. The argument is accepted and does not limit.
    // Throws MetadataError when the project's change journal is switched off.
    virtual Ref<IJournalEntries> ChangeJournal(int maxEntries) const = 0;
};
