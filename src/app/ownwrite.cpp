/*
 * Performs the write inside the query's own-write scope, then refreshes once that scope has
 * closed, unless the write failed.
 */
#include "app/ownwrite.h"

#include "store/livequery.h"

namespace tessaly {

StoreResult writeAndReread(LiveQuery &query, const std::function<StoreResult()> &write)
{
    StoreResult result;
    {
        const LiveQuery::OwnWrite own(query);
        result = write();
    }
    if (result.ok())
        query.refresh();
    return result;
}

} // namespace tessaly
