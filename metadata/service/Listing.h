#pragma once
#include <memory>

#include "metadata/service/MetadataObject.h"
#include "metadata/service/Ref.h"

// A listing (a folder's contents, a search result, a documentation run) asks the repository the
// same kinds of things for every row; held as one listing, what the rows share (owners, the
// objects found again or named by definitions) is read once and the rest a chunk of rows at a
// time, inside one read transaction. Nothing of it outlives the hold, and a change another client
// makes shows at the next listing.
class IListingReads : public virtual IMetadataObject {
public:
    // A hold on a listing of the repository this object came from, with this object's own
    // read among the listing's; holds nest, and the listing ends with the last one released.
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
