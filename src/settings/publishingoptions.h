#pragma once

#include "store/storeresult.h"

#include <QString>

namespace tessaly {

class Database;

// How the platform-ready text of a chapter is laid out: the settings record "publishing.options".
struct PublishingOptions
{
    static const QString settingKey;

    bool singleLineBreaks = false; // paragraphs joined by one line break instead of a blank line
    bool titleLine = false;        // "第{n}章 {title}" and a blank line first
    bool cornerQuotes = false;     // double quotes around Chinese text become 「」 and 『』

    bool operator==(const PublishingOptions &) const = default;

    static PublishingOptions read(const Database &db);
    static StoreResult write(Database &db, const PublishingOptions &options);
};

} // namespace tessaly
