#include "store/documentmemo.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

namespace {

// What parsing the serialised record gives back: JSON has no signed/unsigned distinction, so
// non-negative integers come back unsigned, and numbers that cannot be written come back null.
void toParsedForm(Record &value)
{
    if (value.is_object() || value.is_array()) {
        for (Record &member : value)
            toParsedForm(member);
    } else if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto number = value.get<Record::number_integer_t>();
        if (number >= 0)
            value = Record::number_unsigned_t(number);
    } else if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        value = nullptr;
    }
}

} // namespace

std::string DocumentMemo::owner(const QString &table, const QString &key)
{
    // A table name never holds a control character, so the pair reads back unambiguously.
    return toUtf8(table) + '\x1f' + toUtf8(key);
}

const Record *DocumentMemo::find(std::string_view document) const
{
    if (document.size() < minimumSize)
        return nullptr;
    const auto found = std::find_if(m_entries.rbegin(), m_entries.rend(),
                                    [document](const Entry &entry) { return entry.document == document; });
    return found == m_entries.rend() ? nullptr : &found->record;
}

void DocumentMemo::remember(std::string owner, std::string document, const Record &record)
{
    std::erase_if(m_entries, [&owner](const Entry &entry) { return entry.owner == owner; });
    if (document.size() < minimumSize)
        return;
    if (m_entries.size() == capacity)
        m_entries.pop_front();
    Entry entry{std::move(owner), std::move(document), record};
    toParsedForm(entry.record);
    m_entries.push_back(std::move(entry));
}

} // namespace tessaly
