#pragma once

#include "testsupport.h"

#include <QString>

#include <optional>

namespace tessaly::test {

// A view's workspace with one book ("b1") on a fixed day, 2026-03-05, and helpers that store the
// records the progress view reads.
class ProgressTest : public ViewTest
{
protected:
    static inline const QString book = QStringLiteral("b1");
    static inline const QString today = QStringLiteral("2026-03-05");

    void SetUp() override;

    static QString daysAgo(int days);
    void addBook(const QString &id, const QString &title);
    void addChapter(const QString &bookId, qint64 words, const QString &day);
    void addLog(const QString &day, qint64 words, const QString &bookId = book, qint64 sessions = 0);
    void addProject(const QString &bookId, const QString &deadline, std::optional<qint64> target);
};

// The same, named for the tests of the view's widgets.
class ProgressViewTest : public ProgressTest
{
};

} // namespace tessaly::test
