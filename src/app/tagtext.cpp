/*
 * Converts between a tag list and its one-line text: "a, ,b" splits into a and b, which join as
 * "a, b".
 */
#include "app/tagtext.h"

namespace tessaly {

QStringList splitTags(const QString &text)
{
    QStringList tags;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

QString joinTags(const QStringList &tags)
{
    return tags.join(QStringLiteral(", "));
}

} // namespace tessaly
