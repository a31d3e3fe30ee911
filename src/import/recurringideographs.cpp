#include "import/recurringideographs.h"

#include "import/detectionprogress.h"

#include <QHash>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace tessaly {

namespace {

constexpr quint32 kRecurring = 3;
constexpr qsizetype kLongest = 5;
constexpr quint32 kNone = 0xFFFFFFFF;
constexpr char16_t kFirstIdeograph = 0x4E00;
constexpr char16_t kLastIdeograph = 0x9FFF;
constexpr quint32 kIdeographs = kLastIdeograph - kFirstIdeograph + 1;
// Counts given to found carry this mark, so that each string is given once.
constexpr quint32 kGiven = 0x80000000;

bool isIdeograph(char16_t c)
{
    return c >= kFirstIdeograph && c <= kLastIdeograph;
}

// Counts of 64-bit keys in one open-addressed table; the number of a key's slot names it until
// the table grows.
class KeyCounts
{
public:
    void add(quint64 key)
    {
        size_t slot = home(key);
        while (m_keys[slot] != key) {
            if (m_keys[slot] == kEmpty) {
                m_keys[slot] = key;
                if (++m_size * 4 > m_keys.size() * 3) {
                    grow();
                    slot = find(key);
                }
                break;
            }
            slot = (slot + 1) & m_mask;
        }
        ++m_counts[slot];
    }

    // The slot of a key that was added.
    size_t find(quint64 key) const
    {
        size_t slot = home(key);
        while (m_keys[slot] != key)
            slot = (slot + 1) & m_mask;
        return slot;
    }

    quint32 &count(size_t slot) { return m_counts[slot]; }

private:
    static constexpr quint64 kEmpty = ~quint64(0);

    size_t home(quint64 key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> m_shift); }

    void grow()
    {
        std::vector<quint64> keys(m_keys.size() * 2, kEmpty);
        std::vector<quint32> counts(keys.size(), 0);
        m_keys.swap(keys);
        m_counts.swap(counts);
        m_mask = m_keys.size() - 1;
        --m_shift;
        for (size_t old = 0; old < keys.size(); ++old) {
            if (keys[old] == kEmpty)
                continue;
            size_t slot = home(keys[old]);
            while (m_keys[slot] != kEmpty)
                slot = (slot + 1) & m_mask;
            m_keys[slot] = keys[old];
            m_counts[slot] = counts[old];
        }
    }

    static constexpr int kStartBits = 16;
    std::vector<quint64> m_keys = std::vector<quint64>(size_t(1) << kStartBits, kEmpty);
    std::vector<quint32> m_counts = std::vector<quint32>(size_t(1) << kStartBits, 0);
    size_t m_mask = (size_t(1) << kStartBits) - 1;
    int m_shift = 64 - kStartBits;
    size_t m_size = 0;
};

// How often each pair of ideographs occurs. A book uses a few thousand distinct ideographs, so
// the pairs are counted in a table of one byte a pair indexed by the ideographs' ranks, and only
// counts past 255 go on in a hash; a text with more distinct ideographs than the table allows is
// counted in the hash alone. A pair's number is its cell, or its two ideographs.
class PairCounts
{
public:
    explicit PairCounts(const QString &text)
        : m_text(reinterpret_cast<const char16_t *>(text.constData()))
    {
        std::vector<bool> present(kIdeographs, false);
        for (const QChar c : text) {
            if (isIdeograph(c.unicode()))
                present[c.unicode() - kFirstIdeograph] = true;
        }
        m_rank.assign(kIdeographs, 0);
        for (size_t i = 0; i < present.size(); ++i) {
            if (present[i])
                m_rank[i] = quint32(m_distinct++);
        }
        const size_t cells = m_distinct * m_distinct;
        if (cells <= kTableLimit)
            m_table.assign(cells, 0);
    }

    // The pair at a place of two ideographs.
    quint32 pairAt(qsizetype at) const
    {
        if (m_table.empty())
            return quint32(m_text[at]) << 16 | m_text[at + 1];
        return m_rank[m_text[at] - kFirstIdeograph] * quint32(m_distinct) +
               m_rank[m_text[at + 1] - kFirstIdeograph];
    }

    void add(quint32 pair)
    {
        if (!m_table.empty() && m_table[pair] < kSaturated)
            ++m_table[pair];
        else
            ++m_counts[pair];
    }

    quint32 count(quint32 pair) const
    {
        if (m_table.empty())
            return m_counts.value(pair);
        return m_table[pair] < kSaturated ? m_table[pair] : kSaturated + m_counts.value(pair);
    }

    // Marks the pair as given; its count reads as none from then on.
    void forget(quint32 pair)
    {
        if (!m_table.empty())
            m_table[pair] = 0;
        m_counts.remove(pair);
    }

private:
    // 64 MB at most: some 8,000 distinct ideographs.
    static constexpr size_t kTableLimit = size_t(64) << 20;
    static constexpr quint8 kSaturated = 255;

    const char16_t *m_text;
    std::vector<quint32> m_rank;
    size_t m_distinct = 0;
    std::vector<quint8> m_table;
    QHash<quint32, quint32> m_counts; // the pairs themselves, or the table's counts past 255
};

// The number of each recurring pair at its places, kNone elsewhere; each recurring pair given to
// found at its first place.
bool findPairs(const QString &text, std::vector<quint32> &ids, DetectionProgress &progress,
               const RecurringIdeographs::Found &found)
{
    const auto *chars = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    PairCounts pairs(text);
    progress.beginStage(2 * size);
    for (qsizetype at = 0; at + 1 < size; ++at) {
        ids[size_t(at)] = isIdeograph(chars[at]) && isIdeograph(chars[at + 1]) ? pairs.pairAt(at) : kNone;
        if (ids[size_t(at)] != kNone)
            pairs.add(ids[size_t(at)]);
        if (!progress.at(at))
            return false;
    }
    for (qsizetype at = 0; at + 1 < size; ++at) {
        quint32 &id = ids[size_t(at)];
        if (id == kNone)
            continue;
        // A pair already given reads as none here, but recurs all the same.
        if (const quint32 count = pairs.count(id); count >= kRecurring) {
            found(QStringView(text).mid(at, 2), count);
            pairs.forget(id);
            continue;
        }
        if (pairs.count(id) != 0)
            id = kNone;
        if (!progress.at(size + at))
            return false;
    }
    return true;
}

} // namespace

bool RecurringIdeographs::find(const QString &text, DetectionProgress &progress, const Found &found)
{
    const auto *chars = reinterpret_cast<const char16_t *>(text.constData());
    const qsizetype size = text.size();
    // The number of the recurring string of the length last counted that starts at each place.
    std::vector<quint32> ids(size_t(size) + 1, kNone);
    if (!findPairs(text, ids, progress, found))
        return false;
    for (qsizetype length = 3; length <= kLongest; ++length) {
        progress.beginStage(2 * size);
        KeyCounts counts;
        const auto keyAt = [&](qsizetype at) {
            return quint64(ids[size_t(at)]) * kIdeographs + (chars[at + length - 1] - kFirstIdeograph);
        };
        for (qsizetype at = 0; at + length <= size; ++at) {
            if (ids[size_t(at)] != kNone && ids[size_t(at) + 1] != kNone)
                counts.add(keyAt(at));
            if (!progress.at(at))
                return false;
        }
        // In place: the place after this one still holds the shorter string's number.
        for (qsizetype at = 0; at < size; ++at) {
            quint32 id = kNone;
            if (at + length <= size && ids[size_t(at)] != kNone && ids[size_t(at) + 1] != kNone) {
                const size_t slot = counts.find(keyAt(at));
                quint32 &count = counts.count(slot);
                if ((count & ~kGiven) >= kRecurring) {
                    id = quint32(slot);
                    if ((count & kGiven) == 0)
                        found(QStringView(text).mid(at, length), count);
                    count |= kGiven;
                }
            }
            ids[size_t(at)] = id;
            if (!progress.at(size + at))
                return false;
        }
    }
    return true;
}

} // namespace tessaly
