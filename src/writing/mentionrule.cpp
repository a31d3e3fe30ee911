/*
 * Finds a mention at the end of the text before the caret, and collects that text across block
 * boundaries.
 */
#include "writing/mentionrule.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace tessaly {

std::optional<Mention> detectMention(const QString &textBeforeCaret)
{
    static const QRegularExpression pattern(QStringLiteral("@([^\\s@]{0,%1})$").arg(mentionQueryLimit),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(textBeforeCaret.right(mentionLookBack));
    if (!match.hasMatch())
        return std::nullopt;
    // For "hi @Ann" the query is "ann" and the length 4, the sign included.
    return Mention{match.captured(1).toLower(), int(match.capturedLength(0))};
}

QString textBeforePosition(const QTextDocument &document, int position, int maxChars)
{
    QTextBlock block = document.findBlock(position);
    QString text;
    int end = position - block.position();
    // Walks backwards block by block until enough is gathered; the first block is cut at the
    // position, earlier ones are taken whole.
    while (block.isValid() && text.size() < maxChars) {
        text.prepend(block.text().left(end));
        block = block.previous();
        if (block.isValid()) {
            text.prepend(QLatin1Char('\n'));
            end = block.length() - 1;
        }
    }
    return text.right(maxChars);
}

} // namespace tessaly
