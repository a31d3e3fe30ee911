#pragma once

#include "testsupport.h"

#include "app/appevents.h"
#include "app/currentbook.h"
#include "app/toastcenter.h"
#include "app/workspace.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "store/record.h"
#include "store/sessionstore.h"

#include <QStringList>

#include <memory>

namespace tessaly::test {

// A workspace with a current book and the services a view is given; toasts are collected.
class NotesTest : public WorkspaceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored note of the book with the given fields set.
    QString addNote(const QString &title, const Record &fields = Record::object());
    QString addCard(const Record &fields = Record::object());
    Record stored(const QString &table, const QString &id) const;

    std::unique_ptr<PreferenceStore> m_preferenceStore;
    std::unique_ptr<Preferences> m_preferences;
    SessionStore m_session;
    AppEvents m_events;
    CurrentBook m_currentBook;
    ToastCenter m_toasts;
    std::unique_ptr<Workspace> m_workspace;
    QString m_bookId;
    QStringList m_toastTexts;
    QString m_language;
};

} // namespace tessaly::test
