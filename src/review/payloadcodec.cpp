#include "review/payloadcodec.h"

#include <QHash>
#include <QSet>

#include <array>
#include <cstdint>
#include <vector>

namespace tessaly {

namespace {

constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-$";
constexpr int kBitsPerCharacter = 6;
constexpr std::uint32_t kNewByte = 0;
constexpr std::uint32_t kNewUnit = 1;
constexpr std::uint32_t kEnd = 2;

// Alphabet index by character; -1 outside it. A space reads as "+" (query strings turn "+" into one).
const std::array<std::int8_t, 128> &valueTable()
{
    static const std::array<std::int8_t, 128> table = [] {
        std::array<std::int8_t, 128> values;
        values.fill(-1);
        for (std::int8_t i = 0; kAlphabet[i] != 0; ++i)
            values[std::size_t(kAlphabet[i])] = i;
        values[' '] = values['+'];
        return values;
    }();
    return table;
}

// Bits from the highest of each 6-bit value down, value after value; past the end they read 0.
class BitReader
{
public:
    explicit BitReader(const std::vector<std::uint8_t> &values)
        : m_values(values)
        , m_value(valueAt(0))
    {}

    // n bits with the first read as the lowest.
    std::uint32_t read(int bits)
    {
        std::uint32_t number = 0;
        for (int i = 0; i < bits; ++i) {
            if (m_value & m_position)
                number |= std::uint32_t(1) << i;
            m_position >>= 1;
            if (m_position == 0) {
                m_position = 1 << (kBitsPerCharacter - 1);
                m_value = valueAt(m_index++);
            }
        }
        return number;
    }

    // Whether the reader has loaded the (zero) value after the last character.
    bool movedPastEnd() const { return m_index > m_values.size(); }

private:
    std::uint8_t valueAt(std::size_t index) const { return index < m_values.size() ? m_values[index] : 0; }

    const std::vector<std::uint8_t> &m_values;
    std::uint8_t m_value = 0;
    int m_position = 1 << (kBitsPerCharacter - 1);
    std::size_t m_index = 1;
};

// An entry is an earlier entry followed by one unit, so the dictionary grows by a constant size
// per code however long its words get.
struct Entry
{
    std::int32_t prefix = -1; // -1: a single unit
    std::uint32_t length = 0;
    char16_t last = 0;
};

class Decoder
{
public:
    Decoder(const std::vector<std::uint8_t> &values, qsizetype maxOutput)
        : m_reader(values)
        , m_maxOutput(maxOutput)
    {
        m_entries.resize(3); // codes 0, 1 and 2 are reserved
    }

    std::optional<QString> decode()
    {
        const std::uint32_t first = m_reader.read(2);
        if (first == kEnd)
            return QString();
        if (first != kNewByte && first != kNewUnit)
            return std::nullopt;
        addUnit(char16_t(m_reader.read(first == kNewByte ? 8 : 16)));
        std::uint32_t word = 3;
        if (!emit(word))
            return std::nullopt;
        for (;;) {
            if (m_reader.movedPastEnd())
                return QString();
            std::uint32_t code = m_reader.read(m_width);
            if (code == kEnd)
                return QString(reinterpret_cast<const QChar *>(m_output.data()), qsizetype(m_output.size()));
            if (code == kNewByte || code == kNewUnit) {
                code = addUnit(char16_t(m_reader.read(code == kNewByte ? 8 : 16)));
                countDown();
            }
            if (code > m_entries.size())
                return std::nullopt;
            const std::size_t wordStart = m_output.size() - m_entries[word].length;
            // The code one past the dictionary names the word followed by its own first unit.
            const char16_t pieceFirst = code < m_entries.size() ? firstUnitOf(code) : m_output[wordStart];
            m_entries.push_back({std::int32_t(word), m_entries[word].length + 1, pieceFirst});
            countDown();
            if (!emit(code))
                return std::nullopt;
            word = code;
        }
    }

private:
    std::uint32_t addUnit(char16_t unit)
    {
        m_entries.push_back({-1, 1, unit});
        return std::uint32_t(m_entries.size() - 1);
    }

    // Decrease the counter; at 0 it restarts at 2^width and codes widen by one bit.
    void countDown()
    {
        if (--m_counter == 0) {
            m_counter = std::uint64_t(1) << m_width;
            ++m_width;
        }
    }

    char16_t firstUnitOf(std::uint32_t code) const
    {
        while (m_entries[code].prefix >= 0)
            code = std::uint32_t(m_entries[code].prefix);
        return m_entries[code].last;
    }

    bool emit(std::uint32_t code)
    {
        const std::size_t length = m_entries[code].length;
        if (qsizetype(m_output.size() + length) > m_maxOutput)
            return false;
        m_output.resize(m_output.size() + length);
        std::size_t at = m_output.size();
        for (std::int64_t c = code; c >= 0; c = m_entries[std::size_t(c)].prefix)
            m_output[--at] = m_entries[std::size_t(c)].last;
        return true;
    }

    BitReader m_reader;
    qsizetype m_maxOutput = 0;
    std::vector<Entry> m_entries;
    std::vector<char16_t> m_output;
    std::uint64_t m_counter = 4;
    int m_width = 3;
};

} // namespace

std::optional<QString> decodePayload(QStringView text, qsizetype maxUnits)
{
    if (text.isEmpty())
        return std::nullopt;
    // Bounds the dictionary and the output before any of them is allocated.
    if (text.size() > kMaxDecodedUnits)
        return std::nullopt;
    std::vector<std::uint8_t> values;
    values.reserve(std::size_t(text.size()));
    const std::array<std::int8_t, 128> &table = valueTable();
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        if (unit >= table.size() || table[unit] < 0)
            return std::nullopt;
        values.push_back(std::uint8_t(table[unit]));
    }
    return Decoder(values, maxUnits).decode();
}

std::optional<QString> decodePayload(QStringView text)
{
    return decodePayload(text, std::min(kMaxDecodedUnits, text.size() * kMaxExpansion));
}

namespace {

// Six bits to a character, each number written lowest bit first.
class BitWriter
{
public:
    void write(std::uint32_t number, int bits)
    {
        for (int i = 0; i < bits; ++i) {
            m_value = (m_value << 1) | (number & 1);
            number >>= 1;
            if (++m_position == kBitsPerCharacter)
                flush();
        }
    }

    // Pads the last character with zeros; a text that ends on a whole character gains one more.
    QString finish()
    {
        do
            m_value <<= 1;
        while (++m_position < kBitsPerCharacter);
        flush();
        return m_text;
    }

private:
    void flush()
    {
        m_text.append(QChar(kAlphabet[m_value]));
        m_value = 0;
        m_position = 0;
    }

    QString m_text;
    std::uint32_t m_value = 0;
    int m_position = 0;
};

class Encoder
{
public:
    QString encode(QStringView text)
    {
        for (const QChar character : text) {
            const char16_t unit = character.unicode();
            if (!m_singles.contains(unit)) {
                m_singles.insert(unit, m_nextCode++);
                m_pending.insert(unit);
            }
            if (!m_word) {
                m_word = Word{m_singles.value(unit), unit, true};
                continue;
            }
            const quint64 extended = (quint64(m_word->code) << 16) | unit;
            if (const auto found = m_extensions.constFind(extended); found != m_extensions.cend()) {
                m_word = Word{*found, 0, false};
                continue;
            }
            writeWord();
            m_extensions.insert(extended, m_nextCode++);
            m_word = Word{m_singles.value(unit), unit, true};
        }
        if (m_word)
            writeWord();
        m_bits.write(kEnd, m_width);
        return m_bits.finish();
    }

private:
    // Words are held as codes: an extension is a code followed by one unit.
    struct Word
    {
        std::uint32_t code = 0;
        char16_t unit = 0; // when single
        bool single = false;
    };

    // A single unit seen for the first time goes out as itself, then counts as an entry.
    void writeWord()
    {
        if (m_word->single && m_pending.remove(m_word->unit)) {
            const bool narrow = m_word->unit < 256;
            m_bits.write(narrow ? kNewByte : kNewUnit, m_width);
            m_bits.write(m_word->unit, narrow ? 8 : 16);
            countDown();
        } else {
            m_bits.write(m_word->code, m_width);
        }
        countDown();
    }

    void countDown()
    {
        if (--m_counter == 0) {
            m_counter = std::uint64_t(1) << m_width;
            ++m_width;
        }
    }

    BitWriter m_bits;
    QHash<char16_t, std::uint32_t> m_singles;
    QSet<char16_t> m_pending;
    QHash<quint64, std::uint32_t> m_extensions;
    std::optional<Word> m_word;
    std::uint32_t m_nextCode = 3;
    std::uint64_t m_counter = 2;
    int m_width = 2;
};

} // namespace

QString encodePayload(QStringView text)
{
    return Encoder().encode(text);
}

} // namespace tessaly
