#pragma once

#include <string>

namespace tessaly::cloud {

struct ServerConfig;

// Delivers sign-in codes: as one file per message in the outbox folder (development and tests),
// or through an SMTP server. False when the message could not be handed over.
class Mailer
{
public:
    explicit Mailer(const ServerConfig &config);

    bool sendSignInCode(const std::string &email, const std::string &code) const;

    // The message as written to the outbox or sent.
    static std::string message(const std::string &from, const std::string &email, const std::string &code);

private:
    bool writeToOutbox(const std::string &email, const std::string &text) const;
    bool sendBySmtp(const std::string &email, const std::string &text) const;

    std::string m_outbox;
    std::string m_smtpUrl;
    std::string m_from;
    bool m_smtpPlain;
};

} // namespace tessaly::cloud
