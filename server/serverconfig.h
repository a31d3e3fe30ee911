#pragma once

#include <map>
#include <optional>
#include <string>

namespace tessaly::cloud {

// The service's settings, all from environment variables of the same names, or from a file of
// NAME=value lines given with --config (the environment wins over the file).
struct ServerConfig
{
    std::string databaseUrl; // TESSALY_CLOUD_DATABASE_URL
    std::string listenHost = "127.0.0.1";
    int listenPort = 8787;      // TESSALY_CLOUD_LISTEN, host:port
    std::string publishableKey; // TESSALY_CLOUD_PUBLISHABLE_KEY
    std::string tokenSecret;    // TESSALY_CLOUD_TOKEN_SECRET
    std::string outbox;         // TESSALY_CLOUD_OUTBOX
    std::string smtpUrl;        // TESSALY_CLOUD_SMTP_URL
    std::string smtpFrom;       // TESSALY_CLOUD_SMTP_FROM
    std::string trustedProxy;   // TESSALY_CLOUD_TRUSTED_PROXY: the address of a proxy in front
    std::string publicUrl;      // TESSALY_CLOUD_PUBLIC_URL: the address browsers reach the service at
    std::string googleClientId; // TESSALY_CLOUD_GOOGLE_CLIENT_ID
    std::string googleClientSecret;
    std::string googleAuthUrl = "https://accounts.google.com/o/oauth2/v2/auth";
    std::string googleTokenUrl = "https://oauth2.googleapis.com/token";
    std::string googleUserInfoUrl = "https://openidconnect.googleapis.com/v1/userinfo";
    int accessTokenSeconds = 3600; // TESSALY_CLOUD_ACCESS_TOKEN_SECONDS
    int connectionsPerClient = 32; // TESSALY_CLOUD_CONNECTIONS_PER_CLIENT, per client address
    int databaseConnections = 32;  // TESSALY_CLOUD_DATABASE_CONNECTIONS, at most, per instance
    int refreshTokenDays = 30;     // TESSALY_CLOUD_REFRESH_TOKEN_DAYS, unused for that long: signed out
    // Without TESSALY_CLOUD_SMTP_PLAIN=true, mail goes only over TLS (smtps:// or STARTTLS).
    bool smtpPlain = false;

    bool googleConfigured() const { return !googleClientId.empty() && !googleClientSecret.empty(); }
};

using SettingMap = std::map<std::string, std::string>;

// What --init-database needs: TESSALY_CLOUD_ADMIN_DATABASE_URL, a connection as the database's
// administrator, and TESSALY_CLOUD_SERVICE_ROLE, the role the service connects as.
struct DatabaseSetup
{
    std::string adminUrl;
    std::string serviceRole = "tessaly_cloud";
};

// NAME=value lines; blank lines and lines starting with # are skipped; values are trimmed.
// Nullopt (with error) when the file cannot be read or a line is not of that form.
std::optional<SettingMap> readSettingFile(const std::string &path, std::string *error);

// The TESSALY_CLOUD_* variables of the environment.
SettingMap environmentSettings(char **environment);

// file, then environment over it. Nullopt with error when a required setting is missing or a value
// is malformed. Secrets never appear in the error.
std::optional<ServerConfig> makeServerConfig(const SettingMap &file, const SettingMap &environment,
                                             std::string *error);
std::optional<DatabaseSetup> makeDatabaseSetup(const SettingMap &file, const SettingMap &environment,
                                               std::string *error);

} // namespace tessaly::cloud
