/*
 * Builds the service's settings from two maps of the same shape, one read from a file and one from
 * the environment. makeServerConfig and makeDatabaseSetup merge the two, look names up under a
 * common prefix and check what is required. An empty value counts as unset, so the defaults in the
 * structs survive it. The first problem found is written to *error and ends the work with nullopt,
 * so the error pointer must be valid.
 */
#include "serverconfig.h"

#include <charconv>
#include <fstream>

namespace tessaly::cloud {

namespace {

// Map keys carry this prefix, and valueOf adds it to the short names used below. A line in the
// file whose name lacks it is stored but not looked up.
constexpr std::string_view prefix = "TESSALY_CLOUD_";

std::string trimmed(std::string_view text)
{
    // The set includes \r, so a file with Windows line ends reads the same.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

std::optional<int> number(const std::string &text, int low, int high)
{
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both bounds are inclusive, and the whole text must be used up: "80x" and an empty text are
    // refused.
    if (failure != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool parseListen(const std::string &text, ServerConfig &config)
{
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const auto port = number(text.substr(colon + 1), 0, 65535);
    if (!port)
        return false;
    // Assigned only once the port has passed, so a refused text leaves config as it was.
    config.listenHost = text.substr(0, colon);
    config.listenPort = *port;
    return true;
}

// file, then environment over it.
SettingMap merged(const SettingMap &file, const SettingMap &environment)
{
    SettingMap settings = file;
    // A variable that is set but empty still replaces the file's value, which brings the setting
    // back to its default.
    for (const auto &[name, value] : environment)
        settings[name] = value;
    return settings;
}

std::string valueOf(const SettingMap &settings, const char *name)
{
    const auto found = settings.find(std::string(prefix) + name);
    return found == settings.end() ? std::string() : found->second;
}

// A whole number setting within [low, high]; false (with error) when set to anything else.
bool assignNumber(const SettingMap &settings, const char *name, int low, int high, int &target,
                  std::string *error)
{
    const std::string text = valueOf(settings, name);
    // Unset or empty is no error: target keeps the default it came with.
    if (text.empty())
        return true;
    const auto parsed = number(text, low, high);
    if (!parsed) {
        *error = std::string(prefix) + name + " must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
    }
    target = *parsed;
    return true;
}

} // namespace

std::optional<SettingMap> readSettingFile(const std::string &path, std::string *error)
{
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read the configuration file " + path;
        return std::nullopt;
    }
    SettingMap settings;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Trimming comes before the tests, so an indented # also starts a comment. A # further
        // along the line belongs to the value.
        const std::string text = trimmed(line);
        if (text.empty() || text.front() == '#')
            continue;
        // The first equals sign splits the line, so a value may contain more of them: "A=b=c"
        // gives A the value "b=c".
        const auto equals = text.find('=');
        if (equals == std::string::npos || equals == 0) {
            *error = path + ":" + std::to_string(lineNumber) + ": expected NAME=value";
            return std::nullopt;
        }
        // When a name is repeated, the later line wins.
        settings[trimmed(std::string_view(text).substr(0, equals))] =
            trimmed(std::string_view(text).substr(equals + 1));
    }
    return settings;
}

SettingMap environmentSettings(char **environment)
{
    SettingMap settings;
    // The array ends with a null pointer; a null array gives an empty map.
    for (char **entry = environment; entry && *entry; ++entry) {
        const std::string_view text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string_view::npos && text.starts_with(prefix))
            settings[std::string(text.substr(0, equals))] = trimmed(text.substr(equals + 1));
    }
    return settings;
}

std::optional<ServerConfig> makeServerConfig(const SettingMap &file, const SettingMap &environment,
                                             std::string *error)
{
    const SettingMap settings = merged(file, environment);
    const auto value = [&settings](const char *name) { return valueOf(settings, name); };
    // Overwrites the target only with a non-empty value, which is what preserves defaults such as
    // the Google addresses.
    const auto assign = [&value](const char *name, std::string &target) {
        if (const std::string text = value(name); !text.empty())
            target = text;
    };

    ServerConfig config;
    assign("DATABASE_URL", config.databaseUrl);
    assign("PUBLISHABLE_KEY", config.publishableKey);
    assign("TOKEN_SECRET", config.tokenSecret);
    assign("OUTBOX", config.outbox);
    assign("SMTP_URL", config.smtpUrl);
    assign("SMTP_FROM", config.smtpFrom);
    assign("PUBLIC_URL", config.publicUrl);
    assign("TRUSTED_PROXY", config.trustedProxy);
    assign("GOOGLE_CLIENT_ID", config.googleClientId);
    assign("GOOGLE_CLIENT_SECRET", config.googleClientSecret);
    assign("GOOGLE_AUTH_URL", config.googleAuthUrl);
    assign("GOOGLE_TOKEN_URL", config.googleTokenUrl);
    assign("GOOGLE_USERINFO_URL", config.googleUserInfoUrl);

    if (const std::string listen = value("LISTEN"); !listen.empty() && !parseListen(listen, config)) {
        *error = "TESSALY_CLOUD_LISTEN must be host:port";
        return std::nullopt;
    }
    // The chain stops at the first bad number, so error describes that one. The upper limit for
    // access tokens is 7 days, 604800 seconds.
    if (!assignNumber(settings, "ACCESS_TOKEN_SECONDS", 1, 7 * 24 * 3600, config.accessTokenSeconds, error) ||
        !assignNumber(settings, "REFRESH_TOKEN_DAYS", 1, 365, config.refreshTokenDays, error) ||
        !assignNumber(settings, "CONNECTIONS_PER_CLIENT", 1, 1000, config.connectionsPerClient, error) ||
        !assignNumber(settings, "DATABASE_CONNECTIONS", 1, 1000, config.databaseConnections, error))
        return std::nullopt;
    // Only the exact text "true" turns this on; "1" or "TRUE" leaves TLS required.
    config.smtpPlain = value("SMTP_PLAIN") == "true";
    // Signing with a short or well-known secret would let anyone forge sessions.
    if (config.tokenSecret.size() < 32) {
        *error = "TESSALY_CLOUD_TOKEN_SECRET must be set to at least 32 characters";
        return std::nullopt;
    }
    if (config.databaseUrl.empty() || config.publishableKey.empty()) {
        *error = "TESSALY_CLOUD_DATABASE_URL and TESSALY_CLOUD_PUBLISHABLE_KEY must be set";
        return std::nullopt;
    }
    // One of the two is enough; with both set, Mailer uses SMTP.
    if (config.outbox.empty() && config.smtpUrl.empty()) {
        *error = "set TESSALY_CLOUD_OUTBOX or TESSALY_CLOUD_SMTP_URL to deliver sign-in codes";
        return std::nullopt;
    }
    if (config.publicUrl.empty())
        config.publicUrl = "http://" + config.listenHost + ":" + std::to_string(config.listenPort);
    return config;
}

std::optional<DatabaseSetup> makeDatabaseSetup(const SettingMap &file, const SettingMap &environment,
                                               std::string *error)
{
    const SettingMap settings = merged(file, environment);
    DatabaseSetup setup;
    setup.adminUrl = valueOf(settings, "ADMIN_DATABASE_URL");
    if (const std::string role = valueOf(settings, "SERVICE_ROLE"); !role.empty())
        setup.serviceRole = role;
    // Only the administrator's URL is required here, so the database can be prepared before the
    // server's own settings, such as the token secret, exist.
    if (setup.adminUrl.empty()) {
        *error = "TESSALY_CLOUD_ADMIN_DATABASE_URL must be set to prepare the database";
        return std::nullopt;
    }
    return setup;
}

} // namespace tessaly::cloud
