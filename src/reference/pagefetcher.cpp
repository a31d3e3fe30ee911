/*
 * Loads one web page asynchronously and turns its bytes into a ReferenceSource. fetch() checks the
 * address and starts one timer for the whole job; start() sends a GET and collects the body;
 * finish() either calls start() again for a redirect or judges the status and hands the bytes to
 * sourceOf(). A shared Request carries the state through these steps and is kept alive by the
 * lambdas connected to the timer and the reply. Success and failure alike reach the caller through
 * the request's done callback.
 */
#include "reference/pagefetcher.h"

#include "import/textencoding.h"
#include "reference/referencehtml.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

namespace tessaly {

namespace {

bool isWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The charset a Content-Type names, else the one the page's own meta element declares.
QString declaredCharset(const QString &contentType, const QByteArray &body)
{
    static const QRegularExpression inHeader(QStringLiteral("charset\\s*=\\s*\"?([A-Za-z0-9_.:-]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Covers both ways to declare it, as [^>]* skips what stands before: a charset attribute of
    // its own, or a content attribute such as "text/html; charset=gbk", which gives "gbk".
    static const QRegularExpression inMeta(
        QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9_.:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (const auto match = inHeader.match(contentType); match.hasMatch())
        return match.captured(1);
    // Latin-1 maps each byte to one character, so the ASCII markup can be searched before the real
    // charset is known. A declaration after the first 4096 bytes is not seen.
    const auto match = inMeta.match(QString::fromLatin1(body.left(4096)));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The body as text in its declared charset; without one (or one Qt does not know) the bytes are
// told apart as a saved file's are. Nothing when they are not text.
std::optional<QString> decodeBody(const QByteArray &body, const QString &charset)
{
    if (body.contains('\0'))
        return std::nullopt;
    QString name = charset.toLower();
    // Pages labelled GB2312 or GBK are written in its superset in practice.
    if (name == QLatin1String("gb2312") || name == QLatin1String("gbk"))
        name = QStringLiteral("GB18030");
    if (!name.isEmpty()) {
        QStringDecoder decoder(name.toLatin1().constData());
        if (decoder.isValid()) {
            // The decoder converts only when its result becomes a QString, so the type must stay
            // spelled out: with auto, hasError() would be asked before a byte was decoded. A
            // faulty decode falls through to decodeText(), as an unknown charset does.
            QString text = decoder.decode(body);
            if (!decoder.hasError())
                return text;
        }
    }
    const DecodedText decoded = decodeText(body);
    if (!decoded.repairedLines.isEmpty())
        return std::nullopt;
    return decoded.text;
}

QString siteOf(const QUrl &url)
{
    QString host = url.host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

} // namespace

// State of one fetch across its redirects: the counter and the timer run on through all of them,
// while body and reply belong to the current request only.
struct PageFetcher::Request
{
    QUrl address;
    Done done;
    int redirects = 0;
    bool timedOut = false;
    QByteArray body;
    QPointer<QNetworkReply> reply;
    QTimer *timer = nullptr;
};

PageFetcher::PageFetcher(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // Redirects are followed here, where their number and scheme are checked.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void PageFetcher::fetch(const QString &address, Done done)
{
    // Adds the http scheme when the author typed none. An absolute local path becomes a file
    // address, which the scheme check below turns away.
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    auto request = std::make_shared<Request>();
    request->address = url;
    request->done = std::move(done);
    const auto failLater = [this, request](const QString &code) {
        QTimer::singleShot(0, this, [request, code] { request->done(ReferenceRead::failed(code)); });
    };
    if (isYoutubeAddress(address))
        return failLater(QStringLiteral("no_transcript"));
    if (!url.isValid() || !isWebScheme(url) || url.host().isEmpty())
        return failLater(QStringLiteral("fetch_failed"));
    request->timer = new QTimer(this);
    request->timer->setSingleShot(true);
    connect(request->timer, &QTimer::timeout, this, [request] {
        // Set before abort(), which emits finished() and so runs finish(); there the flag tells a
        // timeout from other failures.
        request->timedOut = true;
        if (request->reply)
            request->reply->abort();
    });
    request->timer->start(m_timeout);
    start(request, url);
}

void PageFetcher::start(const std::shared_ptr<Request> &request, const QUrl &url)
{
    QNetworkRequest get(url);
    get.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    get.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    get.setHeader(QNetworkRequest::UserAgentHeader,
                  QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) Tessaly"));
    get.setRawHeader("Accept", "text/html,application/xhtml+xml,text/plain;q=0.9,*/*;q=0.5");
    QNetworkReply *reply = m_network->get(get);
    request->reply = reply;
    // Drops what a redirect answer may have sent, or it would stand in front of the page's own
    // text.
    request->body.clear();
    connect(reply, &QNetworkReply::readyRead, this, [request, reply] {
        const qint64 room = maxBodyBytes - request->body.size();
        request->body.append(reply->read(std::max<qint64>(0, room)));
        // The rest of a very long page is not needed: what was read is kept.
        if (request->body.size() >= maxBodyBytes)
            reply->close();
    });
    connect(reply, &QNetworkReply::finished, this, [this, request, reply] { finish(request, reply); });
}

void PageFetcher::finish(const std::shared_ptr<Request> &request, QNetworkReply *reply)
{
    reply->deleteLater();
    const auto complete = [request](const ReferenceRead &read) {
        request->timer->deleteLater();
        request->done(read);
    };
    if (request->timedOut)
        return complete(ReferenceRead::failed(QStringLiteral("timeout")));
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400) {
        // The parsed header drops relative addresses; the raw one is resolved against the page.
        const QByteArray location = reply->rawHeader("Location").trimmed();
        const QUrl target = reply->url().resolved(QUrl(QString::fromUtf8(location)));
        // The counter goes up before the test: the fifth redirect compares 5 > 5 and is followed,
        // the sixth compares 6 > 5 and fails.
        if (++request->redirects > maxRedirects || location.isEmpty() || !target.isValid() ||
            !isWebScheme(target))
            return complete(ReferenceRead::failed(QStringLiteral("fetch_failed")));
        return start(request, target);
    }
    // Tested before the general status check, which would report these as "fetch_failed".
    if (status == 401 || status == 403 || status == 429)
        return complete(ReferenceRead::failed(QStringLiteral("blocked")));
    // Closing the reply at the limit can leave it with an error, so for a body that reached
    // maxBodyBytes the error is ignored and what was read is used. The status must still be 2xx.
    const bool cutShort = request->body.size() >= maxBodyBytes;
    if (status < 200 || status >= 300 || (reply->error() != QNetworkReply::NoError && !cutShort))
        return complete(ReferenceRead::failed(QStringLiteral("fetch_failed")));
    if (!cutShort)
        request->body.append(reply->readAll().left(maxBodyBytes - request->body.size()));
    ReferenceRead read =
        sourceOf(reply->url(), request->body, reply->header(QNetworkRequest::ContentTypeHeader).toString());
    // sourceOf() was given the address after redirects and took the site name from it; the url
    // goes back to the one that was asked for.
    if (read.source)
        read.source->url = request->address.toString();
    complete(read);
}

ReferenceRead PageFetcher::sourceOf(const QUrl &url, const QByteArray &body, const QString &contentType)
{
    // Cuts off the parameters: "text/html; charset=utf-8" becomes "text/html". A page sent without
    // a type is taken as HTML.
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    const bool html = type.isEmpty() || type == QLatin1String("text/html") ||
                      type == QLatin1String("application/xhtml+xml");
    if (!html && type != QLatin1String("text/plain"))
        return ReferenceRead::failed(QStringLiteral("no_content"));
    const std::optional<QString> text = decodeBody(body, declaredCharset(contentType, body));
    if (!text)
        return ReferenceRead::failed(QStringLiteral("no_content"));
    PageText page;
    if (html)
        page = readReferenceHtml(*text);
    else
        page.content = QString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    if (page.content.isEmpty())
        return ReferenceRead::failed(QStringLiteral("no_content"));
    ReferenceSource source;
    source.type = QStringLiteral("webpage");
    source.siteName = siteOf(url);
    source.title = page.title.isEmpty() ? source.siteName : page.title;
    source.description = page.description;
    source.content = cutReferenceText(page.content);
    source.contentLength = page.content.size();
    source.sourceName = source.siteName;
    source.url = url.toString();
    return {source, {}};
}

} // namespace tessaly
