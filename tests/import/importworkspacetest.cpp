/*
 * Checks two parts of an import: loading chosen files and keeping the draft. Loading is
 * asynchronous, so the fixture's load waits for the finished signal and keeps the sources, while a
 * spy made by the test collects the notices in the order they were sent. The draft tests write
 * drafts to records or preferences and compare what comes back, including cut texts and unreadable
 * values. One test draws notices as toasts; it changes the application's language, font and style
 * and resets them at its end.
 */
#include "app/i18n.h"
#include "app/toastcenter.h"
#include "app/ui/theme.h"
#include "app/ui/toastoverlay.h"
#include "import/importdraft.h"
#include "import/importfileloader.h"
#include "store/preferences.h"
#include "store/preferencestore.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>

namespace tessaly {
namespace {

QString fixture(const QString &name)
{
    return test::fixturePath(QStringLiteral("import/") + name);
}

class ImportWorkspaceTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Loads a choice and waits for its end; returns whether it succeeded.
    bool load(const QStringList &paths, const StorageEstimate &estimate = {})
    {
        // The spy has to exist before the load starts, and wait sees just signals sent after it is
        // called, so finished must come from the event loop and not from within loadImportFiles.
        QSignalSpy finished(&m_loader, &ImportFileLoader::finished);
        m_loader.loadImportFiles(paths, estimate);
        if (!finished.wait(20000))
            return false;
        // The signal carries success first and the sources second. The sources are taken on
        // failure too, so a test can check that the list is empty.
        m_sources = finished.first().at(1).value<QList<ImportSource>>();
        return finished.first().at(0).toBool();
    }

    QTemporaryDir m_dir;
    ImportFileLoader m_loader;
    QList<ImportSource> m_sources;
};

TEST_F(ImportWorkspaceTest, LoadsEveryFileOfAChoiceInOrder)
{
    QSignalSpy notices(&m_loader, &ImportFileLoader::notice);
    // Exactly at the limit, which already counts as large.
    const QString big = write(QStringLiteral("big.txt"), QByteArray(kLargeImportFileBytes, 'a'));
    ASSERT_TRUE(load({fixture(QStringLiteral("two-pages.pdf")), write(QStringLiteral("n.md"), "# x"), big},
                     estimateFromNumbers(990, 1000)));
    ASSERT_EQ(m_sources.size(), 3);
    EXPECT_EQ(m_sources.at(0).sourceName, QStringLiteral("two-pages.pdf"));
    EXPECT_EQ(m_sources.at(0).title, QStringLiteral("two-pages"));
    EXPECT_EQ(m_sources.at(1).content, QStringLiteral("# x"));
    EXPECT_EQ(m_sources.at(0).id.size(), 36);
    QList<ImportNotice::Kind> kinds;
    for (const QList<QVariant> &signal : notices)
        kinds.append(signal.at(0).value<ImportNotice>().kind);
    // The order is part of the check: the storage and size notices come first, then the count,
    // then the note on compact drafts.
    EXPECT_EQ(kinds,
              (QList<ImportNotice::Kind>{ImportNotice::Kind::StorageFull, ImportNotice::Kind::LargeFile,
                                         ImportNotice::Kind::Loaded, ImportNotice::Kind::CompactDrafts}));
    EXPECT_EQ(notices.at(1).at(0).value<ImportNotice>().fileName, QStringLiteral("big.txt"));
    EXPECT_EQ(notices.at(2).at(0).value<ImportNotice>().count, 3);
}

TEST_F(ImportWorkspaceTest, OneBadFileDropsTheWholeChoice)
{
    QSignalSpy notices(&m_loader, &ImportFileLoader::notice);
    EXPECT_FALSE(load({write(QStringLiteral("a.txt"), "text"), write(QStringLiteral("b.rtf"), "{\\rtf1}")}));
    EXPECT_TRUE(m_sources.isEmpty());
    // One notice in total: a.txt is readable, yet no Loaded notice is sent for it.
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).value<ImportNotice>().kind, ImportNotice::Kind::Failed);
    EXPECT_FALSE(load({fixture(QStringLiteral("damaged.pdf"))}));
    // The loader is ready for the next choice.
    EXPECT_TRUE(load({write(QStringLiteral("c.txt"), "ok")}));
    EXPECT_EQ(loadedNotices(m_sources), (QList<ImportNotice>{{ImportNotice::Kind::Loaded, {}, 1, false}}));
}

// An empty file is left out with its own notice; the files beside it are read. A text file that is
// not UTF-8 says how it was read.
TEST_F(ImportWorkspaceTest, EmptyAndLegacyFilesSayWhatHappened)
{
    QSignalSpy notices(&m_loader, &ImportFileLoader::notice);
    QStringEncoder big5("Big5");
    const QByteArray chapter = big5.encode(QStringLiteral("第一章 初入青雲門\n師父說：「走吧。」"));
    ASSERT_TRUE(load({write(QStringLiteral("one.txt"), chapter), write(QStringLiteral("empty.md"), ""),
                      write(QStringLiteral("two.txt"), "line\n\xFF"
                                                       "bad\n")}));
    ASSERT_EQ(m_sources.size(), 2);
    EXPECT_EQ(m_sources.at(0).content, QStringLiteral("第一章 初入青雲門\n師父說：「走吧。」"));
    EXPECT_EQ(m_sources.at(1).sourceName, QStringLiteral("two.txt"));
    QStringList texts;
    for (const QList<QVariant> &signal : notices)
        texts.append(signal.at(0).value<ImportNotice>().text());
    // Notices follow the order of the choice, and the closing count is 2 because the empty file
    // adds no source.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("one.txt was read as Big5 text."),
                                  QStringLiteral("empty.md is empty and was not added."),
                                  QStringLiteral("two.txt holds bytes that are not valid UTF-8; they were "
                                                 "replaced with \uFFFD on these lines: 2."),
                                  QStringLiteral("Loaded 2 files")}));
    // A new spy starts from zero, so the four notices above are not counted. A choice with nothing
    // but an empty file still succeeds, with no sources and no Loaded notice.
    QSignalSpy onlyEmpty(&m_loader, &ImportFileLoader::notice);
    EXPECT_TRUE(load({write(QStringLiteral("blank.txt"), "")}));
    EXPECT_TRUE(m_sources.isEmpty());
    ASSERT_EQ(onlyEmpty.size(), 1);
    EXPECT_EQ(onlyEmpty.first().at(0).value<ImportNotice>().kind, ImportNotice::Kind::Empty);
}

// Pictures of the notices as toasts, for review when TESSALY_SCREENS names a folder.
TEST_F(ImportWorkspaceTest, NoticeScreenshots)
{
    const QString folder = qEnvironmentVariable("TESSALY_SCREENS");
    // Skipping returns here, before any application-wide state has been changed.
    if (folder.isEmpty())
        GTEST_SKIP() << "TESSALY_SCREENS not set";
    QDir().mkpath(folder);
    const QFont original = QApplication::font();
    QFont font = original;
    font.setFamilies({QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(font);
    qApp->setStyleSheet(Theme::styleSheet(false, {}));
    ImportFileText gbk;
    gbk.fileName = QStringLiteral("第一卷.txt");
    gbk.encoding = QStringLiteral("GBK");
    gbk.repairedLines = {12, 480};
    for (const QString &language : I18n::supportedLanguages()) {
        I18n::instance().setLanguage(language);
        QWidget window;
        window.resize(720, 420);
        ToastCenter toasts;
        new ToastOverlay(toasts, &window);
        window.show();
        for (const ImportNotice &notice : readNotices(gbk))
            toasts.show(notice.text(), notice.warning ? ToastKind::Warning : ToastKind::Info, 60000);
        // qWait runs the event loop, so layout and painting can happen before the grab.
        QTest::qWait(300);
        window.resize(720, 440); // laid out again once polished
        QTest::qWait(100);
        EXPECT_TRUE(
            window.grab().save(QDir(folder).filePath(QStringLiteral("import-notices-%1.png").arg(language))));
    }
    // English has to be back for the tests that compare notice texts in English.
    I18n::instance().setLanguage(QStringLiteral("en"));
    QApplication::setFont(original);
    qApp->setStyleSheet({});
}

TEST(ImportDraftTest, StoredDraftsAreCut)
{
    ImportDraft draft;
    // Three texts are over their limits: 130000 against 120000, 80001 against 80000 and 8001
    // against 8000. The 600 characters of the summary are kept in full.
    draft.sourceText = QString(130000, QChar(0x5b57));
    draft.sources = {{QStringLiteral("s1"), QStringLiteral("a.md"), QStringLiteral("a"),
                      QString(80001, QLatin1Char('x'))}};
    ImportSuggestion suggestion;
    suggestion.content = QString(8001, QLatin1Char('c'));
    suggestion.summary = QString(600, QLatin1Char('s'));
    draft.suggestions = {suggestion};

    // The record is turned into text and back, so the comparison covers the stored form and not
    // just the objects in memory.
    const ImportDraft stored = ImportDraft::fromRecord(parseRecord(serializeRecord(draft.toRecord())));
    const QString marker = QStringLiteral("\n\n[content truncated for local draft persistence]");
    EXPECT_EQ(stored.sourceText, QString(120000, QChar(0x5b57)) + marker);
    EXPECT_EQ(stored.sources.first().content, QString(80000, QLatin1Char('x')) + marker);
    EXPECT_EQ(stored.suggestions.first().content, QString(8000, QLatin1Char('c')) + marker);
    EXPECT_EQ(stored.suggestions.first().summary, suggestion.summary);
    // The draft in use keeps its whole text.
    EXPECT_EQ(draft.sourceText.size(), 130000);
}

TEST(ImportDraftTest, DraftsAreKeptPerBook)
{
    // Declared first and so destroyed last, after the preferences and the store that use its
    // folder.
    QTemporaryDir dir;
    PreferenceStore store(dir.filePath(QStringLiteral("preferences.ini")));
    Preferences preferences(store);

    ImportDraft first;
    first.sourceTitle = QStringLiteral("標題");
    first.sourceText = QStringLiteral("正文");
    first.sources = {
        {QStringLiteral("s1"), QStringLiteral("a.md"), QStringLiteral("a"), QStringLiteral("內容")}};
    // The whole draft is compared after reading, so a field set here that is not stored, or comes
    // back changed, fails the test.
    first.mode = QStringLiteral("ai");
    first.target = QStringLiteral("item");
    first.worldKind = QStringLiteral("faction");
    first.customCategory = QStringLiteral("魔法");
    ImportSuggestion suggestion;
    suggestion.id = QStringLiteral("g1");
    suggestion.tags = {QStringLiteral("別名")};
    suggestion.duplicate =
        SuggestionDuplicate{QStringLiteral("item"), QStringLiteral("i1"), QStringLiteral("劍")};
    suggestion.selected = false;
    first.suggestions = {suggestion};
    writeImportDraft(preferences, QStringLiteral("book-1"), first);

    // Switching to a book without a draft gives the defaults; switching back restores the draft.
    EXPECT_EQ(readImportDraft(preferences, QStringLiteral("book-2")), ImportDraft());
    EXPECT_EQ(readImportDraft(preferences, QStringLiteral("book-1")), first);

    // Unreadable drafts and values read as their defaults.
    store.setValue(QStringLiteral("tessaly.import.book-3"), QStringLiteral("{not json"));
    EXPECT_EQ(readImportDraft(preferences, QStringLiteral("book-3")), ImportDraft());
    // Each value is judged by itself: robot is no known mode, the target is a number, sources is
    // an object, and the one suggestion is a number. They fall back to defaults while the title,
    // which is valid, is kept.
    store.setValue(
        QStringLiteral("tessaly.import.book-3"),
        QStringLiteral(R"({"mode":"robot","target":7,"sources":{},"suggestions":[1],"sourceTitle":"t"})"));
    ImportDraft partial;
    partial.sourceTitle = QStringLiteral("t");
    EXPECT_EQ(readImportDraft(preferences, QStringLiteral("book-3")), partial);
}

} // namespace
} // namespace tessaly
