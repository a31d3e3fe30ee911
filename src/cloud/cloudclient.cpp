/*
 * Signs a user in by e-mailed code or through Google in the browser, keeps the session in memory
 * and in the credential store, and sends authorised requests with it. Both ways of signing in, and
 * each token refresh, end in adoptSession, which parses the reply and passes it to setSession to
 * be stored and announced. callRest and readUser go through withFreshSession first, so an ageing
 * token is exchanged before use, and callers needing a refresh at the same moment share one
 * request. whenFinished turns a reply into a body or a message, and deliver drops the result once
 * its receiver is destroyed.
 */
#include "cloud/cloudclient.h"

#include "app/credentialstore.h"
#include "store/clock.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace tessaly {

namespace {

// A transfer is aborted after this long without any bytes moving, not after this long in all, so a
// large backup may take longer. The abort still finishes the reply, which lets refresh clear
// m_refreshing and release its waiters when the service stalls.
constexpr int transferTimeoutMs = 60000;
// A token this close to its end is refreshed before it is used.
constexpr int refreshMarginSeconds = 60;

// A QPointer reads as null once its object is destroyed, so done, which may use that object, is
// not run after it has gone. A null receiver therefore means that done is not called at all.
template <typename T>
void deliver(const QPointer<QObject> &receiver, const CloudCallback<T> &done, const CloudResult<T> &result)
{
    if (receiver)
        done(result);
}

// Takes the first key in this order that holds non-empty text: for
// {"error":"invalid_grant","error_description":"Expired"} the answer is "Expired". A value that is
// not a string reads as empty and is passed over, and a body that is not a JSON object has no
// keys, so both can end at Qt's own error text. The body is a parameter because the caller has
// already drained the reply.
QString messageOf(QNetworkReply *reply, const QByteArray &body)
{
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    for (const char *key : {"msg", "message", "error_description", "error"}) {
        const QString text = object.value(QLatin1String(key)).toString();
        if (!text.isEmpty())
            return text;
    }
    return reply->errorString();
}

QByteArray jsonBody(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// 48 random bytes become 64 characters of URL-safe base64, within the 43 to 128 that PKCE allows.
// The array may start uninitialised because generate overwrites every byte of it.
QString pkceVerifier()
{
    QByteArray bytes(48, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return base64Url(bytes);
}

} // namespace

const QString CloudClient::sessionSecretName = QStringLiteral("cloud.session");

CloudClient::CloudClient(CloudSettings settings, CredentialStore &credentials, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_credentials(credentials)
    , m_network(new QNetworkAccessManager(this))
    , m_openBrowser([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // Keys and tokens go only to the configured host.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Nobody can be connected to sessionChanged yet, so whoever creates the client reads user()
    // for a session found here.
    loadStoredSession();
    // The system store answers later; a session kept from an earlier run arrives then.
    connect(&m_credentials, &CredentialStore::changed, this, [this] {
        // The stored copy only fills a gap. A session gained during this run is newer than what
        // the store held at the start and must not be replaced by it.
        if (!m_session)
            loadStoredSession();
    });
}

CloudClient::~CloudClient() = default;

std::optional<CloudUser> CloudClient::user() const
{
    return m_session ? std::optional<CloudUser>(m_session->user) : std::nullopt;
}

// The refresh token decides whether there is a session at all; missing or malformed JSON has none
// and leaves m_session as it was. A missing expires_at reads as 0, a moment in 1970, so such a
// session is refreshed on its first use.
void CloudClient::loadStoredSession()
{
    const QJsonObject stored =
        QJsonDocument::fromJson(m_credentials.secret(sessionSecretName).toUtf8()).object();
    const QString refreshToken = stored.value(QLatin1String("refresh_token")).toString();
    if (refreshToken.isEmpty())
        return;
    const QJsonObject user = stored.value(QLatin1String("user")).toObject();
    m_session = Session{
        stored.value(QLatin1String("access_token")).toString(), refreshToken,
        QDateTime::fromSecsSinceEpoch(stored.value(QLatin1String("expires_at")).toInteger()),
        CloudUser{user.value(QLatin1String("id")).toString(), user.value(QLatin1String("email")).toString()}};
    Q_EMIT sessionChanged();
}

// The one place that changes the session and the store together. A refresh for the same user
// rewrites the tokens in the store but emits nothing, because only a different id or e-mail, or a
// change to or from signed out, counts as a change of user.
void CloudClient::setSession(std::optional<Session> session)
{
    // Compared before the assignment, since user() reads m_session.
    const bool userChanged = user() != (session ? std::optional<CloudUser>(session->user) : std::nullopt);
    // Assigned before the store is written: if the write raises the store's changed signal, the
    // handler from the constructor then finds the new session and leaves it alone.
    m_session = std::move(session);
    if (!m_session) {
        m_credentials.setSecret(sessionSecretName, QString());
    } else {
        const QJsonObject stored{
            {QStringLiteral("access_token"), m_session->accessToken},
            {QStringLiteral("refresh_token"), m_session->refreshToken},
            {QStringLiteral("expires_at"), m_session->expiresAt.toSecsSinceEpoch()},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), m_session->user.id},
                                                 {QStringLiteral("email"), m_session->user.email}}}};
        m_credentials.setSecret(sessionSecretName, QString::fromUtf8(jsonBody(stored)));
    }
    if (userChanged)
        Q_EMIT sessionChanged();
}

// Accepts a token reply only when both tokens and the user's id are there; otherwise it returns a
// failure and the previous session stays untouched. The lifetime arrives in seconds and becomes a
// moment on this computer's clock: with expires_in 3600 at 12:00:00, the session ends at 13:00:00.
// A missing lifetime counts as 0, so the next use refreshes.
CloudResult<CloudUser> CloudClient::adoptSession(const QByteArray &json)
{
    const QJsonObject object = QJsonDocument::fromJson(json).object();
    const QJsonObject user = object.value(QLatin1String("user")).toObject();
    Session session{
        object.value(QLatin1String("access_token")).toString(),
        object.value(QLatin1String("refresh_token")).toString(),
        Clock::nowUtc().addSecs(object.value(QLatin1String("expires_in")).toInteger()),
        CloudUser{user.value(QLatin1String("id")).toString(), user.value(QLatin1String("email")).toString()}};
    if (session.accessToken.isEmpty() || session.refreshToken.isEmpty() || session.user.id.isEmpty())
        return CloudResult<CloudUser>::failure(QStringLiteral("The service sent no session"));
    setSession(session);
    return {session.user, {}};
}

// pathAndQuery is joined to the base address as plain text, so it begins with a slash and the
// caller encodes what it puts in the query. The body is ignored for Get. Without an access token
// no Authorization header is sent, as for the sign-in and refresh requests.
QNetworkReply *CloudClient::send(Method method, const QString &pathAndQuery, const QByteArray &body,
                                 const QString &accessToken)
{
    QNetworkRequest request(QUrl(m_settings.url + pathAndQuery));
    request.setTransferTimeout(transferTimeoutMs);
    request.setRawHeader("apikey", m_settings.publishableKey.toUtf8());
    // Backups are sent as they are: compressing tens of megabytes costs the service far more time
    // than the transfer saves, and Qt refuses replies that inflate beyond its safety ratio.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!accessToken.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + accessToken.toUtf8());
    return method == Method::Get ? m_network->get(request) : m_network->post(request, body);
}

// The connection belongs to the client, not to the receiver, so the reply is read and released
// even when the receiver has gone; only the delivery is skipped.
void CloudClient::whenFinished(QNetworkReply *reply, QObject *receiver, CloudCallback<QByteArray> done)
{
    connect(reply, &QNetworkReply::finished, this,
            [reply, receiver = QPointer<QObject>(receiver), done = std::move(done)] {
                // Deferred, because this runs inside a signal of the reply itself.
                reply->deleteLater();
                const QByteArray body = reply->readAll();
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                // Redirects are not followed and finish without a network error, so it is the
                // status range that makes a 302 a failure.
                if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
                    deliver<QByteArray>(receiver, done, {body, {}});
                else
                    deliver<QByteArray>(receiver, done,
                                        CloudResult<QByteArray>::failure(messageOf(reply, body)));
            });
}

// Being signed out is an answer here, not a failure: the result is ok and holds no user. That
// covers a session the service refuses during the refresh. Other refresh errors, such as no
// network, are passed on as failures while the session stays.
void CloudClient::readUser(QObject *receiver, CloudCallback<std::optional<CloudUser>> done)
{
    using Result = CloudResult<std::optional<CloudUser>>;
    if (!isConfigured())
        return deliver<std::optional<CloudUser>>(receiver, done, Result::failure(CloudError::notConfigured));
    if (!m_session)
        return deliver<std::optional<CloudUser>>(receiver, done, Result{});
    withFreshSession([this, receiver = QPointer<QObject>(receiver), done](const QString &error) {
        if (error == CloudError::notSignedIn)
            deliver<std::optional<CloudUser>>(receiver, done, Result{});
        else if (!error.isEmpty())
            deliver<std::optional<CloudUser>>(receiver, done, Result::failure(error));
        else
            deliver<std::optional<CloudUser>>(receiver, done, Result{user(), {}});
    });
}

void CloudClient::sendSignInCode(const QString &email, QObject *receiver, CloudCallback<bool> done)
{
    if (!isConfigured())
        return deliver<bool>(receiver, done, CloudResult<bool>::failure(CloudError::notConfigured));
    const QByteArray body =
        jsonBody({{QStringLiteral("email"), email.trimmed()},
                  {QStringLiteral("create_user"), true},
                  {QStringLiteral("email_redirect_to"), QStringLiteral("tessaly://cloud")}});
    // done is called directly in the handler since whenFinished has already checked the receiver.
    // The reply's body is dropped; only success or the message goes on.
    whenFinished(send(Method::Post, QStringLiteral("/auth/v1/otp"), body), receiver,
                 [done](const CloudResult<QByteArray> &result) {
                     done({result.ok(), result.error});
                 });
}

void CloudClient::verifySignInCode(const QString &email, const QString &code, QObject *receiver,
                                   CloudCallback<CloudUser> done)
{
    if (!isConfigured())
        return deliver<CloudUser>(receiver, done, CloudResult<CloudUser>::failure(CloudError::notConfigured));
    const QByteArray body = jsonBody({{QStringLiteral("email"), email.trimmed()},
                                      {QStringLiteral("token"), code.trimmed()},
                                      {QStringLiteral("type"), QStringLiteral("email")}});
    // The client itself is the receiver of the reply, so the session is adopted even if the caller
    // has gone in the meantime; the caller's own pointer only guards the report. With the caller
    // as receiver, a valid sign-in would be lost.
    whenFinished(send(Method::Post, QStringLiteral("/auth/v1/verify"), body), this,
                 [this, receiver = QPointer<QObject>(receiver), done](const CloudResult<QByteArray> &result) {
                     deliver<CloudUser>(receiver, done,
                                        result.ok() ? adoptSession(result.value)
                                                    : CloudResult<CloudUser>::failure(result.error));
                 });
}

void CloudClient::signInWithGoogle(QObject *receiver, CloudCallback<CloudUser> done)
{
    if (!isConfigured())
        return deliver<CloudUser>(receiver, done, CloudResult<CloudUser>::failure(CloudError::notConfigured));
    // A new attempt ends one still waiting for the browser: deleting the handler closes its
    // listener, and the earlier done is not called. The pointer is null when there is none, which
    // delete accepts.
    delete m_googleHandler;
    // Port 0 lets the system pick a free port. The return address is known only once the handler
    // listens, so the query below is built after this.
    auto *handler = new QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, this);
    m_googleHandler = handler;
    const QString verifier = pkceVerifier();
    connect(
        handler, &QOAuthHttpServerReplyHandler::callbackReceived, this,
        [this, handler, verifier, receiver = QPointer<QObject>(receiver), done](const QVariantMap &values) {
            // The handler is inside its own signal, so it is deleted later; one return is all it
            // serves.
            handler->deleteLater();
            // exchangeGoogleCode reports some failures by calling done directly, so the receiver
            // is checked before it. If the receiver has gone, the code is not exchanged and nobody
            // is signed in.
            if (receiver)
                exchangeGoogleCode(values, verifier, receiver, done);
        });
    QUrlQuery query;
    // The browser only sees the SHA-256 of the verifier, as 43 characters. The verifier itself
    // stays in the callback above until the code is exchanged, which ties the code to this
    // attempt. The return address is a URL inside a URL, hence its percent-encoding.
    query.addQueryItem(QStringLiteral("provider"), QStringLiteral("google"));
    query.addQueryItem(QStringLiteral("redirect_to"),
                       QString::fromUtf8(QUrl::toPercentEncoding(handler->callback())));
    query.addQueryItem(QStringLiteral("code_challenge"),
                       base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("s256"));
    QUrl url(m_settings.url + QStringLiteral("/auth/v1/authorize"));
    url.setQuery(query);
    if (!m_openBrowser(url)) {
        // Nothing would ever come back to the loopback address.
        delete m_googleHandler;
        deliver<CloudUser>(receiver, done, CloudResult<CloudUser>::failure(CloudError::browserNotOpened));
    }
}

void CloudClient::exchangeGoogleCode(const QVariantMap &values, const QString &verifier, QObject *receiver,
                                     CloudCallback<CloudUser> done)
{
    const QString code = values.value(QStringLiteral("code")).toString();
    if (code.isEmpty()) {
        const QString reason = values.value(QStringLiteral("error_description")).toString();
        return done(CloudResult<CloudUser>::failure(
            reason.isEmpty() ? values.value(QStringLiteral("error")).toString() : reason));
    }
    const QByteArray body =
        jsonBody({{QStringLiteral("auth_code"), code}, {QStringLiteral("code_verifier"), verifier}});
    // As in verifySignInCode, the client receives the reply so that the session is kept whatever
    // becomes of the caller.
    whenFinished(send(Method::Post, QStringLiteral("/auth/v1/token?grant_type=pkce"), body), this,
                 [this, receiver = QPointer<QObject>(receiver), done](const CloudResult<QByteArray> &result) {
                     deliver<CloudUser>(receiver, done,
                                        result.ok() ? adoptSession(result.value)
                                                    : CloudResult<CloudUser>::failure(result.error));
                 });
}

void CloudClient::signOut(QObject *receiver, CloudCallback<bool> done)
{
    if (!isConfigured())
        return deliver<bool>(receiver, done, CloudResult<bool>::failure(CloudError::notConfigured));
    if (!m_session)
        return deliver<bool>(receiver, done, CloudResult<bool>{true, {}});
    // Signed out here at once; the service is told so that the session cannot be used again.
    const QString accessToken = m_session->accessToken;
    // The token is copied first because this clears the session that holds it.
    setSession(std::nullopt);
    whenFinished(send(Method::Post, QStringLiteral("/auth/v1/logout"), QByteArray(), accessToken), receiver,
                 [done](const CloudResult<QByteArray> &) {
                     // The service's answer is not looked at: the local session is already gone,
                     // so this reports success even when the request failed.
                     done(CloudResult<bool>{true, {}});
                 });
}

// Sends with a fresh token and, on a 401, refreshes and sends a second time. The arguments are
// captured by value because both tries may happen long after this function has returned.
void CloudClient::callRest(Method method, const QString &pathAndQuery, const QByteArray &body,
                           QObject *receiver, CloudCallback<QByteArray> done)
{
    if (!isConfigured())
        return deliver<QByteArray>(receiver, done,
                                   CloudResult<QByteArray>::failure(CloudError::notConfigured));
    if (!m_session)
        return deliver<QByteArray>(receiver, done, CloudResult<QByteArray>::failure(CloudError::notSignedIn));
    withFreshSession([=, this, receiver = QPointer<QObject>(receiver)](const QString &error) {
        if (!error.isEmpty())
            return deliver<QByteArray>(receiver, done, CloudResult<QByteArray>::failure(error));
        QNetworkReply *reply = send(method, pathAndQuery, body, m_session->accessToken);
        connect(reply, &QNetworkReply::finished, this, [=, this] {
            // The service may end a token earlier than its clock said (restart, clock skew):
            // refresh once and try again.
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 401)
                return;
            // This handler was connected before the one from whenFinished and so runs first.
            // Disconnecting here keeps that one from reporting the 401 as the final result, and
            // leaves deleting the reply to this handler.
            reply->disconnect(this);
            reply->deleteLater();
            refresh([=, this](const QString &refreshError) {
                if (!refreshError.isEmpty())
                    return deliver<QByteArray>(receiver, done,
                                               CloudResult<QByteArray>::failure(refreshError));
                // Goes straight to whenFinished, without the 401 check, so a second 401 is
                // reported as a failure instead of starting another round.
                whenFinished(send(method, pathAndQuery, body, m_session->accessToken), receiver, done);
            });
        });
        whenFinished(reply, receiver, done);
    });
}

// Calls next before returning when the token is good for more than the margin, otherwise after a
// refresh. For a session ending at 13:00:00, a call at 12:58:59 uses the token as it is, and one
// at 12:59:00 refreshes.
void CloudClient::withFreshSession(std::function<void(const QString &error)> next)
{
    if (m_session && Clock::nowUtc().addSecs(refreshMarginSeconds) < m_session->expiresAt)
        return next(QString());
    refresh(std::move(next));
}

// Only the first caller sends a request; later ones join the queue. Three calls meeting an expired
// token make one request, and its outcome goes to all three in the order they asked. Without a
// session, next is called at once and not queued.
void CloudClient::refresh(std::function<void(const QString &error)> next)
{
    if (!m_session)
        return next(CloudError::notSignedIn);
    m_refreshWaiters.push_back(std::move(next));
    if (m_refreshing)
        return;
    m_refreshing = true;
    const QByteArray body = jsonBody({{QStringLiteral("refresh_token"), m_session->refreshToken}});
    QNetworkReply *reply =
        send(Method::Post, QStringLiteral("/auth/v1/token?grant_type=refresh_token"), body);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const QByteArray answer = reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            const auto adopted = adoptSession(answer);
            return finishRefresh(adopted.error);
        }
        // The service no longer knows the session: signed out. Anything else (no network) keeps it.
        if (status == 400 || status == 401) {
            // Cleared before the waiters run, so listeners of sessionChanged and the waiters both
            // find the client signed out.
            setSession(std::nullopt);
            return finishRefresh(CloudError::notSignedIn);
        }
        finishRefresh(messageOf(reply, answer));
    });
}

void CloudClient::finishRefresh(const QString &error)
{
    // The flag is reset and the queue emptied before any waiter is called, because a waiter may
    // ask for another refresh. That one then sends its own request and joins a new queue instead
    // of changing the list being walked.
    m_refreshing = false;
    auto waiters = std::move(m_refreshWaiters);
    m_refreshWaiters.clear();
    for (const auto &waiter : waiters)
        waiter(error);
}

} // namespace tessaly
