#include "writing/textcomparison.h"

#include <QList>

#include <dtl/dtl.hpp>

namespace tessaly {

namespace {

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

} // namespace

std::vector<TextPiece> compareTexts(const QString &before, const QString &after)
{
    const auto a = before.toUcs4();
    const auto b = after.toUcs4();
    dtl::Diff<char32_t, std::vector<char32_t>> diff(std::vector<char32_t>(a.begin(), a.end()),
                                                    std::vector<char32_t>(b.begin(), b.end()));
    diff.compose();
    std::vector<TextPiece> pieces;
    for (const auto &[element, info] : diff.getSes().getSequence()) {
        const TextPiece::Kind kind = kindOf(info.type);
        if (pieces.empty() || pieces.back().kind != kind)
            pieces.push_back({kind, {}});
        pieces.back().text.append(QString::fromUcs4(&element, 1));
    }
    return pieces;
}

} // namespace tessaly
