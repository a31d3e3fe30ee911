// tessaly-cloud under load on loopback, with the body and slow-client attacks running beside it,
// against pgbench running the service's own statements in the same run. Started by
// scripts/cloudbench.sh, which makes a throw-away PostgreSQL cluster and starts the service.
//
// usage: cloud_bench PORT KEY OUTBOX DATABASE_URL SERVICE_PID
#include "median.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

using tessaly::bench::median;

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int connections = 50;
constexpr auto phase = std::chrono::seconds(5);
constexpr int runs = 3;

struct Options
{
    int port = 0;
    std::string key;
    std::string outbox;
    std::string databaseUrl;
    int servicePid = 0;
};

struct Figures
{
    double rate = 0;
    double p50 = 0;
    double p99 = 0;
    long failures = 0;
};

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Figures figuresOf(std::vector<double> latencies, double seconds, long failures)
{
    Figures figures{double(latencies.size()) / seconds, 0, 0, failures};
    if (latencies.empty())
        return figures;
    std::sort(latencies.begin(), latencies.end());
    figures.p50 = latencies[latencies.size() / 2];
    figures.p99 = latencies[std::min(latencies.size() - 1, latencies.size() * 99 / 100)];
    return figures;
}

// Sign-in codes as the service writes them to the outbox, by address.
class MailWatcher
{
public:
    explicit MailWatcher(std::string outbox)
        : m_outbox(std::move(outbox))
        , m_inotify(::inotify_init1(IN_NONBLOCK))
    {
        std::filesystem::create_directories(m_outbox);
        ::inotify_add_watch(m_inotify, m_outbox.c_str(), IN_MOVED_TO);
        m_thread = std::thread([this] { watch(); });
    }
    ~MailWatcher()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_inotify);
    }

    std::string code(const std::string &email)
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait_for(lock, std::chrono::seconds(10), [&] { return m_codes.count(email) > 0; });
        const auto found = m_codes.find(email);
        return found == m_codes.end() ? std::string() : found->second;
    }

private:
    void watch()
    {
        static const std::regex pattern("To: (\\S+)\r\n[\\s\\S]*code is (\\d{6})");
        alignas(inotify_event) char buffer[64 * 1024];
        while (!m_stop) {
            const ssize_t count = ::read(m_inotify, buffer, sizeof(buffer));
            if (count <= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            for (ssize_t offset = 0; offset < count;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
                offset += ssize_t(sizeof(inotify_event) + event->len);
                std::ifstream file(m_outbox + "/" + event->name);
                const std::string text((std::istreambuf_iterator<char>(file)), {});
                std::smatch match;
                if (std::regex_search(text, match, pattern)) {
                    const std::lock_guard lock(m_mutex);
                    m_codes[match[1]] = match[2];
                    m_arrived.notify_all();
                }
            }
        }
    }

    std::string m_outbox;
    int m_inotify;
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::map<std::string, std::string> m_codes;
    std::thread m_thread;
};

// One operation on a kept-alive connection: its latency in ms, or a negative value when it failed.
using Operation = std::function<double(int connection, long iteration, httplib::Client &client)>;

Figures load(const Options &options, const Operation &operation)
{
    std::vector<std::vector<double>> latencies(connections);
    std::atomic<long> failures = 0;
    const auto deadline = Clock::now() + phase;
    std::vector<std::thread> threads;
    for (int i = 0; i < connections; ++i)
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", options.port);
            client.set_keep_alive(true);
            // A request's headers and body go out in two writes: without this the body waits for
            // the service's delayed acknowledgement, as no real client lets it.
            client.set_tcp_nodelay(true);
            client.set_read_timeout(30);
            for (long n = 0; Clock::now() < deadline; ++n) {
                const double ms = operation(i, n, client);
                if (ms < 0)
                    ++failures;
                else
                    latencies[std::size_t(i)].push_back(ms);
            }
        });
    const auto start = Clock::now();
    for (auto &thread : threads)
        thread.join();
    std::vector<double> all;
    for (const auto &some : latencies)
        all.insert(all.end(), some.begin(), some.end());
    return figuresOf(all, std::chrono::duration<double>(Clock::now() - start).count(), failures);
}

int rawConnection(int port, const char *source)
{
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &local.sin_addr);
    ::bind(sock, reinterpret_cast<sockaddr *>(&local), sizeof(local));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(sock, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

bool sendAll(int sock, std::string_view text)
{
    return ::send(sock, text.data(), text.size(), MSG_NOSIGNAL) == ssize_t(text.size());
}

// Fifty connections trickling a request a byte a second, and four clients sending 400 MB bodies
// without a key, while the peak resident memory of the service is sampled.
class Attacks
{
public:
    explicit Attacks(const Options &options)
        : m_options(options)
    {
        m_threads.emplace_back([this] { trickle(); });
        for (int i = 0; i < 4; ++i)
            m_threads.emplace_back([this] { flood(); });
        m_threads.emplace_back([this] { sample(); });
    }
    ~Attacks()
    {
        m_stop = true;
        for (auto &thread : m_threads)
            thread.join();
    }
    long peakKb() const { return m_peakKb; }
    long refused() const { return m_refused; }

private:
    void trickle()
    {
        std::vector<int> slow(50, -1);
        while (!m_stop) {
            for (int &sock : slow) {
                if (sock < 0 && (sock = rawConnection(m_options.port, "127.0.0.2")) >= 0)
                    sendAll(sock, "GET /health HTTP/1.1\r\nHo");
                else if (sock >= 0 && !sendAll(sock, "s")) {
                    ::close(sock);
                    sock = -1;
                }
            }
            for (int i = 0; i < 10 && !m_stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        for (const int sock : slow)
            if (sock >= 0)
                ::close(sock);
    }

    void flood()
    {
        const std::string chunk(1 << 20, 'x');
        while (!m_stop) {
            const int sock = rawConnection(m_options.port, "127.0.0.3");
            if (sock < 0)
                continue;
            sendAll(sock, "POST /rest/v1/workspace_backups HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Content-Type: application/json\r\nContent-Length: 419430400\r\n\r\n");
            for (int sent = 0; sent < 400 && !m_stop && sendAll(sock, chunk); ++sent) {
            }
            ++m_refused;
            ::close(sock);
        }
    }

    void sample()
    {
        while (!m_stop) {
            std::ifstream status("/proc/" + std::to_string(m_options.servicePid) + "/status");
            std::string line;
            while (std::getline(status, line))
                if (line.starts_with("VmRSS:"))
                    m_peakKb = std::max(m_peakKb.load(), std::stol(line.substr(6)));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const Options &m_options;
    std::atomic<bool> m_stop = false;
    std::atomic<long> m_peakKb = 0;
    std::atomic<long> m_refused = 0;
    std::vector<std::thread> m_threads;
};

httplib::Headers headers(const Options &options, const std::string &token = {})
{
    httplib::Headers out{{"apikey", options.key}};
    if (!token.empty())
        out.emplace("Authorization", "Bearer " + token);
    return out;
}

double timed(const std::function<bool()> &call)
{
    const auto start = Clock::now();
    return call() ? millisecondsSince(start) : -1;
}

json signIn(const Options &options, MailWatcher &mail, httplib::Client &client, const std::string &email,
            const std::string &forwarded, double *ms)
{
    httplib::Headers sent = headers(options);
    sent.emplace("X-Forwarded-For", forwarded);
    const auto start = Clock::now();
    const auto asked = client.Post("/auth/v1/otp", sent, json{{"email", email}}.dump(), "application/json");
    const double askMs = millisecondsSince(start);
    if (!asked || asked->status != 200)
        return {};
    const std::string code = mail.code(email);
    const auto verifyStart = Clock::now();
    const auto verified =
        client.Post("/auth/v1/verify", sent,
                    json{{"email", email}, {"token", code}, {"type", "email"}}.dump(), "application/json");
    *ms = askMs + millisecondsSince(verifyStart);
    return verified && verified->status == 200 ? json::parse(verified->body) : json();
}

std::string rateLimitSql(const std::string &bucket)
{
    return "INSERT INTO cloud_rate_limits AS r (bucket, window_start, hits) VALUES (" + bucket +
           ", now(), 1) ON CONFLICT (bucket) DO UPDATE SET window_start = CASE WHEN r.window_start > now() - "
           "make_interval(secs => 900) THEN r.window_start ELSE now() END, hits = CASE WHEN r.window_start > "
           "now() - make_interval(secs => 900) THEN r.hits + 1 ELSE 1 END RETURNING hits;\n";
}

// The statements a sign-in runs (a code asked for, then verified), one transaction each as there.
std::string signInScript()
{
    const std::string email = "('pg' || :n || '@example.com')";
    return "\\set n random(1, 2000000000)\n"
           "DELETE FROM cloud_rate_limits WHERE window_start < now() - interval '1 day';\n" +
           rateLimitSql("'code-client:' || :n") + rateLimitSql("'code-address:' || :n") +
           "BEGIN;\nINSERT INTO cloud_users (email) VALUES (" + email +
           ") ON CONFLICT (email) DO NOTHING;\n"
           "INSERT INTO cloud_sign_in_codes (email, code_hash, expires_at, tries) VALUES (" +
           email +
           ", md5(:n::text), now() + interval '10 minutes', 0) ON CONFLICT (email) DO UPDATE SET code_hash = "
           "EXCLUDED.code_hash, expires_at = EXCLUDED.expires_at, tries = 0;\nCOMMIT;\n" +
           rateLimitSql("'verify-client:' || :n") + rateLimitSql("'verify-address:' || :n") +
           "BEGIN;\nSELECT code_hash, expires_at > now(), tries FROM cloud_sign_in_codes WHERE email = " +
           email +
           " FOR UPDATE;\nSELECT hits FROM cloud_rate_limits WHERE bucket = 'failed-tries:' || :n AND "
           "window_start > now() - make_interval(secs => 3600);\nDELETE FROM cloud_sign_in_codes WHERE email "
           "= " +
           email + ";\nSELECT id FROM cloud_users WHERE email = " + email +
           ";\nCOMMIT;\n"
           "INSERT INTO cloud_sessions (user_id, refresh_hash, expires_at) SELECT id, md5(random()::text), "
           "now() + interval '30 days' FROM cloud_users WHERE email = " +
           email + " RETURNING id;\n";
}

// The statements an upload runs: the session checked before the body and again by the route,
// then the row inserted as the member role and returned as the client asks for it.
std::string uploadScript(const std::string &sessionId, const std::string &userId, const std::string &row)
{
    const std::string session = "SELECT u.id, u.email FROM cloud_sessions s JOIN cloud_users u ON u.id = "
                                "s.user_id WHERE s.id = '" +
                                sessionId + "'::uuid AND s.expires_at > now();\n";
    return session + session +
           "BEGIN;\nSET LOCAL ROLE tessaly_cloud_member;\nSELECT set_config('tessaly.user_id', '" + userId +
           "', true);\nWITH inserted AS (INSERT INTO workspace_backups (user_id, label, version, "
           "payload_json) "
           "SELECT user_id, label, version, payload_json FROM json_to_record('" +
           row +
           "'::json) AS row(user_id uuid, label text, version integer, payload_json json) RETURNING *) "
           "SELECT coalesce(json_agg(r), '[]'::json)::text FROM (SELECT \"id\" AS \"id\", \"label\" AS "
           "\"label\", "
           "\"version\" AS \"version\", \"created_at\" AS \"created_at\", payload_json->>'exportedAt' AS "
           "\"exportedAt\" FROM inserted ORDER BY created_at DESC) r;\nCOMMIT;\n";
}

double pgbench(const Options &options, const std::string &script)
{
    const std::string path =
        std::filesystem::temp_directory_path() / ("cloud-bench-" + std::to_string(::getpid()) + ".sql");
    std::ofstream(path) << script;
    const std::string command = "pgbench -n -M extended -c " + std::to_string(connections) + " -j 8 -T " +
                                std::to_string(phase.count()) + " -f " + path + " '" + options.databaseUrl +
                                "' 2>&1";
    FILE *pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof(buffer), pipe))
        output += buffer;
    if (pipe)
        ::pclose(pipe);
    std::filesystem::remove(path);
    static const std::regex tps("tps = ([0-9.]+)");
    std::smatch match;
    if (!std::regex_search(output, match, tps)) {
        std::cerr << output;
        return 0;
    }
    return std::stod(match[1]);
}

void print(const char *name, const Figures &figures)
{
    std::printf("  %-28s %9.0f /s  p50 %7.2f ms  p99 %7.2f ms  failures %ld\n", name, figures.rate,
                figures.p50, figures.p99, figures.failures);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::cerr << "usage: cloud_bench PORT KEY OUTBOX DATABASE_URL SERVICE_PID\n";
        return 2;
    }
    const Options options{std::atoi(argv[1]), argv[2], argv[3], argv[4], std::atoi(argv[5])};
    MailWatcher mail(options.outbox);
    httplib::Client setup("127.0.0.1", options.port);
    double ignored = 0;
    const json session = signIn(options, mail, setup, "bench-owner@example.com", "10.255.0.1", &ignored);
    if (!session.contains("access_token")) {
        std::cerr << "cloud_bench: cannot sign in\n";
        return 1;
    }
    // Uploads go to another user, so that the listed user keeps its twenty backups.
    const json uploader = signIn(options, mail, setup, "bench-uploader@example.com", "10.255.0.2", &ignored);
    if (!uploader.contains("access_token")) {
        std::cerr << "cloud_bench: cannot sign in\n";
        return 1;
    }
    const std::string token = session["access_token"];
    const std::string userId = session["user"]["id"];
    const std::string uploaderToken = uploader["access_token"];
    const std::string uploaderId = uploader["user"]["id"];
    pqxx::connection database(options.databaseUrl);
    const std::string sessionId =
        pqxx::work(database)
            .exec_params1("SELECT id FROM cloud_sessions WHERE user_id = $1 LIMIT 1", userId)[0]
            .as<std::string>();
    const std::string columns = "id,label,version,created_at,exportedAt:payload_json->>exportedAt";
    const json document{{"version", 1},
                        {"exportedAt", "2026-03-05T10:00:00.000Z"},
                        {"tables", {{"chapters", {{{"id", "c1"}, {"content", std::string(1 << 20, 'x')}}}}}}};
    const std::string row =
        json{{"user_id", userId}, {"label", "bench"}, {"version", 1}, {"payload_json", document}}.dump();
    const std::string upload =
        json{{"user_id", uploaderId}, {"label", "bench"}, {"version", 1}, {"payload_json", document}}.dump();
    for (int i = 0; i < 20; ++i)
        setup.Post("/rest/v1/workspace_backups?select=" + columns, headers(options, token), row,
                   "application/json");
    const std::string listing =
        "/rest/v1/workspace_backups?select=" + columns + "&user_id=eq." + userId + "&order=created_at.desc";

    std::map<std::string, std::vector<double>> results;
    for (int run = 1; run <= runs; ++run) {
        std::printf("run %d\n", run);
        Figures list, signIns, uploads;
        long peakKb = 0;
        long refused = 0;
        {
            const Attacks attacks(options);
            list = load(options, [&](int, long, httplib::Client &client) {
                return timed([&] {
                    const auto reply = client.Get(listing, headers(options, token));
                    return reply && reply->status == 200;
                });
            });
            signIns = load(options, [&](int connection, long n, httplib::Client &client) {
                double ms = -1;
                std::ostringstream email;
                email << 'b' << run << '-' << connection << '-' << n << "@example.com";
                std::ostringstream forwarded;
                forwarded << "10." << connection << '.' << n / 256 % 256 << '.' << n % 256;
                return signIn(options, mail, client, email.str(), forwarded.str(), &ms)
                               .contains("access_token")
                           ? ms
                           : -1;
            });
            uploads = load(options, [&](int, long, httplib::Client &client) {
                return timed([&] {
                    const auto reply =
                        client.Post("/rest/v1/workspace_backups?select=" + columns,
                                    headers(options, uploaderToken), upload, "application/json");
                    return reply && reply->status == 201;
                });
            });
            peakKb = attacks.peakKb();
            refused = attacks.refused();
        }
        const double pgSignIns = pgbench(options, signInScript());
        const double pgUploads = pgbench(options, uploadScript(sessionId, uploaderId, upload));
        print("listing backups", list);
        print("sign-in (code + verify)", signIns);
        print("upload of 1 MB", uploads);
        std::printf("  pgbench sign-in statements %9.0f /s  service/pgbench %.2f\n", pgSignIns,
                    signIns.rate / pgSignIns);
        std::printf("  pgbench upload statements  %9.0f /s  service/pgbench %.2f\n", pgUploads,
                    uploads.rate / pgUploads);
        std::printf("  service peak memory %ld MB beside the attacks (%ld large bodies refused)\n",
                    peakKb / 1024, refused);
        results["listing/s"].push_back(list.rate);
        results["listing p99 ms"].push_back(list.p99);
        results["sign-in/s"].push_back(signIns.rate);
        results["sign-in p99 ms"].push_back(signIns.p99);
        results["sign-in / pgbench"].push_back(signIns.rate / pgSignIns);
        results["upload/s"].push_back(uploads.rate);
        results["upload p99 ms"].push_back(uploads.p99);
        results["upload / pgbench"].push_back(uploads.rate / pgUploads);
        results["peak memory MB"].push_back(double(peakKb) / 1024);
    }
    std::printf("medians of %d runs\n", runs);
    for (const auto &[name, values] : results)
        std::printf("  %-20s %10.2f\n", name.c_str(), median(values));
    return 0;
}
