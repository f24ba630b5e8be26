#pragma once
// Turns the tracker's criteria into one library search over the whole open project.
#include <memory>

#include "tracker/TrackerCriteria.h"

class IFolder;
class ISearch;
class ISession;

class TrackerSearch {
public:
    // A new search (type 39) from the session's object source, reset, with the criteria's
    // types and date window set. Throws MetadataError.
    static std::shared_ptr<ISearch> prepare(const ISession& session, const TrackerCriteria& criteria);
    // prepare(), then Execute over the whole project.
    static std::shared_ptr<IFolder> run(const ISession& session, const TrackerCriteria& criteria);
    // A search with nothing set (the dependents listing's).
    static std::shared_ptr<IFolder> runUnfiltered(const ISession& session);
};
