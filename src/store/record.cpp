/*
 * Reads typed fields out of JSON records, with a fallback for a missing or wrongly typed one, and
 * turns records into text and back. serializeRecord() walks a record through appendValue(), which
 * calls itself for nested values and sends each text and field name to appendJsonString(). That
 * checks the UTF-8 once and picks the fast block-wise copy or the byte-wise repair. A single flag
 * is passed down by reference through the walk; it starts true and is only ever cleared, so one
 * repaired text anywhere marks the whole record.
 */
#include "store/record.h"

#include <QUuid>

#include <simdjson.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace tessaly {

QString newRecordId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

std::string toUtf8(const QString &text)
{
    return text.toStdString();
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString textField(const Record &record, std::string_view field, const QString &fallback)
{
    if (!record.is_object())
        return fallback;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_string())
        return fallback;
    return fromUtf8(it->get_ref<const std::string &>());
}

qint64 integerField(const Record &record, std::string_view field, qint64 fallback)
{
    if (!record.is_object())
        return fallback;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_number())
        return fallback;
    // The fraction is cut off rather than rounded: 3.9 reads as 3 and -3.9 as -3.
    if (it->is_number_float())
        return qint64(it->get<double>());
    return it->get<qint64>();
}

bool boolField(const Record &record, std::string_view field, bool fallback)
{
    if (!record.is_object())
        return fallback;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_boolean())
        return fallback;
    return it->get<bool>();
}

QStringList recordIds(const std::vector<Record> &records)
{
    // A record without a text id adds an empty string, so the list stays as long as records and
    // position n belongs to record n.
    QStringList ids;
    for (const Record &record : records)
        ids.append(textField(record, "id"));
    return ids;
}

QStringList textListField(const Record &record, std::string_view field)
{
    QStringList items;
    if (!record.is_object())
        return items;
    const auto it = record.find(field);
    if (it == record.end() || !it->is_array())
        return items;
    for (const auto &entry : *it) {
        if (entry.is_string())
            items.append(fromUtf8(entry.get_ref<const std::string &>()));
    }
    return items;
}

Record textList(const QStringList &items)
{
    Record list = Record::array();
    for (const QString &item : items)
        list.push_back(toUtf8(item));
    return list;
}

namespace {

// Length of the valid UTF-8 sequence starting at text (which begins with a byte >= 0x80), or 0.
size_t validSequenceLength(const unsigned char *text, size_t available)
{
    // Leads 0x80 to 0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms,
    // and those above 0xF4 lie past U+10FFFF; they all end in the last branch.
    const unsigned char lead = text[0];
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte is narrowed for two leads: after 0xE0 anything below 0xA0 would be an
        // overlong form of a value under U+0800, and after 0xED anything above 0x9F would be a
        // surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // Likewise 0xF0 needs at least 0x90 to reach U+10000, and 0xF4 at most 0x8F to stay within
        // U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test has to come first: it keeps text[1] and the loop below from reading past the
    // end of a cut-off sequence.
    if (available < length || text[1] < low || text[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    }
    return length;
}

void appendEscape(std::string &out, unsigned char c)
{
    static const char hex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\f':
        out += "\\f";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    default:
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
}

using Block = unsigned char __attribute__((vector_size(16)));

// Marks the bytes of a block JSON must escape: controls, the quote and the backslash.
Block escapesIn(const unsigned char *bytes)
{
    Block block;
    // Copying the bytes into the vector allows any address; a direct load through a Block pointer
    // would need 16-byte alignment.
    std::memcpy(&block, bytes, sizeof block);
    // Each comparison sets a matching byte to 0xFF and the others to 0, so the combined result is
    // non-zero exactly where an escape is needed.
    return Block((block < 0x20) | (block == '"') | (block == '\\'));
}

// Index of the first byte at or after from that JSON must escape, or size. Chapter texts run to
// hundreds of kilobytes and have few such bytes, so a block is looked at in one go.
size_t nextEscapeAt(const unsigned char *bytes, size_t from, size_t size)
{
    size_t i = from;
    for (; i + sizeof(Block) <= size; i += sizeof(Block)) {
        const Block marks = escapesIn(bytes + i);
        std::uint64_t halves[2];
        std::memcpy(halves, &marks, sizeof halves);
        // The count of trailing zero bits divided by 8 is the index of the first marked byte,
        // given little-endian order: a mark in byte 3 has its lowest set bit at 24, and 24 / 8 is
        // 3.
        if (halves[0] != 0)
            return i + size_t(std::countr_zero(halves[0]) / 8);
        if (halves[1] != 0)
            return i + 8 + size_t(std::countr_zero(halves[1]) / 8);
    }
    // Fewer than 16 bytes are left, too few for a block, so the tail is tested one by one with the
    // same conditions as escapesIn().
    while (i < size && bytes[i] >= 0x20 && bytes[i] != '"' && bytes[i] != '\\')
        ++i;
    return i;
}

// Valid text is copied in runs between the bytes that need escaping.
void appendValidString(std::string &out, std::string_view text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const size_t size = text.size();
    // run is the first byte not yet written. For a"b the search stops at 1, a and the escaped
    // quote are written and run becomes 2; the next search returns the size, 3, and the last
    // append writes b.
    size_t run = 0;
    for (size_t i = nextEscapeAt(bytes, 0, size); i < size; i = nextEscapeAt(bytes, run, size)) {
        out.append(text, run, i - run);
        appendEscape(out, bytes[i]);
        run = i + 1;
    }
    out.append(text, run, size - run);
}

// Text that is not valid UTF-8 is checked byte by byte; each broken sequence becomes U+FFFD.
void appendRepairedString(std::string &out, std::string_view text)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    const size_t size = text.size();
    size_t run = 0;
    size_t i = 0;
    while (i < size) {
        const unsigned char c = bytes[i];
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const size_t length = validSequenceLength(bytes + i, size - i)) {
                i += length;
                continue;
            }
            out.append(text, run, i - run);
            out += "\xEF\xBF\xBD";
        } else {
            out.append(text, run, i - run);
            appendEscape(out, c);
        }
        // Only the one byte at i is consumed, whether escaped or replaced, and the next is judged
        // afresh. The bytes E2 82 followed by a therefore give two U+FFFD and then a, since 82
        // cannot start a sequence either.
        run = ++i;
    }
    out.append(text, run, size - run);
}

void appendString(std::string &out, std::string_view text, bool &faithful)
{
    if (!appendJsonString(out, text))
        faithful = false;
}

void appendValue(std::string &out, const Record &value, bool &faithful)
{
    if (value.is_string()) {
        appendString(out, value.get_ref<const std::string &>(), faithful);
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto &[name, member] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            appendString(out, name, faithful);
            out += ':';
            appendValue(out, member, faithful);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Record &element : value) {
            if (!first)
                out += ',';
            first = false;
            appendValue(out, element, faithful);
        }
        out += ']';
    } else {
        // Numbers, booleans and null hold no text to escape or repair, so the library writes them.
        out += value.dump();
    }
}

// Enough for the record's texts and some punctuation, so a long chapter is not copied over and over
// while the output grows.
size_t sizeHint(const Record &record)
{
    size_t size = 64;
    if (record.is_object()) {
        // The 8 covers a name's quotes, colon and comma with some room. Nested lists and objects
        // count as 24 whatever their size; a low guess only costs a reallocation.
        for (const auto &[name, member] : record.items())
            size +=
                name.size() + 8 + (member.is_string() ? member.get_ref<const std::string &>().size() : 24);
    }
    return size;
}

} // namespace

void appendValidJsonString(std::string &out, std::string_view text)
{
    out += '"';
    appendValidString(out, text);
    out += '"';
}

bool appendJsonString(std::string &out, std::string_view text)
{
    out += '"';
    const bool valid = simdjson::validate_utf8(text.data(), text.size());
    if (valid)
        appendValidString(out, text);
    else
        appendRepairedString(out, text);
    out += '"';
    return valid;
}

std::string serializeRecord(const Record &record, bool *faithful)
{
    std::string out;
    out.reserve(sizeHint(record));
    bool allValid = true;
    appendValue(out, record, allValid);
    if (faithful)
        *faithful = allValid;
    return out;
}

Record parseRecord(std::string_view document)
{
    // The last argument turns exceptions off, so a syntax error also arrives as a discarded value
    // and fails the object test below.
    Record parsed = Record::parse(document, nullptr, false);
    if (!parsed.is_object())
        return Record(Record::value_t::discarded);
    return parsed;
}

} // namespace tessaly
