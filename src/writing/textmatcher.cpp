#include "writing/textmatcher.h"

#include "app/scriptconverter.h"

namespace tessaly {

namespace {

bool isLatinWordCharacter(QChar c)
{
    return c.isLetterOrNumber() && c.script() == QChar::Script_Latin;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// One script for both sides; the converter maps character for character for all but a few
// phrases, and a text it would lengthen or shorten is compared as it stands.
QString folded(const QString &text)
{
    ConversionResult simplified = toSimplified(text);
    return simplified.ok() && simplified.text.size() == text.size() ? simplified.text : text;
}

} // namespace

TextMatcher::TextMatcher(const QString &query, const SearchOptions &options)
    : m_query(options.eitherScript ? folded(query) : query)
    , m_options(options)
    // A query without cased letters (Chinese, digits) matches the same either way, and the
    // case-sensitive search is several times faster.
    , m_cased(m_query.toLower() != m_query || m_query.toUpper() != m_query)
{}

bool TextMatcher::atWordEdges(QStringView text, qsizetype position) const
{
    const qsizetype end = position + m_query.size();
    const bool startEdge =
        !isLatinWordCharacter(m_query.front()) || position == 0 || !isWordCharacter(text[position - 1]);
    const bool endEdge =
        !isLatinWordCharacter(m_query.back()) || end == text.size() || !isWordCharacter(text[end]);
    return startEdge && endEdge;
}

std::vector<TextMatcher::Match> TextMatcher::matches(const QString &text) const
{
    std::vector<Match> found;
    if (m_query.isEmpty())
        return found;
    const QString haystack = m_options.eitherScript ? folded(text) : text;
    const Qt::CaseSensitivity sensitivity =
        m_options.matchCase || !m_cased ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype from = 0;
    while ((from = haystack.indexOf(m_query, from, sensitivity)) >= 0) {
        if (!m_options.wholeWord || atWordEdges(haystack, from)) {
            found.push_back({from, m_query.size()});
            from += m_query.size();
        } else {
            ++from;
        }
    }
    return found;
}

} // namespace tessaly
