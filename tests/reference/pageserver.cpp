/*
 * Runs a small HTTP server on a free local port, in its own thread, and gives each route one fixed
 * behaviour: a readable page, another encoding, an error status, binary bytes, a redirect, a huge
 * body or a stalled answer. Handlers run on the server's threads while a test reads the counter,
 * so m_mutex guards both m_requests and m_stopping. The constructor returns once the server runs,
 * and the destructor frees stalled handlers before it joins the thread.
 */
#include "pageserver.h"

#include <httplib.h>

#include <QByteArray>
#include <QStringEncoder>

namespace tessaly::test {

namespace {

const std::string kArticle = "<html><head><title>Azure Cloud Sect</title>"
                             "<meta name=\"description\" content=\"A sect of the north.\"></head><body>"
                             "<nav>Menu</nav><script>fetch('/steal')</script><img src=\"/tracker.png\">"
                             "<article><p>The Azure Cloud Sect forbids duels inside its mountain gate; "
                             "disciples who break the rule lose their cultivation and are sent away.</p>"
                             "<p>Its elders meet once a year to choose who may enter the inner hall.</p>"
                             "</article></body></html>";

std::string gbkPage()
{
    // The literal is UTF-16 here and is encoded to GB18030 at request time, so the bytes on the
    // wire are not UTF-8. GB18030 extends GBK, which is why the route can announce charset=gbk.
    const QString page =
        QStringLiteral("<html><head><title>青云宗</title></head><body>"
                       "<p>青云宗弟子不得于山门之内私斗，违者废去修为，逐出师门。</p></body></html>");
    const QByteArray bytes = QStringEncoder("GB18030").encode(page);
    return bytes.toStdString();
}

} // namespace

PageServer::PageServer()
    : m_server(std::make_unique<httplib::Server>())
{
    using httplib::Request;
    using httplib::Response;
    // Handlers copy this small lambda, but it captures this, so the copies all raise the same
    // counter. It takes and releases m_mutex itself and must not be called with the lock held,
    // because std::mutex is not recursive.
    const auto count = [this] {
        std::lock_guard lock(m_mutex);
        ++m_requests;
    };
    m_server->Get("/article", [count](const Request &, Response &response) {
        count();
        response.set_content(kArticle, "text/html; charset=utf-8");
    });
    m_server->Get("/gbk", [count](const Request &, Response &response) {
        count();
        response.set_content(gbkPage(), "text/html; charset=gbk");
    });
    m_server->Get("/missing", [count](const Request &, Response &response) {
        count();
        response.status = 404;
        response.set_content("<p>Not found</p>", "text/html");
    });
    m_server->Get("/forbidden", [count](const Request &, Response &response) {
        count();
        response.status = 403;
    });
    m_server->Get("/binary", [count](const Request &, Response &response) {
        count();
        // The length 16 is given because the text holds NUL bytes; without it the string would end
        // after the first 8 bytes.
        response.set_content(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "image/png");
    });
    m_server->Get("/binary-as-html", [count](const Request &, Response &response) {
        count();
        response.set_content(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "text/html");
    });
    m_server->Get("/to-file", [count](const Request &, Response &response) {
        count();
        response.set_redirect("file:///etc/passwd");
    });
    m_server->Get(R"(/hop/(\d+))", [count](const Request &request, Response &response) {
        count();
        // The number counts the redirects left: /hop/2 leads to /hop/1, then /hop/0, which serves
        // the article after three counted requests.
        const int left = std::stoi(request.matches[1]);
        if (left == 0)
            response.set_content(kArticle, "text/html");
        else
            response.set_redirect("/hop/" + std::to_string(left - 1));
    });
    m_server->Get("/huge", [count](const Request &, Response &response) {
        count();
        std::string body = "<html><body><article>";
        // Whole sentences are added until the body reaches 6 MiB (6291456 bytes), so it can
        // overshoot by less than one sentence.
        while (body.size() < 6 * 1024 * 1024)
            body += "The sect keeps its records in the northern library, far from the gate. ";
        response.set_content(body + "</article></body></html>", "text/html");
    });
    m_server->Get("/slow", [this, count](const Request &, Response &response) {
        count();
        std::unique_lock lock(m_mutex);
        // Waiting releases m_mutex, so other handlers and requests() go on meanwhile. The
        // predicate covers spurious wake-ups and a stop that came before the wait.
        m_release.wait(lock, [this] { return m_stopping; });
        response.set_content(kArticle, "text/html");
    });
    m_server->set_keep_alive_max_count(1);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::yield();
}

PageServer::~PageServer()
{
    {
        // The flag is set under the lock so that a /slow handler cannot miss it between testing
        // the predicate and sleeping. A handler left asleep would keep join() from returning.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_release.notify_all();
    m_server->stop();
    m_thread.join();
}

QString PageServer::url(const char *path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(QString::fromLatin1(path));
}

int PageServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

} // namespace tessaly::test
