#pragma once

#include <httplib.h>
#include <microhttpd.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace tessaly::cloud {

// Writes one line to the standard error whole, so lines of several threads never interleave.
void logLine(std::string line);

// The HTTP server facing the internet, on libmicrohttpd: a thread per connection, a cap on the
// connections one client address holds and on the memory its request line and headers take, an
// idle deadline, and no body read before the admission check has seen the headers. Requests and
// replies are handed to the routes as cpp-httplib's plain Request and Response.
class HttpService
{
public:
    using Handler = std::function<void(const httplib::Request &, httplib::Response &)>;
    // From the headers alone, before any body is read: false, with the reply set, refuses it.
    using Admission = std::function<bool(const httplib::Request &, httplib::Response &)>;
    // What a route that throws answers.
    using Failure = std::function<void(httplib::Response &, const std::exception_ptr &)>;

    struct Limits
    {
        unsigned connectionsPerClient = 32;
        unsigned connections = 2048;
        unsigned idleSeconds = 20;
        std::size_t headBytes = 64 * 1024;
    };

    explicit HttpService(Limits limits);
    ~HttpService();
    HttpService(const HttpService &) = delete;
    HttpService &operator=(const HttpService &) = delete;

    void route(const std::string &method, const std::string &path, Handler handler);
    void setAdmission(Admission admission) { m_admission = std::move(admission); }
    void setFailure(Failure failure) { m_failure = std::move(failure); }

    // Serves until stop(); false when it cannot listen (the port is in use, say).
    bool listen(const std::string &host, int port);
    // Safe to call from a signal handler.
    void stop();

private:
    struct Exchange;

    static MHD_Result access(void *self, MHD_Connection *connection, const char *url, const char *method,
                             const char *version, const char *upload, std::size_t *uploadSize, void **state);
    static void completed(void *self, MHD_Connection *connection, void **state, MHD_RequestTerminationCode);
    void begin(MHD_Connection *connection, const char *url, const char *method, Exchange &exchange);
    void dispatch(Exchange &exchange);
    static MHD_Result reply(MHD_Connection *connection, Exchange &exchange);

    Limits m_limits;
    std::map<std::pair<std::string, std::string>, Handler> m_routes;
    Admission m_admission;
    Failure m_failure;
    int m_stopPipe[2] = {-1, -1};
};

} // namespace tessaly::cloud
