#pragma once

#include "testsupport.h"

#include "app/toastcenter.h"
#include "store/record.h"

#include <QStringList>

namespace tessaly::test {

// A workspace with a book in English; toasts are collected.
class CharactersTest : public WorkspaceTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString addCharacter(const QString &name, const Record &fields = Record::object());
    QString addChapter(const QString &title, const QString &content, int sortOrder);
    QString addRelation(const QString &from, const QString &to, const QStringList &types);
    Record stored(const QString &table, const QString &id) const;

    ToastCenter m_toasts;
    QString m_bookId;
    QStringList m_toastTexts;
    QString m_language;
};

} // namespace tessaly::test
