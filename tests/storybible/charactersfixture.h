#pragma once

#include "testsupport.h"

#include "app/toastcenter.h"
#include "store/record.h"

#include <QStringList>

namespace tessaly::test {

// A workspace with a book in English; toasts are collected.
class CharactersTest : public ViewTest
{
protected:
    void SetUp() override;

    QString addCharacter(const QString &name, const Record &fields = Record::object());
    QString addChapter(const QString &title, const QString &content, int sortOrder);
    QString addRelation(const QString &from, const QString &to, const QStringList &types);
    Record stored(const QString &table, const QString &id) const;

    QString m_bookId;
};

} // namespace tessaly::test
