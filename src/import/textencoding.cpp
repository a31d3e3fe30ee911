#include "import/textencoding.h"

#include <uchardet/uchardet.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <memory>

namespace tessaly {

namespace {

const QString kUtf8 = QStringLiteral("UTF-8");
const QString kGb18030 = QStringLiteral("GB18030");
const QString kBig5 = QStringLiteral("Big5");

struct Candidate
{
    QString encoding;
    QString text;
};

// Without a fault, and without the private-use characters some tables give unassigned codes.
std::optional<QString> decodeCleanly(const QString &encoding, QByteArrayView bytes)
{
    QStringDecoder decoder(qPrintable(encoding), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    const bool privateUse = std::any_of(
        text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0xE000 && c.unicode() <= 0xF8FF; });
    if (decoder.hasError() || privateUse)
        return std::nullopt;
    return text;
}

QString withoutMark(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// UTF-8 read with replacements, and the lines where they were made. A line feed never occurs
// inside a UTF-8 sequence, so every line can be checked on its own.
DecodedText repairedUtf8(QByteArrayView bytes)
{
    DecodedText decoded{withoutMark(QString::fromUtf8(bytes)), kUtf8, {}};
    qsizetype line = 1;
    for (qsizetype start = 0; start <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!bytes.sliced(start, end - start).isValidUtf8())
            decoded.repairedLines.append(line);
        start = end + 1;
    }
    return decoded;
}

// Damaged UTF-8 still has many well-formed sequences; bytes of another encoding seldom do.
bool mostlyUtf8(const QString &lossy)
{
    qsizetype replaced = 0;
    qsizetype wide = 0;
    for (const QChar c : lossy) {
        if (c == QChar::ReplacementCharacter)
            ++replaced;
        else if (c.unicode() >= 0x80)
            ++wide;
    }
    return replaced * 8 <= wide;
}

// GB18030 text that uses no four-byte sequence is GBK text.
QString gbName(QByteArrayView bytes)
{
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80)
            continue;
        const char next = bytes[i + 1];
        if (next >= '0' && next <= '9')
            return kGb18030;
        ++i;
    }
    return QStringLiteral("GBK");
}

QString detectorGuess(QByteArrayView bytes)
{
    const std::unique_ptr<std::remove_pointer_t<uchardet_t>, void (*)(uchardet_t)> detector(uchardet_new(),
                                                                                            uchardet_delete);
    if (!detector || uchardet_handle_data(detector.get(), bytes.constData(), size_t(bytes.size())) != 0)
        return {};
    uchardet_data_end(detector.get());
    return QString::fromLatin1(uchardet_get_charset(detector.get()));
}

bool inRange(const QByteArray &code, unsigned from, unsigned to)
{
    if (code.size() != 2)
        return false;
    const unsigned value =
        (unsigned(static_cast<unsigned char>(code[0])) << 8) | static_cast<unsigned char>(code[1]);
    return value >= from && value <= to;
}

// Of the text's first few thousand characters beyond ASCII, the share that are CJK punctuation or
// among the most used characters of either script (the first level of GB 2312 or of Big5). Bytes
// read in the wrong encoding give rare characters and symbols.
double commonShare(const QString &text)
{
    QStringEncoder gb(qPrintable(kGb18030));
    QStringEncoder big5(qPrintable(kBig5));
    constexpr qsizetype sample = 4096;
    qsizetype wide = 0;
    qsizetype common = 0;
    for (qsizetype i = 0; i < text.size() && wide < sample; ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80)
            continue;
        ++wide;
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x303F) || (u >= 0xFF01 && u <= 0xFF5E) || u == 0x2026 || u == 0x2014 ||
            inRange(gb.encode(QStringView(&c, 1)), 0xB0A1, 0xD7F9) ||
            inRange(big5.encode(QStringView(&c, 1)), 0xA440, 0xC67E))
            ++common;
    }
    return wide == 0 ? 0.0 : double(common) / double(wide);
}

// The detector's guess when it names a candidate, else the candidate with the largest share of
// common characters, when that share shows Chinese text at all.
const Candidate *chooseAmong(QByteArrayView bytes, const QList<Candidate> &clean)
{
    // The opening of a long file tells its encoding as well as the whole would.
    constexpr qsizetype sample = 256 * 1024;
    const QString guess = detectorGuess(bytes.first(std::min(bytes.size(), sample)));
    for (const Candidate &candidate : clean) {
        if (guess.compare(candidate.encoding, Qt::CaseInsensitive) == 0)
            return &candidate;
    }
    constexpr double chineseShare = 0.5;
    const Candidate *best = nullptr;
    double bestShare = 0.0;
    for (const Candidate &candidate : clean) {
        const double share = commonShare(candidate.text);
        if (share >= chineseShare && share > bestShare) {
            best = &candidate;
            bestShare = share;
        }
    }
    return best;
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return repairedUtf8(bytes);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool little = bytes.startsWith("\xFF\xFE");
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return {withoutMark(decoder.decode(bytes)),
                little ? QStringLiteral("UTF-16LE") : QStringLiteral("UTF-16BE"),
                {}};
    }
    if (QByteArrayView(bytes).isValidUtf8())
        return {QString::fromUtf8(bytes), kUtf8, {}};
    if (mostlyUtf8(QString::fromUtf8(bytes)))
        return repairedUtf8(bytes);
    QList<Candidate> clean;
    for (const QString &encoding : {kGb18030, kBig5}) {
        if (std::optional<QString> text = decodeCleanly(encoding, bytes))
            clean.append({encoding, std::move(*text)});
    }
    const Candidate *chosen = chooseAmong(bytes, clean);
    if (chosen == nullptr)
        return repairedUtf8(bytes);
    return {chosen->text, chosen->encoding == kGb18030 ? gbName(bytes) : chosen->encoding, {}};
}

} // namespace tessaly
