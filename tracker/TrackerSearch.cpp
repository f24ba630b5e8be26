/*
 * Builds and executes searches over the whole project. Both entry points start from newSearch(),
 * which resets the new object, so nothing but the criteria narrows the result. prepare() adds the
 * selected types and then turns the date mode into a half-open window, from the begin date up to
 * but not including the end date.
 */
#include "tracker/TrackerSearch.h"

#include "metadata/service/As.h"
#include "metadata/service/Metadata.h"

namespace {
constexpr int kWholeProject = 1;

Ref<ISearch> newSearch(const ISession& session)
{
    auto search = as<ISearch>(session.ObjectSource()->NewObject(ObjectType::Search));
    search->Reset();
    return search;
}

// The search's end is exclusive and a period includes its last day.
QDate periodEnd(const TrackerCriteria& criteria)
{
    // A period ending on 31 March gets the end 1 April, which keeps all of the 31st inside.
    return criteria.toDate.addDays(1);
}
} // namespace

Ref<ISearch> TrackerSearch::prepare(const ISession& session, const TrackerCriteria& criteria)
{
    auto search = newSearch(session);
    for (std::size_t row = 0; row < criteria.typeSelected.size(); ++row) {
        // With no row selected nothing is added, and the search takes every type.
        if (criteria.typeSelected[row])
            search->Types()->Add(TrackerCriteria::ObjectTrackerSearchTypeCodes[row]);
    }
    switch (criteria.dateMode) {
    case TrackerCriteria::CreatedFixed:
        search->setBeginDate(criteria.fixedDate);
        search->setEndDate(criteria.fixedDate.addDays(1));
        break;
    case TrackerCriteria::CreatedInterval:
        search->setBeginDate(criteria.fromDate);
        search->setEndDate(periodEnd(criteria));
        break;
    case TrackerCriteria::ModifiedFixed:
        // The flag is what sets this case apart from CreatedFixed, whose window is the same.
        search->setFlags(SearchFlag::ModificationTime);
        search->setBeginDate(criteria.fixedDate);
        search->setEndDate(criteria.fixedDate.addDays(1));
        break;
    case TrackerCriteria::ModifiedInterval:
        search->setFlags(SearchFlag::ModificationTime);
        search->setBeginDate(criteria.fromDate);
        search->setEndDate(periodEnd(criteria));
        break;
    default:
        break;
    }
    return search;
}

Ref<IFolder> TrackerSearch::run(const ISession& session, const TrackerCriteria& criteria)
{
    return prepare(session, criteria)->Execute(kWholeProject);
}

Ref<IFolder> TrackerSearch::runUnfiltered(const ISession& session)
{
    return newSearch(session)->Execute(kWholeProject);
}
