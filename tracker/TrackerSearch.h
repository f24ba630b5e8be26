#pragma once
// Turns the tracker's criteria into one library search over the whole open project.
#include "metadata/service/Ref.h"
#include <memory>

#include "tracker/TrackerCriteria.h"

class IFolder;
class ISearch;
class ISession;

class TrackerSearch {
public:
    // A new search (type 39) from the session's object source, reset, with the criteria's
    // types and date window set. Throws MetadataError.
    static Ref<ISearch> prepare(const ISession& session, const TrackerCriteria& criteria);
    // prepare(), then Execute over the whole project.
    static Ref<IFolder> run(const ISession& session, const TrackerCriteria& criteria);
    // A search with nothing set (the dependents listing's).
    static Ref<IFolder> runUnfiltered(const ISession& session);
};
