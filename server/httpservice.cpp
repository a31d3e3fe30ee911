/*
 * Runs the HTTP server on libmicrohttpd while handlers see httplib's request and response types.
 * For each request access() is called several times: first begin() fills an Exchange from the
 * headers and asks the admission callback, then the body is gathered, and at last dispatch() runs
 * the route and reply() queues the answer. The Exchange lives in the library's per-request state
 * until completed() frees it. Routes and callbacks must be set before listen(), because connection
 * threads read them without a lock.
 */
#include "httpservice.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>

namespace tessaly::cloud {

namespace {

std::string clientAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return {};
    const sockaddr *address = info->client_addr;
    char text[INET6_ADDRSTRLEN] = {};
    const void *raw =
        address->sa_family == AF_INET6
            ? static_cast<const void *>(&reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr)
            : static_cast<const void *>(&reinterpret_cast<const sockaddr_in *>(address)->sin_addr);
    // An address that cannot be turned into text gives an empty string, as does a connection
    // without one.
    return ::inet_ntop(address->sa_family, raw, text, sizeof(text)) ? text : "";
}

MHD_Result addHeader(void *target, MHD_ValueKind, const char *name, const char *value)
{
    static_cast<httplib::Request *>(target)->headers.emplace(name, value ? value : "");
    return MHD_YES;
}

MHD_Result addParam(void *target, MHD_ValueKind, const char *name, const char *value)
{
    static_cast<httplib::Request *>(target)->params.emplace(name, value ? value : "");
    return MHD_YES;
}

void logLibraryError(void *, const char *format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof(text), format, arguments);
    std::string line(text);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    logLine("http: " + line);
}

// A reply written as its route produces it, so a long listing never sits in memory whole.
struct Stream
{
    httplib::ContentProvider provider;
    std::string buffer;
    std::size_t offset = 0;
    bool finished = false;
};

// The library calls this whenever it has room to send. Each provider call may produce more than
// fits, so the rest waits in buffer and offset marks how much has gone: 100 bytes with room for 60
// go out as 60, then 40.
ssize_t readStream(void *state, uint64_t position, char *buffer, std::size_t room)
{
    auto *stream = static_cast<Stream *>(state);
    // Loops because a provider call may write nothing, and returning 0 would not mean the end.
    // finished is looked at only once the buffer is drained, so data written along with done() is
    // still sent.
    while (stream->offset == stream->buffer.size()) {
        if (stream->finished)
            return MHD_CONTENT_READER_END_OF_STREAM;
        stream->buffer.clear();
        stream->offset = 0;
        httplib::DataSink sink;
        sink.write = [stream](const char *data, std::size_t size) {
            stream->buffer.append(data, size);
            return true;
        };
        sink.done = [stream] { stream->finished = true; };
        sink.is_writable = [] { return true; };
        // Ends the reply as an error, so the client can tell it from a complete one.
        if (!stream->provider(static_cast<std::size_t>(position), 0, sink))
            return MHD_CONTENT_READER_END_WITH_ERROR;
    }
    const std::size_t count = std::min(room, stream->buffer.size() - stream->offset);
    std::memcpy(buffer, stream->buffer.data() + stream->offset, count);
    stream->offset += count;
    return static_cast<ssize_t>(count);
}

void freeStream(void *state)
{
    delete static_cast<Stream *>(state);
}

} // namespace

void logLine(std::string line)
{
    // The line and its newline are written under one lock, so lines from different connection
    // threads do not mix even when a write is partial.
    static std::mutex writing;
    line += '\n';
    const std::lock_guard lock(writing);
    for (std::size_t written = 0; written < line.size();) {
        const ssize_t count = ::write(STDERR_FILENO, line.data() + written, line.size() - written);
        if (count <= 0)
            return;
        written += static_cast<std::size_t>(count);
    }
}

// One request and its answer, kept between the library's calls. replied is set once an answer has
// been decided, and completed() logs only then.
struct HttpService::Exchange
{
    httplib::Request request;
    httplib::Response response;
    bool replied = false;
};

HttpService::HttpService(Limits limits)
    : m_limits(limits)
{
    if (::pipe(m_stopPipe) != 0)
        throw std::runtime_error("cannot make the stop pipe");
}

HttpService::~HttpService()
{
    ::close(m_stopPipe[0]);
    ::close(m_stopPipe[1]);
}

void HttpService::route(const std::string &method, const std::string &path, Handler handler)
{
    // Registering the same method and path again replaces the earlier handler.
    m_routes[{method, path}] = std::move(handler);
}

bool HttpService::listen(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
        return false;
    const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> address(found, ::freeaddrinfo);
    // Each connection gets its own thread, so a handler may block on the database without holding
    // up others, but handlers run at the same time and must guard what they share.
    unsigned flags =
        MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_POLL | MHD_USE_ERROR_LOG;
    if (found->ai_family == AF_INET6)
        flags |= MHD_USE_IPv6;
    // Without MHD_OPTION_LISTENING_ADDRESS_REUSE only SO_REUSEADDR is set: a port in use stays refused.
    MHD_Daemon *daemon = MHD_start_daemon(
        flags, static_cast<uint16_t>(port), nullptr, nullptr, &access, this, MHD_OPTION_EXTERNAL_LOGGER,
        &logLibraryError, nullptr, MHD_OPTION_SOCK_ADDR, found->ai_addr, MHD_OPTION_CONNECTION_LIMIT,
        m_limits.connections, MHD_OPTION_PER_IP_CONNECTION_LIMIT, m_limits.connectionsPerClient,
        MHD_OPTION_CONNECTION_TIMEOUT, m_limits.idleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        m_limits.headBytes, MHD_OPTION_NOTIFY_COMPLETED, &completed, this, MHD_OPTION_END);
    if (!daemon)
        return false;
    char byte = 0;
    // Holds the calling thread until stop() writes its byte; a signal that interrupts the read
    // only starts it again.
    while (::read(m_stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    MHD_stop_daemon(daemon);
    return true;
}

void HttpService::stop()
{
    // The byte stays in the pipe, so a stop() that comes before listen() reaches its read is not
    // lost.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_stopPipe[1], &byte, 1);
}

MHD_Result HttpService::access(void *self, MHD_Connection *connection, const char *url, const char *method,
                               const char *, const char *upload, std::size_t *uploadSize, void **state)
{
    auto *service = static_cast<HttpService *>(self);
    // The first call comes with the headers only. Answering here, when admission refused, means
    // the body is never gathered.
    if (!*state) {
        auto exchange = std::make_unique<Exchange>();
        service->begin(connection, url, method, *exchange);
        Exchange &started = *exchange;
        *state = exchange.release();
        return started.replied ? reply(connection, started) : MHD_YES;
    }
    auto &exchange = *static_cast<Exchange *>(*state);
    // Setting the size to 0 tells the library that the whole piece was taken. A later call with
    // size 0 marks the end of the body.
    if (*uploadSize) {
        exchange.request.body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    service->dispatch(exchange);
    return reply(connection, exchange);
}

void HttpService::begin(MHD_Connection *connection, const char *url, const char *method, Exchange &exchange)
{
    httplib::Request &request = exchange.request;
    request.method = method;
    request.path = url;
    request.remote_addr = clientAddress(connection);
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &addHeader, &request);
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &addParam, &request);
    if (m_admission && !m_admission(request, exchange.response)) {
        exchange.replied = true;
        return;
    }
    // Reserved only after admission has checked the length against the route's limit, and saves
    // growing the string piece by piece.
    if (const std::string length = request.get_header_value("Content-Length"); !length.empty())
        request.body.reserve(std::stoull(length));
}

void HttpService::dispatch(Exchange &exchange)
{
    const auto found = m_routes.find({exchange.request.method, exchange.request.path});
    exchange.replied = true;
    // Method and path must both match exactly, so a known path with another method is also a 404.
    if (found == m_routes.end()) {
        exchange.response.status = 404;
        return;
    }
    try {
        found->second(exchange.request, exchange.response);
    } catch (...) {
        // Drops whatever the handler had already set, so the error reply carries no leftover
        // headers or body.
        exchange.response = httplib::Response();
        if (m_failure)
            m_failure(exchange.response, std::current_exception());
        else
            exchange.response.status = 500;
    }
}

MHD_Result HttpService::reply(MHD_Connection *connection, Exchange &exchange)
{
    httplib::Response &response = exchange.response;
    // httplib leaves the status at -1 until someone sets it, so a handler that only fills in
    // content means 200.
    if (response.status < 0)
        response.status = 200;
    // A streamed reply has no known size, and its Stream belongs to the response, which frees it
    // through freeStream. A plain body is copied, so it does not depend on the Exchange staying
    // alive.
    MHD_Response *out =
        response.content_provider_
            ? MHD_create_response_from_callback(
                  MHD_SIZE_UNKNOWN, 256 * 1024, &readStream,
                  new Stream{std::move(response.content_provider_), {}, 0, false}, &freeStream)
            : MHD_create_response_from_buffer(response.body.size(), response.body.data(),
                                              MHD_RESPMEM_MUST_COPY);
    if (!out)
        return MHD_NO;
    for (const auto &[name, value] : response.headers)
        MHD_add_response_header(out, name.c_str(), value.c_str());
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), out);
    // Gives up only this function's reference; a queued response is kept by the library until it
    // is sent.
    MHD_destroy_response(out);
    return queued;
}

void HttpService::completed(void *, MHD_Connection *, void **state, MHD_RequestTerminationCode)
{
    // Takes back the ownership access() released. The state is null when a request ended before
    // access() was called for it.
    const std::unique_ptr<Exchange> exchange(static_cast<Exchange *>(*state));
    *state = nullptr;
    if (exchange && exchange->replied)
        logLine(exchange->request.method + " " + exchange->request.path + " " +
                std::to_string(exchange->response.status));
}

} // namespace tessaly::cloud
