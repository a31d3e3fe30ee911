#pragma once

#include <QString>

namespace tessaly::test {

// Broken markup from pastes and imports: `depth` elements opened one inside the next, each
// followed by a numbered word, closed (when `close` is given) after the deepest, then one more
// paragraph. Every word must survive a read.
struct DeepMarkup
{
    const char *name;
    const char *open;
    const char *close;
    int depth;

    QString html() const
    {
        QString html = QStringLiteral("<p>first</p>");
        for (int i = 0; i < depth; ++i)
            html += QLatin1String(open) + QStringLiteral("w%1 ").arg(i);
        for (int i = 0; i < depth; ++i)
            html += QLatin1String(close);
        return html + QStringLiteral("<p>last</p>");
    }

    // The words in reading order, as plain text keeps them.
    QStringList words() const
    {
        QStringList words{QStringLiteral("first")};
        for (int i = 0; i < depth; ++i)
            words << QStringLiteral("w%1").arg(i);
        return words << QStringLiteral("last");
    }
};

inline const DeepMarkup deepMarkups[] = {
    {"UnclosedBold", "<b>", "", 300},
    {"NestedQuotes", "<blockquote>", "</blockquote>", 300},
    {"NestedLists", "<ul><li>", "</li></ul>", 300},
    {"NestedBlocks", "<div>", "</div>", 100000},
};

} // namespace tessaly::test
