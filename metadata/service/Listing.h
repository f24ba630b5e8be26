#pragma once
#include <memory>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

// A listing (a folder's contents, a search result, a documentation run) reads the repository
// many times; held as one read, the repository is locked and looked at once for all of them,
// and what the rows share (owners, the objects definitions name) is read once. Nothing of it
// outlives the hold: the next listing reads afresh.
class IListingReads : public virtual IMetadataObject {
public:
    // A hold on one read of the repository that this object came from; holds nest, and the
    // read ends with the last one released. Never throws for a read it cannot start: the
    // reads then go one by one, as without a hold.
    virtual std::shared_ptr<void> BeginListing() const = 0;
};

// The hold of a listing, taken from any object of the model; objects that offer no such read
// (not from a repository) give an empty hold.
class ListingScope {
public:
    explicit ListingScope(const IMetadataObject* object)
    {
        if (const auto* reads = dynamic_cast<const IListingReads*>(object))
            m_hold = reads->BeginListing();
    }
    template <class T>
    explicit ListingScope(const Ref<T>& object) : ListingScope(object.shared().get())
    {
    }
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

private:
    std::shared_ptr<void> m_hold;
};
