#pragma once

#include "cloud/cloudsettings.h"
#include "cloud/cloudtypes.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace tessaly {

class CredentialStore;

// The client of the cloud service: e-mail code and Google sign-in, the session and authorised
// calls to its tables. The session (with its refresh token) lives in the credential store, never
// in the preference file; it is refreshed before it expires and once more when the service says
// it has. Every callback runs later on this thread, and not at all once its receiver is gone.
class CloudClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudClient)

public:
    enum class Method { Get, Post };

    CloudClient(CloudSettings settings, CredentialStore &credentials, QObject *parent = nullptr);
    ~CloudClient() override;

    // The credential store entry holding the session.
    static const QString sessionSecretName;

    bool isConfigured() const { return m_settings.isConfigured(); }
    const CloudSettings &settings() const { return m_settings; }
    std::optional<CloudUser> user() const;

    // The signed-in user, after a refresh when the session has expired; none when signed out.
    void readUser(QObject *receiver, CloudCallback<std::optional<CloudUser>> done);
    void sendSignInCode(const QString &email, QObject *receiver, CloudCallback<bool> done);
    void verifySignInCode(const QString &email, const QString &code, QObject *receiver,
                          CloudCallback<CloudUser> done);
    // Opens the system browser at the service's Google sign-in and waits on a loopback address
    // for the return, then completes the sign-in (authorisation code with PKCE).
    void signInWithGoogle(QObject *receiver, CloudCallback<CloudUser> done);
    void signOut(QObject *receiver, CloudCallback<bool> done);

    // A signed-in call to pathAndQuery (under the base address) with a JSON body.
    void callRest(Method method, const QString &pathAndQuery, const QByteArray &body, QObject *receiver,
                  CloudCallback<QByteArray> done);

    // Tests play the browser; false when it could not be opened.
    void setBrowser(std::function<bool(const QUrl &)> open) { m_openBrowser = std::move(open); }

Q_SIGNALS:
    // Signed in, signed out, or a stored session arrived.
    void sessionChanged();

private:
    struct Session
    {
        QString accessToken;
        QString refreshToken;
        QDateTime expiresAt;
        CloudUser user;
    };

    QNetworkReply *send(Method method, const QString &pathAndQuery, const QByteArray &body,
                        const QString &accessToken = {});
    // The body of a successful reply, else the service's message.
    void whenFinished(QNetworkReply *reply, QObject *receiver, CloudCallback<QByteArray> done);
    void withFreshSession(std::function<void(const QString &error)> next);
    void refresh(std::function<void(const QString &error)> next);
    void finishRefresh(const QString &error);
    CloudResult<CloudUser> adoptSession(const QByteArray &json);
    void setSession(std::optional<Session> session);
    void loadStoredSession();
    void exchangeGoogleCode(const QVariantMap &values, const QString &verifier, QObject *receiver,
                            CloudCallback<CloudUser> done);

    CloudSettings m_settings;
    CredentialStore &m_credentials;
    QNetworkAccessManager *m_network;
    std::optional<Session> m_session;
    bool m_refreshing = false;
    std::vector<std::function<void(const QString &)>> m_refreshWaiters;
    std::function<bool(const QUrl &)> m_openBrowser;
    QPointer<QObject> m_googleHandler;
};

} // namespace tessaly
