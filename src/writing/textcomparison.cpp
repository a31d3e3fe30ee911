#include "writing/textcomparison.h"

#include <QList>
#include <QStringList>

#include <dtl/dtl.hpp>

#include <functional>

namespace tessaly {

namespace {

// Past this many code points on either side of what changed, a character comparison could take
// seconds (its time grows with length times the number of changes): lines are compared instead.
constexpr qsizetype kCharacterLimit = 5000;

TextPiece::Kind kindOf(dtl::edit_t edit)
{
    switch (edit) {
    case dtl::SES_DELETE:
        return TextPiece::Kind::Removed;
    case dtl::SES_ADD:
        return TextPiece::Kind::Added;
    default:
        return TextPiece::Kind::Same;
    }
}

void add(std::vector<TextPiece> &pieces, TextPiece::Kind kind, const QString &text)
{
    if (text.isEmpty())
        return;
    if (pieces.empty() || pieces.back().kind != kind)
        pieces.push_back({kind, {}});
    pieces.back().text.append(text);
}

template <typename Element>
void compareSequences(std::vector<TextPiece> &pieces, const std::vector<Element> &a,
                      const std::vector<Element> &b, const std::function<QString(const Element &)> &textOf)
{
    dtl::Diff<Element, std::vector<Element>> diff(a, b);
    diff.compose();
    for (const auto &[element, info] : diff.getSes().getSequence())
        add(pieces, kindOf(info.type), textOf(element));
}

std::vector<char32_t> codePoints(QStringView text)
{
    const auto units = text.toUcs4();
    return {units.begin(), units.end()};
}

// Lines with their line feeds, so the pieces join back into the text.
std::vector<QString> lines(QStringView text)
{
    std::vector<QString> split;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        split.push_back(text.sliced(start, next - start).toString());
        start = next;
    }
    return split;
}

} // namespace

std::vector<TextPiece> compareTexts(const QString &before, const QString &after)
{
    // What both share at the start and the end is the same without comparing it, which leaves
    // only the edited stretch for the comparison.
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head])
        ++head;
    if (head > 0 && before[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (tail > 0 && before[before.size() - tail].isLowSurrogate())
        --tail;
    const QStringView removed = QStringView(before).sliced(head, before.size() - head - tail);
    const QStringView added = QStringView(after).sliced(head, after.size() - head - tail);

    std::vector<TextPiece> pieces;
    add(pieces, TextPiece::Kind::Same, before.left(head));
    if (removed.size() <= kCharacterLimit && added.size() <= kCharacterLimit)
        compareSequences<char32_t>(pieces, codePoints(removed), codePoints(added),
                                   [](const char32_t &c) { return QString::fromUcs4(&c, 1); });
    else
        compareSequences<QString>(pieces, lines(removed), lines(added),
                                  [](const QString &line) { return line; });
    add(pieces, TextPiece::Kind::Same, before.right(tail));
    return pieces;
}

} // namespace tessaly
