#pragma once

#include "testsupport.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/sessionstore.h"

#include <QImage>

namespace tessaly::test {

// A workspace with the services a view is given, and writers of shelf records.
class LibraryTest : public WorkspaceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString addSeries(const QString &name);
    QString addBook(const QString &title, const QString &seriesId,
                    const QString &status = QStringLiteral("draft"), const QString &genre = {},
                    const QString &updatedAt = {});
    void addChapters(const QString &bookId, int count, qint64 wordsEach);
    // A PNG file of the given size filled with one colour.
    QString writeImage(const QString &name, QSize size, QColor color) const;
    QString writeFile(const QString &name, const QByteArray &bytes) const;

    std::unique_ptr<PreferenceStore> m_preferenceStore;
    std::unique_ptr<Preferences> m_preferences;
    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    ToastCenter m_toasts;
    std::unique_ptr<Workspace> m_workspace;
    QString m_language;
};

} // namespace tessaly::test
