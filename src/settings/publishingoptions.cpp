/*
 * Maps the three layout switches to one settings record and back. Reading and writing use the same
 * field names, and a read supplies the defaults twice: as the whole record and again for each
 * field.
 */
#include "settings/publishingoptions.h"

#include "store/settingstable.h"

namespace tessaly {

const QString PublishingOptions::settingKey = QStringLiteral("publishing.options");

namespace {

Record toRecord(const PublishingOptions &options)
{
    return Record{{"singleLineBreaks", options.singleLineBreaks},
                  {"titleLine", options.titleLine},
                  {"cornerQuotes", options.cornerQuotes}};
}

} // namespace

PublishingOptions PublishingOptions::read(const Database &db)
{
    const PublishingOptions defaults;
    const Record value = SettingsTable::readSetting(db, settingKey, toRecord(defaults));
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new field goes in the same place in both.
    return {.singleLineBreaks = boolField(value, "singleLineBreaks", defaults.singleLineBreaks),
            .titleLine = boolField(value, "titleLine", defaults.titleLine),
            .cornerQuotes = boolField(value, "cornerQuotes", defaults.cornerQuotes)};
}

StoreResult PublishingOptions::write(Database &db, const PublishingOptions &options)
{
    return SettingsTable::writeSetting(db, settingKey, toRecord(options));
}

} // namespace tessaly
