/*
 * Decides which words become links and which links may be opened, each by its own test.
 */
#include "writing/weblinks.h"

#include <QRegularExpression>
#include <QUrl>

namespace tessaly {

std::optional<QString> webAddressHref(const QString &word)
{
    static const QRegularExpression mail(QStringLiteral("^mailto:[^\\s@<>\"]+@[^\\s@<>\"]+\\.[A-Za-z]{2,}$"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression web(QStringLiteral("^https?://[^\\s<>\"]+$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression www(QStringLiteral("^www\\.[^\\s<>\"]+\\.[^\\s<>\"]+$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // Returned as typed, before the host check below, since a mail address has no host part in a
    // QUrl.
    if (mail.match(word).hasMatch())
        return word;
    QString href;
    if (web.match(word).hasMatch())
        href = word;
    else if (www.match(word).hasMatch())
        href = QStringLiteral("https://") + word;
    else
        return std::nullopt;
    // The patterns accept nearly any characters after the prefix, so a strict parse checks the
    // rest. A host such as "intranet" is refused for having no dot.
    const QUrl url(href, QUrl::StrictMode);
    if (!url.isValid() ||
        !(url.host().contains(QLatin1Char('.')) || url.host() == QLatin1String("localhost")))
        return std::nullopt;
    return href;
}

bool isOpenableLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // QUrl keeps the mail address in the path, so that is what must not be empty.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace tessaly
