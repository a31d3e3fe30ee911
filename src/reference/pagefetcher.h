#pragma once

#include "reference/referencesource.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace tessaly {

// Reads one web page the author asked for, as data: over HTTP or HTTPS only, following at most
// five redirects (none to another scheme), keeping at most 5 MB of the body and giving up after
// 15 seconds. Nothing the page names is fetched. The page's declared charset is honoured.
class PageFetcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageFetcher)

public:
    using Done = std::function<void(const ReferenceRead &)>;

    static constexpr int maxRedirects = 5;
    static constexpr qint64 maxBodyBytes = 5 * 1024 * 1024;
    static constexpr std::chrono::milliseconds defaultTimeout{15000};

    explicit PageFetcher(QObject *parent = nullptr);

    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // done runs later, never inside this call, and not once the fetcher is gone.
    void fetch(const QString &address, Done done);

    // The source a page's bytes give: HTML is read as the library reads pages, plain text as it
    // is; anything else, or no text, fails with "no_content".
    static ReferenceRead sourceOf(const QUrl &url, const QByteArray &body, const QString &contentType);

private:
    struct Request;
    void start(const std::shared_ptr<Request> &request, const QUrl &url);
    void finish(const std::shared_ptr<Request> &request, QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    std::chrono::milliseconds m_timeout = defaultTimeout;
};

} // namespace tessaly
