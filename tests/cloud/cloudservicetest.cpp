#include "app/memorycredentialstore.h"
#include "cloud/cloudbackupmodel.h"
#include "cloud/cloudbackups.h"
#include "cloud/cloudclient.h"
#include "cloudharness.h"
#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "store/clock.h"
#include "testsupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <httplib.h>

#include <thread>

namespace tessaly {
namespace {

// Waits for a callback of the client; the limit only guards against a hang.
template <typename T, typename Call> CloudResult<T> await(Call call)
{
    // The callback fills this while the loop below runs Qt's events. Simply blocking would hang,
    // since network replies are delivered by the same loop. The receiver is an object that lives
    // as long as the wait.
    std::optional<CloudResult<T>> result;
    QObject receiver;
    call(&receiver, [&result](const CloudResult<T> &value) { result = value; });
    QDeadlineTimer deadline(120000);
    while (!result && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Running out of time becomes an ordinary failed result, so tests report it like any other
    // error.
    return result.value_or(CloudResult<T>::failure(QStringLiteral("no answer")));
}

bool waitFor(const std::function<bool()> &condition)
{
    // For results that arrive through signals instead of a callback. The condition runs once per
    // turn of the loop and once more at the end, so it must be free of side effects.
    QDeadlineTimer deadline(120000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// A stand-in for the Google sign-in provider on loopback.
struct FakeGoogle
{
    // Runs on a thread of its own, because the test's thread is busy with Qt's event loop while
    // the service calls the provider.
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

class CloudServiceTest : public test::WorkspaceTest
{
protected:
    static void SetUpTestSuite()
    {
        // The provider comes first: its port is known only once it is bound, and the service gets
        // the provider's addresses through its environment at launch.
        startFakeGoogle();
        s_harness = new test::CloudHarness;
        const QString google = QStringLiteral("http://127.0.0.1:%1").arg(s_google.port);
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("TESSALY_CLOUD_GOOGLE_CLIENT_ID"), QStringLiteral("test-client"));
        environment.insert(QStringLiteral("TESSALY_CLOUD_GOOGLE_CLIENT_SECRET"),
                           QStringLiteral("test-secret"));
        environment.insert(QStringLiteral("TESSALY_CLOUD_GOOGLE_AUTH_URL"), google + QStringLiteral("/auth"));
        environment.insert(QStringLiteral("TESSALY_CLOUD_GOOGLE_TOKEN_URL"),
                           google + QStringLiteral("/token"));
        environment.insert(QStringLiteral("TESSALY_CLOUD_GOOGLE_USERINFO_URL"),
                           google + QStringLiteral("/userinfo"));
        s_failure = s_harness->start(environment);
    }

    static void TearDownTestSuite()
    {
        // The service goes before the provider it calls. The thread must be joined, as destroying
        // one that is still joinable ends the program.
        delete s_harness;
        s_harness = nullptr;
        s_google.server.stop();
        if (s_google.thread.joinable())
            s_google.thread.join();
    }

    // The provider's three endpoints, answering only the registered client and its one code.
    static void startFakeGoogle()
    {
        httplib::Server &server = s_google.server;
        server.Get("/auth", [](const httplib::Request &request, httplib::Response &response) {
            if (request.get_param_value("client_id") != "test-client")
                return void(response.status = 400);
            // Sends the browser back to the service with a fixed code and with state unchanged, so
            // that the service can match the return to the sign-in it began.
            response.set_redirect(request.get_param_value("redirect_uri") +
                                  "?code=provider-code&state=" + request.get_param_value("state"));
        });
        server.Post("/token", [](const httplib::Request &request, httplib::Response &response) {
            // Checks that the service passes on the code from the redirect and proves itself with
            // the configured secret; the token given here is the one /userinfo asks for.
            const bool valid = request.get_param_value("code") == "provider-code" &&
                               request.get_param_value("client_secret") == "test-secret";
            response.status = valid ? 200 : 400;
            response.set_content(valid ? R"({"access_token":"provider-token"})" : "{}", "application/json");
        });
        server.Get("/userinfo", [](const httplib::Request &request, httplib::Response &response) {
            const bool valid = request.get_header_value("Authorization") == "Bearer provider-token";
            response.status = valid ? 200 : 401;
            // The capital letters are deliberate: the sign-in test expects the address in lower
            // case.
            response.set_content(R"({"email":"Google.Writer@Example.com","email_verified":true})",
                                 "application/json");
        });
        // Binding happens on this thread, so the port is set when this returns; only the loop that
        // serves requests runs on the other one.
        s_google.port = server.bind_to_any_port("127.0.0.1");
        s_google.thread = std::thread([&server] { server.listen_after_bind(); });
    }

    void SetUp() override
    {
        if (!s_failure.isEmpty())
            GTEST_SKIP() << s_failure.toStdString();
        test::WorkspaceTest::SetUp();
        // The service's clock is the real one; the client's must agree unless a test moves it.
        Clock::reset();
    }

    // Each call gives a separate client. Two made on the same store stand for one program before
    // and after a restart, two on different stores for two users or computers.
    std::unique_ptr<CloudClient> client(CredentialStore &store) const
    {
        return std::make_unique<CloudClient>(
            CloudSettings{s_harness->url(), test::CloudHarness::publishableKey()}, store);
    }

    static QString uniqueEmail(const char *name)
    {
        static int counter = 0;
        return QStringLiteral("%1-%2@example.com").arg(QLatin1String(name)).arg(++counter);
    }

    static CloudResult<CloudUser> signIn(CloudClient &cloud, const QString &email)
    {
        // Does what a user does: ask for a code, read it in the newest message, type it in. If
        // sending fails, that error is returned and no code is tried. The done parameter is auto
        // because await passes a lambda.
        const auto sent = await<bool>([&](QObject *r, auto done) { cloud.sendSignInCode(email, r, done); });
        if (!sent.ok())
            return CloudResult<CloudUser>::failure(sent.error);
        const QString code = s_harness->latestCode(email);
        return await<CloudUser>([&](QObject *r, auto done) { cloud.verifySignInCode(email, code, r, done); });
    }

    static CloudResult<CloudBackupSummary> upload(CloudBackups &backups, const QByteArray &document,
                                                  const QString &label)
    {
        // Wraps a callback call as a blocking one, as list and fetch do. The captured references
        // stay valid because await returns before they go out of scope.
        return await<CloudBackupSummary>(
            [&](QObject *r, auto done) { backups.createCloudBackup(document, label, r, done); });
    }

    static CloudResult<QList<CloudBackupSummary>> list(CloudBackups &backups)
    {
        return await<QList<CloudBackupSummary>>(
            [&](QObject *r, auto done) { backups.listCloudBackups(r, done); });
    }

    static CloudResult<QByteArray> fetch(CloudBackups &backups, const QString &id)
    {
        return await<QByteArray>([&](QObject *r, auto done) { backups.fetchCloudBackup(id, r, done); });
    }

    // A direct call to the service, as any program could make it.
    static httplib::Result direct(const std::string &method, const std::string &path,
                                  const std::string &token, const std::string &body = {},
                                  const std::string &apiKey = {})
    {
        // An empty apiKey stands for the right key and an empty token for no Authorization header
        // at all, so a test of a wrong key has to pass some other text. Any method but GET is sent
        // as a POST.
        httplib::Client http(s_harness->url().toStdString());
        httplib::Headers headers{
            {"apikey", apiKey.empty() ? test::CloudHarness::publishableKey().toStdString() : apiKey}};
        if (!token.empty())
            headers.emplace("Authorization", "Bearer " + token);
        return method == "GET" ? http.Get(path, headers) : http.Post(path, headers, body, "application/json");
    }

    static std::string accessToken(const MemoryCredentialStore &store)
    {
        // Reads the session as the client stored it. With no session the text is empty, which
        // parses to an empty object and gives an empty token.
        const QJsonObject session =
            QJsonDocument::fromJson(store.secret(CloudClient::sessionSecretName).toUtf8()).object();
        return session.value(QLatin1String("access_token")).toString().toStdString();
    }

    void putSample(Database &db, const QString &title)
    {
        // A failed ASSERT leaves only this helper, and the calling test goes on. Chinese text and
        // escaped quotes in the chapter make the byte comparison of the document meaningful.
        ASSERT_TRUE(
            db.put(QStringLiteral("books"),
                   Record::parse(
                       QStringLiteral(R"({"id":"b1","title":"%1","seriesId":"s1"})").arg(title).toUtf8())));
        ASSERT_TRUE(db.put(
            QStringLiteral("chapters"),
            Record::parse(R"({"id":"c1","bookId":"b1","content":"<p>第一章 \"雪\"</p>","wordCount":3})")));
    }

    static inline FakeGoogle s_google;
    static inline test::CloudHarness *s_harness = nullptr;
    static inline QString s_failure;
};

TEST_F(CloudServiceTest, SignInBackUpListRestoreOnAnotherWorkspaceAndSignOut)
{
    MemoryCredentialStore store;
    auto cloud = client(store);
    CloudBackups backups(*cloud);
    const QString email = uniqueEmail("writer");

    EXPECT_TRUE(list(backups).value.isEmpty()) << "signed out: an empty list";
    // Listing while signed out is a success with nothing in it, but uploading must be an error, or
    // the user would believe that a backup exists.
    EXPECT_EQ(upload(backups, "{}", QStringLiteral("x")).error, CloudError::notSignedIn);

    const auto user = signIn(*cloud, email);
    ASSERT_TRUE(user.ok()) << user.error.toStdString();
    EXPECT_EQ(user.value.email, email);
    EXPECT_FALSE(store.secret(CloudClient::sessionSecretName).isEmpty());

    putSample(m_db, QStringLiteral("First"));
    // Kept for later: the fetched backup is compared with exactly these bytes, and the restored
    // workspace with what they contain.
    const QByteArray first = buildBackupDocument(m_db);
    const auto older = upload(backups, first, QStringLiteral("Workspace backup one"));
    ASSERT_TRUE(older.ok()) << older.error.toStdString();
    EXPECT_EQ(older.value.version, 1);
    EXPECT_TRUE(older.value.exportedAt.isValid());
    // The second backup must differ from the first, so that restoring the older one cannot pass by
    // giving back the newest.
    putSample(m_db, QStringLiteral("Second"));
    const auto newer = upload(backups, buildBackupDocument(m_db), QStringLiteral("Workspace backup two"));
    ASSERT_TRUE(newer.ok()) << newer.error.toStdString();

    const auto listed = list(backups);
    ASSERT_TRUE(listed.ok()) << listed.error.toStdString();
    ASSERT_EQ(listed.value.size(), 2);
    EXPECT_EQ(listed.value[0].id, newer.value.id) << "newest first";
    EXPECT_EQ(listed.value[1].label, QStringLiteral("Workspace backup one"));

    const auto fetched = fetch(backups, older.value.id);
    ASSERT_TRUE(fetched.ok()) << fetched.error.toStdString();
    EXPECT_EQ(fetched.value, first) << "the document comes back byte for byte";

    // Restoring on another workspace replaces every table there with the first backup.
    Database other;
    ASSERT_TRUE(other.open(pathInTemp(QStringLiteral("Other.sqlite"))).ok());
    // This note is not in the backup, so it has to be gone after the restore; merging the tables
    // would leave it.
    ASSERT_TRUE(other.put(QStringLiteral("notes"), Record::parse(R"({"id":"n1","title":"local only"})")));
    CloudBackupModel model(other, cloud.get());
    // The model loads its list through the event loop, so the test waits for both backups before
    // it restores one.
    model.open();
    ASSERT_TRUE(waitFor([&] { return model.backups().size() == 2; }));
    QSignalSpy toasts(&model, &CloudBackupModel::toastRequested);
    QSignalSpy restored(&model, &CloudBackupModel::restored);
    model.restore(older.value.id);
    ASSERT_TRUE(waitFor([&] { return restored.count() == 1; }));
    EXPECT_EQ(toasts.constLast().at(1).value<ToastKind>(), ToastKind::Success);
    EXPECT_TRUE(other.all(QStringLiteral("notes")).empty());
    // Backup documents carry the time they were made; stopping the clock lets two documents built
    // one after the other be equal.
    Clock::setFixedNow(Clock::nowUtc());
    // The expected document comes from restoring the first backup into a third database, without
    // the cloud in between. The checks inside are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_EQ(buildBackupDocument(other), [&] {
        Database check;
        EXPECT_TRUE(check.open(pathInTemp(QStringLiteral("Check.sqlite"))).ok());
        QBuffer buffer;
        buffer.setData(first);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_TRUE(restoreBackupDocument(check, buffer).ok());
        return buildBackupDocument(check);
    }());
    Clock::reset();

    // Signing out ends the session on the service too.
    const std::string token = accessToken(store);
    // The token was copied before signing out, which empties the store. It works here, so the 401
    // further down must come from the ended session.
    ASSERT_EQ(direct("GET", "/auth/v1/user", token)->status, 200);
    EXPECT_TRUE(await<bool>([&](QObject *r, auto done) { cloud->signOut(r, done); }).ok());
    EXPECT_FALSE(cloud->user());
    EXPECT_TRUE(store.secret(CloudClient::sessionSecretName).isEmpty());
    EXPECT_EQ(direct("GET", "/auth/v1/user", token)->status, 401);
    EXPECT_TRUE(list(backups).value.isEmpty());
    EXPECT_EQ(fetch(backups, older.value.id).error, CloudError::notSignedIn);
}

TEST_F(CloudServiceTest, AnotherUserNeitherSeesNorTouchesTheBackups)
{
    MemoryCredentialStore storeA;
    MemoryCredentialStore storeB;
    auto cloudA = client(storeA);
    auto cloudB = client(storeB);
    CloudBackups backupsA(*cloudA);
    CloudBackups backupsB(*cloudB);
    const auto userA = signIn(*cloudA, uniqueEmail("owner"));
    const auto userB = signIn(*cloudB, uniqueEmail("other"));
    // Both sign-ins must succeed, or an empty list for the second user would prove nothing.
    ASSERT_TRUE(userA.ok() && userB.ok());
    const auto mine = upload(backupsA, R"({"exportedAt":"2026-03-05T10:00:00.000Z","version":1,"tables":{}})",
                             QStringLiteral("A"));
    ASSERT_TRUE(mine.ok()) << mine.error.toStdString();

    EXPECT_TRUE(list(backupsB).value.isEmpty());
    EXPECT_EQ(fetch(backupsB, mine.value.id).error, CloudError::backupNotFound);

    // Forged filters and rows, straight to the service: the database's policies hold.
    const std::string tokenB = accessToken(storeB);
    const std::string ownerA = userA.value.id.toStdString();
    const auto forgedRead = direct("GET", "/rest/v1/workspace_backups?user_id=eq." + ownerA, tokenB);
    ASSERT_TRUE(forgedRead);
    // The filter names the other user's rows and is answered with success and an empty list: the
    // rows are hidden and the request itself is not refused.
    EXPECT_EQ(forgedRead->status, 200);
    EXPECT_EQ(forgedRead->body, "[]");
    const auto forgedInsert =
        direct("POST", "/rest/v1/workspace_backups", tokenB,
               R"({"user_id":")" + ownerA + R"(","label":"x","version":1,"payload_json":{}})");
    // Here the row claims to belong to the other user, and the write is refused outright. The
    // count after it confirms that nothing was added to the owner's list.
    EXPECT_EQ(forgedInsert->status, 403);
    EXPECT_EQ(list(backupsA).value.size(), 1);

    struct Refused
    {
        std::string token;
        std::string apiKey;
    };
    // In turn: a valid token with a wrong key, the right key with a forged token, and the right
    // key with no token. The key and the token are each required.
    for (const Refused &refused :
         {Refused{tokenB, "not-the-key"}, Refused{"forged.token.value", ""}, Refused{"", ""}}) {
        const auto reply = direct("GET", "/rest/v1/workspace_backups", refused.token, {}, refused.apiKey);
        EXPECT_EQ(reply->status, 401) << reply->body;
    }
}

TEST_F(CloudServiceTest, CodesAreOneTimeExpireAndLockAfterFiveWrongTries)
{
    MemoryCredentialStore store;
    auto cloud = client(store);
    const QString email = uniqueEmail("coder");
    const auto verify = [&](const QString &code) {
        return await<CloudUser>(
            [&](QObject *r, auto done) { cloud->verifySignInCode(email, code, r, done); });
    };
    const auto send = [&] {
        return await<bool>([&](QObject *r, auto done) { cloud->sendSignInCode(email, r, done); }).ok();
    };

    ASSERT_TRUE(send());
    QString code = s_harness->latestCode(email);
    ASSERT_EQ(code.size(), 6);
    // Picks a code that is surely wrong, as the real one could by chance be 000000.
    const QString wrong =
        code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(verify(wrong).ok());
    // The correct code is refused now, so the five tries have used up the code itself.
    const auto locked = verify(code);
    EXPECT_FALSE(locked.ok()) << "the right code after five wrong tries";
    EXPECT_FALSE(locked.error.isEmpty());

    ASSERT_TRUE(send());
    code = s_harness->latestCode(email);
    // Sets the expiry of every stored code, not just this one. That does not disturb other tests,
    // which ask for their own codes.
    ASSERT_TRUE(s_harness->execute(
        QStringLiteral("UPDATE cloud_sign_in_codes SET expires_at = now() - interval '1 second'")));
    EXPECT_EQ(verify(code).error, QStringLiteral("Token has expired or is invalid"));

    ASSERT_TRUE(send());
    code = s_harness->latestCode(email);
    // A fresh code works after seven refused tries on this address: five wrong, one locked, one
    // expired. That stays below the twenty after which the address itself is refused.
    ASSERT_TRUE(verify(code).ok());
    // A second client with an empty store, so that the first one's session cannot influence the
    // result.
    MemoryCredentialStore again;
    auto second = client(again);
    EXPECT_FALSE(
        await<CloudUser>([&](QObject *r, auto done) { second->verifySignInCode(email, code, r, done); }).ok())
        << "a code is used once";
}

TEST_F(CloudServiceTest, SessionIsRefreshedAndSurvivesRestartsOfProgramAndService)
{
    MemoryCredentialStore store;
    auto cloud = client(store);
    CloudBackups backups(*cloud);
    ASSERT_TRUE(signIn(*cloud, uniqueEmail("keeper")).ok());
    // The stored session is compared as a whole later; a changed text shows that new tokens were
    // saved.
    const QString before = store.secret(CloudClient::sessionSecretName);

    // Two hours on, the access token has expired: the client refreshes before it calls.
    Clock::setFixedNow(QDateTime::currentDateTimeUtc().addSecs(7200));
    // Only the client's clock has moved, the service still runs on real time. The renewal is
    // therefore the client's own decision and not an answer to a refusal.
    ASSERT_TRUE(list(backups).ok());
    EXPECT_NE(store.secret(CloudClient::sessionSecretName), before);
    Clock::reset();

    // A forged expired token in the store: the service refuses it, the client refreshes once.
    QJsonObject stored =
        QJsonDocument::fromJson(store.secret(CloudClient::sessionSecretName).toUtf8()).object();
    // Only the access token is replaced. The refresh token in the same session stays valid, which
    // is what lets the client recover.
    stored.insert(QStringLiteral("access_token"), QStringLiteral("expired.token.x"));
    store.setSecret(CloudClient::sessionSecretName, QString::fromUtf8(QJsonDocument(stored).toJson()));

    // The program starts again from the stored session, while the service restarts too.
    s_harness->stopService();
    // Same port and database but a new process, so a session kept only in the service's memory
    // would be lost here.
    ASSERT_TRUE(s_harness->startService());
    auto restarted = client(store);
    CloudBackups restartedBackups(*restarted);
    // The user is known before any request is made, so the new client must have taken the session
    // from the store.
    ASSERT_TRUE(restarted->user());
    // The first call of the restarted client is an upload, so the forged token is met while
    // sending a document. Its exportedAt is no date, and the upload must succeed all the same.
    const auto made =
        upload(restartedBackups, R"({"version":1,"exportedAt":"x","tables":{}})", QStringLiteral("after"));
    EXPECT_TRUE(made.ok()) << made.error.toStdString();
    // Exactly one row: a call repeated after the refresh must not store the backup twice.
    EXPECT_EQ(list(restartedBackups).value.size(), 1);
}

TEST_F(CloudServiceTest, GoogleSignInCompletesThroughTheLoopbackReturn)
{
    MemoryCredentialStore store;
    auto cloud = client(store);
    // The browser: follows every redirect, from the service to the provider, back to the service
    // and on to the program's loopback address.
    std::thread browser;
    cloud->setBrowser([&browser](const QUrl &url) {
        // The requests run on another thread because the last redirect leads back to this program,
        // which answers it from the event loop in await. Making them here would block that loop
        // and the sign-in could not finish.
        browser = std::thread([url] {
            httplib::Client http(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString().toStdString());
            http.set_follow_location(true);
            http.Get(
                url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded).toStdString());
        });
        // True tells the client that the browser was opened, so it goes on waiting for the return.
        return true;
    });
    const auto user = await<CloudUser>([&](QObject *r, auto done) { cloud->signInWithGoogle(r, done); });
    // The thread must be joined before browser goes out of scope, and before the checks, since a
    // failed ASSERT leaves the test at once.
    browser.join();
    ASSERT_TRUE(user.ok()) << user.error.toStdString();
    EXPECT_EQ(user.value.email, QStringLiteral("google.writer@example.com"));
    EXPECT_EQ(cloud->user(), user.value);

    // A return address elsewhere is refused before anything is sent to the provider.
    const auto elsewhere =
        direct("GET",
               "/auth/v1/authorize?provider=google&redirect_to=https%3A%2F%2Fevil.example%2F"
               "&code_challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM",
               {});
    // direct does not follow redirects, so a service that sent the browser on would show up here
    // with a redirect status instead of 400.
    EXPECT_EQ(elsewhere->status, 400);
}

TEST_F(CloudServiceTest, FiftyMegabyteBackupComesBackIdentical)
{
    MemoryCredentialStore store;
    auto cloud = client(store);
    CloudBackups backups(*cloud);
    ASSERT_TRUE(signIn(*cloud, uniqueEmail("novelist")).ok());
    // Put together as text instead of through a JSON library, so the test knows every byte it
    // sends and can demand the same bytes back.
    QByteArray document = R"({"exportedAt":"2026-03-05T10:00:00.000Z","version":1,"tables":{"chapters":[)";
    // The doubled backslash leaves a JSON escape of two characters in the text, not a line break.
    // With nine characters of three bytes each, one copy is 29 bytes long.
    const QByteArray chapter = QStringLiteral("雪落無聲，“他”說\\n").toUtf8();
    for (int i = 0; i < 50; ++i) {
        document += (i ? "," : "") + QByteArray(R"({"id":"c)") + QByteArray::number(i) + R"(","content":")";
        // Whole copies only, so the text cannot end inside a character or an escape: 1,048,576 /
        // 29 gives 36,157 copies or 1,048,553 bytes per chapter, and 50 chapters come to about
        // 52.4 million.
        document += chapter.repeated(1024 * 1024 / chapter.size()) + "\"}";
    }
    document += "]}}";
    ASSERT_GT(document.size(), 50 * 1000 * 1000);
    const auto made = upload(backups, document, QStringLiteral("big"));
    ASSERT_TRUE(made.ok()) << made.error.toStdString();
    const auto fetched = fetch(backups, made.value.id);
    ASSERT_TRUE(fetched.ok()) << fetched.error.toStdString();
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both documents on a mismatch, each
    // over 50 MB.
    EXPECT_TRUE(fetched.value == document);
}

} // namespace
} // namespace tessaly
