#include "viewfixture.h"

#include "store/recorddefaults.h"
#include "store/transaction.h"

namespace tessaly::test {

void ViewTest::SetUp()
{
    WorkspaceTest::SetUp();
    I18n::instance().setLanguage(QStringLiteral("en"));
}

void ViewTest::TearDown()
{
    I18n::instance().setLanguage(QStringLiteral("en"));
    WorkspaceTest::TearDown();
}

BookHandOver ViewTest::handOver()
{
    return [this](const QString &title, const QString &firstChapter, const QString &genre) {
        QString bookId;
        const StoreResult result =
            m_db.transact({QStringLiteral("series"), QStringLiteral("books"), QStringLiteral("projects"),
                           QStringLiteral("chapters")},
                          [&](Transaction &tx) {
                              Record series = RecordDefaults::series();
                              series["name"] = toUtf8(title);
                              tx.put(QStringLiteral("series"), series);
                              Record book = RecordDefaults::book(textField(series, "id"));
                              book["title"] = toUtf8(title);
                              book["genre"] = toUtf8(genre);
                              tx.put(QStringLiteral("books"), book);
                              bookId = textField(book, "id");
                              tx.put(QStringLiteral("projects"), RecordDefaults::project(bookId));
                              if (!firstChapter.isEmpty()) {
                                  Record chapter = RecordDefaults::chapter(bookId, 0);
                                  chapter["title"] = toUtf8(firstChapter);
                                  tx.put(QStringLiteral("chapters"), chapter);
                              }
                          });
        if (result)
            m_currentBook.setId(bookId);
        return result;
    };
}

QStringList ViewTest::toastTexts() const
{
    QStringList texts;
    for (const QList<QVariant> &toast : m_toastSpy)
        texts.append(toast.at(0).toString());
    return texts;
}

} // namespace tessaly::test
