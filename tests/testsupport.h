#pragma once

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "store/database.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"
#include "workspacebuilder.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tessaly::test {

// A fresh workspace database in a temporary folder, a fixed moment and a chosen time zone.
class WorkspaceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString pathInTemp(const QString &name) const;
    // Fixes the clock at an ISO-8601 moment.
    static void setNow(const QString &iso);

    QTemporaryDir m_dir;
    Database m_db;
    WorkspaceBuilder m_build{m_db};
};

// The workspace plus every service a view is given, in English; toasts are collected.
class ViewTest : public WorkspaceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<PreferenceStore> m_preferenceStore;
    std::unique_ptr<Preferences> m_preferences;
    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    ToastCenter m_toasts;
    std::unique_ptr<Workspace> m_workspace;
    QStringList m_toastTexts;
    QString m_language;
};

// Files and folders made unwritable the way a read-only medium is, for root too (root ignores the
// permission bits, so as root they get the immutable attribute); put back when it goes. holds()
// tells whether the folder or file then really refuses writes, reason() why not.
class ReadOnlyMedium final
{
public:
    explicit ReadOnlyMedium(const QStringList &paths);
    ~ReadOnlyMedium();
    ReadOnlyMedium(const ReadOnlyMedium &) = delete;
    ReadOnlyMedium &operator=(const ReadOnlyMedium &) = delete;

    bool holds() const { return m_reason.isEmpty(); }
    QString reason() const { return m_reason; }

private:
    QString lock(const QString &path);
    QStringList m_locked;
    QString m_reason;
};

// What a run of the built tessaly-cli gave: its exit code (-1 when it crashed) and its output.
struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A file of tests/fixtures (the build folder links it beside the test programs), and a path in
// the build folder: found from the test program's own place, so no absolute path is compiled in.
QString fixturePath(const QString &relative);
QString buildPath(const QString &relative);

QString cliPath();
CliRun runCli(const QStringList &arguments, const QByteArray &input = {});

// How long a test waits for something the event loop brings about before it fails.
inline constexpr int waitMs = 5000;

// Runs the event loop until condition() holds; a failure once timeoutMs have passed. Used as
// ASSERT_TRUE(waitFor(...)) so that a timeout fails the test.
::testing::AssertionResult waitFor(const std::function<bool()> &condition, int timeoutMs = waitMs);

// A value as a failure message shows it.
std::string describe(const QString &value);
std::string describe(const QStringList &values);
template <typename T> std::string describe(const std::optional<T> &value)
{
    return value ? describe(*value) : std::string("nothing");
}
template <typename T> std::string describe(const T &value)
{
    return ::testing::PrintToString(value);
}

// Runs the event loop until get() gives expected; the failure says what it gave last.
template <typename Get, typename Expected>
::testing::AssertionResult waitForValue(Get get, const Expected &expected, int timeoutMs = waitMs)
{
    auto last = get();
    if (waitFor(
            [&] {
                last = get();
                return last == expected;
            },
            timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still " << describe(last) << " instead of " << describe(expected)
                                         << " after " << timeoutMs << " ms";
}

} // namespace tessaly::test
