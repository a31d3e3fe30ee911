#pragma once

#include "store/record.h"

#include <QString>

#include <deque>
#include <string>
#include <string_view>

namespace tessaly {

// Parses of long documents, remembered by their exact text. The chapter an author is writing is
// written every few seconds and read back right after; its document is recognised by comparing
// bytes, which costs a fraction of parsing them again. Being keyed by the whole text, an entry
// can never answer for a document that differs from it. Each entry belongs to the record it was
// written or read as, and a newer document of that record takes its place.
class DocumentMemo final
{
public:
    // Shorter documents parse faster than they would be compared and copied.
    static constexpr size_t minimumSize = 32 * 1024;
    static constexpr size_t capacity = 4;

    // The owner name of a table's record.
    static std::string owner(const QString &table, const QString &key);

    // The remembered parse of exactly this text, or nullptr.
    const Record *find(std::string_view document) const;
    // Remembers what record the serialised document of owner parses to. The caller vouches that
    // document is the faithful serialisation of record (no text was replaced while writing it).
    void remember(std::string owner, std::string document, const Record &record);
    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        std::string owner;
        std::string document;
        Record record;
    };
    std::deque<Entry> m_entries; // the newest last
};

} // namespace tessaly
