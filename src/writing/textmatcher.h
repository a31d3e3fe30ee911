#pragma once

#include <QString>

#include <vector>

namespace tessaly {

struct SearchOptions
{
    bool matchCase = false;
    // Latin words only: a match must not run on into letters or digits on an edge that is one.
    bool wholeWord = false;
    // Traditional and Simplified forms of a character match alike.
    bool eitherScript = false;
};

// Finds a plain query in plain texts, the same way for the book's search and for its replace.
// Matches do not overlap and come in text order.
class TextMatcher final
{
public:
    struct Match
    {
        qsizetype position = 0;
        qsizetype length = 0;
    };

    TextMatcher(const QString &query, const SearchOptions &options);

    bool isEmpty() const { return m_query.isEmpty(); }
    std::vector<Match> matches(const QString &text) const;

private:
    bool atWordEdges(QStringView text, qsizetype position) const;

    QString m_query;
    SearchOptions m_options;
    bool m_cased = false;
};

} // namespace tessaly
