/*
 * Builds one complete mail text from an address and a code, then hands it to a folder or, through
 * libcurl, to an SMTP server. The constructor copies the settings, and sendSignInCode picks the
 * route: an SMTP URL takes precedence, and the outbox serves only when that URL is empty. Both
 * routes receive the same text, headers included, and report plain success or failure without
 * retrying.
 */
#include "mailer.h"

#include "serverconfig.h"
#include "servercrypto.h"

#include <curl/curl.h>

#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace tessaly::cloud {

namespace {

// How far libcurl has read. The text is borrowed, so the string must outlive the transfer.
struct Upload
{
    const std::string *text;
    size_t offset = 0;
};

// libcurl calls this repeatedly for the next piece. Once offset reaches the end of the text the
// length is 0, which libcurl takes as the end of the message.
size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t length = std::min(size * count, upload->text->size() - upload->offset);
    std::memcpy(buffer, upload->text->data() + upload->offset, length);
    upload->offset += length;
    return length;
}

} // namespace

Mailer::Mailer(const ServerConfig &config)
    : m_outbox(config.outbox)
    , m_smtpUrl(config.smtpUrl)
    , m_from(config.smtpFrom.empty() ? "no-reply@localhost" : config.smtpFrom)
    , m_smtpPlain(config.smtpPlain)
{}

std::string Mailer::message(const std::string &from, const std::string &email, const std::string &code)
{
    // The empty line after Content-Type ends the headers. The 10 minutes are fixed text, not taken
    // from a setting.
    return "From: " + from + "\r\nTo: " + email +
           "\r\nSubject: Your Tessaly sign-in code\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
           "Your sign-in code is " +
           code + "\r\nIt is valid for 10 minutes.\r\n";
}

bool Mailer::sendSignInCode(const std::string &email, const std::string &code) const
{
    const std::string text = message(m_from, email, code);
    return m_smtpUrl.empty() ? writeToOutbox(email, text) : sendBySmtp(email, text);
}

// Written under a temporary name and renamed, so a reader never sees half a message; readable by
// the service's user only, as each holds a code that signs in.
bool Mailer::writeToOutbox(const std::string &, const std::string &text) const
{
    namespace fs = std::filesystem;
    std::error_code failure;
    // True only when the folder was newly created, so an existing folder keeps the permissions it
    // has.
    if (fs::create_directories(m_outbox, failure))
        fs::permissions(m_outbox, fs::perms::owner_all, failure);
    // The random part keeps two messages of the same clock tick apart.
    const std::string name =
        std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + "-" + randomToken(6);
    const fs::path temporary = fs::path(m_outbox) / ("." + name + ".tmp");
    const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(file, text.data() + written, text.size() - written);
        // A write may accept only part of the text, so the loop goes on from where it stopped.
        if (count <= 0)
            break;
        written += static_cast<size_t>(count);
    }
    // close() stands first in the condition so that the descriptor is released after a short write
    // too.
    if (::close(file) != 0 || written != text.size()) {
        fs::remove(temporary, failure);
        return false;
    }
    // Sets failure afresh, so an earlier error from creating the folder does not count in the
    // result.
    fs::rename(temporary, fs::path(m_outbox) / (name + ".eml"), failure);
    return !failure;
}

bool Mailer::sendBySmtp(const std::string &email, const std::string &text) const
{
    CURL *curl = curl_easy_init();
    if (!curl)
        return false;
    Upload upload{&text};
    curl_slist *recipients = curl_slist_append(nullptr, ("<" + email + ">").c_str());
    const std::string from = "<" + m_from + ">";
    curl_easy_setopt(curl, CURLOPT_URL, m_smtpUrl.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    // smtp:// must be upgraded with STARTTLS: a failed upgrade is not a reason to send the code in
    // clear text. Only a relay set up as plain is spoken to without TLS.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     static_cast<long>(m_smtpPlain ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Limits the whole transfer to 30 seconds; the calling thread waits for it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    const CURLcode result = curl_easy_perform(curl);
    // libcurl keeps only a pointer to this list, so it may be freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

} // namespace tessaly::cloud
