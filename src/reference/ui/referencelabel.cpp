/*
 * Builds the labels that show reference texts and source addresses, so that stored text is
 * displayed as written and only web addresses become anchors.
 */
#include "reference/ui/referencelabel.h"

#include "app/ui/stylerole.h"

#include <QLabel>
#include <QUrl>

namespace tessaly {

QLabel *referenceLabel(const char *role, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    StyleRole::set(label, role);
    return label;
}

QString referenceLinkHtml(const QString &url, const QString &text)
{
    // An address without a scheme, such as "page.html", yields an empty one here and so stays
    // text.
    const QString scheme = QUrl(url).scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return text.toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped());
}

QLabel *referenceLink(const QString &url, const QString &text, QWidget *parent)
{
    auto *link = new QLabel(parent);
    // Needed for the fallback too: it is escaped, and a plain label would show "&amp;" for "&".
    link->setTextFormat(Qt::RichText);
    link->setText(referenceLinkHtml(url, text));
    link->setOpenExternalLinks(true);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return link;
}

} // namespace tessaly
