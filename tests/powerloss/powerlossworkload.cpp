/*
 * Draws a list of store writes from a seed and performs them one at a time on a database, so that
 * the same seed and step count give the same writes again. The constructor fixes the steps and two
 * backup documents. prepare writes both documents to the folder and restores the first, and has to
 * come before run, whose restores from a file read what it wrote. state turns a workspace into
 * text that can be compared byte for byte.
 */
#include "powerlossworkload.h"
#include "backupfixture.h"

#include "export/backupdocument.h"
#include "export/backuprestore.h"
#include "writing/autosaver.h"
#include "writing/chapteroperations.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace tessaly::test {

namespace {

const QString kBookId = QStringLiteral("book-1");

// The chapter set of each backup document.
const QStringList kFirstChapters{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                 QStringLiteral("c4"), QStringLiteral("c5")};
// c6 is new here while c4 and c5 are gone, so going from one set to the other both adds and
// removes chapters.
const QStringList kSecondChapters{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                  QStringLiteral("c6")};

// Saves from a line to several pages of the file, so that a cut can fall inside one.
QString chapterHtml(int save, int paragraphs)
{
    QString html;
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>第%1次保存，第%2段：林远走进山门，雪落无声。</p>").arg(save).arg(i);
    return html;
}

} // namespace

PowerLossWorkload::PowerLossWorkload(std::uint64_t seed, int steps, const QString &folder)
    : m_folder(folder)
{
    m_documents = {document(kFirstChapters, QStringLiteral("一")),
                   document(kSecondChapters, QStringLiteral("二"))};
    std::mt19937_64 random(seed);
    // The ids the book holds at this point of the run, if the steps before it succeeded. They
    // start as the first document's, which prepare restores, and change only at a restore, so that
    // no save or reorder names a chapter the workspace lacks, such as c6 too early.
    QStringList chapters = kFirstChapters;
    for (int i = 0; i < steps; ++i) {
        Step step;
        const int pick = std::uniform_int_distribution<int>(0, 9)(random);
        // Of ten equally likely picks, 0 to 5 save, 6 and 7 reorder, 8 restores from memory and 9
        // from the file.
        if (pick < 6) {
            step.chapterId =
                chapters.at(std::uniform_int_distribution<qsizetype>(0, chapters.size() - 1)(random));
            // The step's index goes into the text, so no two saves write the same html and a lost
            // one shows in the state.
            step.html = chapterHtml(i, std::uniform_int_distribution<int>(1, 160)(random));
        } else if (pick < 8) {
            step.kind = Step::Kind::Reorder;
            step.order = chapters;
            std::shuffle(step.order.begin(), step.order.end(), random);
        } else {
            step.kind = pick == 8 ? Step::Kind::Restore : Step::Kind::RestoreFile;
            step.document = std::uniform_int_distribution<int>(0, 1)(random);
            chapters = step.document == 0 ? kFirstChapters : kSecondChapters;
        }
        m_steps.push_back(step);
    }
}

QByteArray PowerLossWorkload::document(const QStringList &chapterIds, const QString &contentPrefix)
{
    Record chapters = Record::array();
    for (qsizetype i = 0; i < chapterIds.size(); ++i) {
        Record chapter = Record::object();
        chapter["id"] = toUtf8(chapterIds.at(i));
        chapter["bookId"] = toUtf8(kBookId);
        chapter["title"] = toUtf8(contentPrefix + QString::number(i));
        // -1 is a number no step's save has, and the length grows with the position: 1, 21, 41
        // paragraphs and so on. Putting the prefix in place of the name gives c1 to c3 different
        // content in each document, which tells the two restores apart.
        chapter["content"] =
            toUtf8(chapterHtml(-1, int(i) * 20 + 1).replace(QStringLiteral("林远"), contentPrefix));
        chapter["sortOrder"] = i;
        chapter["createdAt"] = "2026-01-01T00:00:00.000Z";
        chapters.push_back(chapter);
    }
    Record book = Record::object();
    book["id"] = toUtf8(kBookId);
    book["title"] = toUtf8(contentPrefix);
    Record document = Record::object();
    document["version"] = 1;
    document["exportedAt"] = "2026-01-01T00:00:00.000Z";
    document["tables"] = {{"books", Record::array({book})}, {"chapters", chapters}};
    return test::withEveryTable(QByteArray::fromStdString(document.dump()));
}

QString PowerLossWorkload::documentFile(int document) const
{
    return QDir(m_folder).filePath(QStringLiteral("backup-%1.json").arg(document));
}

bool PowerLossWorkload::prepare(Database &db) const
{
    for (int document = 0; document < int(m_documents.size()); ++document) {
        // The file closes at the end of its turn of the loop, which writes out what it still
        // buffers before the restore begins.
        QFile file(documentFile(document));
        if (!file.open(QIODevice::WriteOnly) || file.write(m_documents.at(std::size_t(document))) < 0)
            return false;
    }
    // QBuffer takes a pointer to an array it may change, which a const method cannot give of its
    // member, so it reads a copy.
    QByteArray first = m_documents.at(0);
    QBuffer buffer(&first);
    buffer.open(QIODevice::ReadOnly);
    return restoreBackupDocument(db, buffer).ok();
}

bool PowerLossWorkload::run(Database &db, const Step &step) const
{
    switch (step.kind) {
    case Step::Kind::Save: {
        // The lambda only refers to step, which is enough because the saver ends within this call.
        AutoSaver saver(db, [&] { return ChapterChanges{.content = step.html}; });
        saver.noteChange(step.chapterId);
        const bool saved = saver.flush().ok();
        saver.dropIfFor(step.chapterId); // nothing is retried when it goes
        return saved;
    }
    case Step::Kind::Reorder:
        return ChapterOperations::reorder(db, kBookId, step.order).ok();
    case Step::Kind::Restore: {
        QByteArray bytes = m_documents.at(std::size_t(step.document));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return restoreBackupDocument(db, buffer).ok();
    }
    case Step::Kind::RestoreFile:
        return restoreBackupFile(db, documentFile(step.document)).ok();
    }
    return false;
}

QByteArray PowerLossWorkload::state(const Database &db)
{
    // Versions the saves keep get random ids, and their key order with them: a version is
    // compared by what it holds.
    Record document = Record::parse(buildBackupDocument(db).toStdString());
    // A reference into the document, so the erasing and sorting below change what is dumped at the
    // end. Versions with equal text are interchangeable, and ties need no further rule.
    Record &versions = document["tables"]["chapterVersions"];
    for (Record &version : versions)
        version.erase("id");
    std::sort(versions.begin(), versions.end(),
              [](const Record &a, const Record &b) { return a.dump() < b.dump(); });
    return QByteArray::fromStdString(document.dump());
}

} // namespace tessaly::test
