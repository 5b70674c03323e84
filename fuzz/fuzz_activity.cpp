// The stored activity log: entries decode one by one, at most 60, each id once, and what is
// written reads back unchanged.
#include "fuzzsupport.h"
#include "launcher/activitystore.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<ActivityItem> items = ActivityStore::decode(Fuzz::bytes(data, size));
    Fuzz::require(items.size() <= ActivityStore::maxEntries, "at most 60 entries");
    QSet<QUuid> ids;
    for (const ActivityItem &item : items)
        ids.insert(item.id);
    Fuzz::require(ids.size() == items.size(), "each id once");
    Fuzz::require(ActivityStore::decode(ActivityStore::encode(items)) == items, "the stored form reads back");
    Fuzz::require(ActivityStore::merge(items, items) == ActivityStore::merge(items, {}), "merging is idempotent");
    return 0;
}
