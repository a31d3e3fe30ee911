/*
 * Checks the texts I18n hands out by walking its keys and comparing the zh-TW and zh-CN text of a
 * key with the English one. File dialog filters are put through a real QFileDialog, since only
 * Qt's own parsing shows whether a translated filter still yields its pattern. Placeholders and
 * ellipses are checked with regular expressions alone.
 */
#include "app/i18n.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>

#include <gtest/gtest.h>

// Readable failure messages.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tessaly::test {
namespace {

const QString english = QStringLiteral("en");
const QStringList chinese{QStringLiteral("zh-TW"), QStringLiteral("zh-CN")};

QStringList matches(const QRegularExpression &expression, const QString &text)
{
    QStringList found;
    for (const QRegularExpressionMatch &match : expression.globalMatch(text))
        found.append(match.captured());
    return found;
}

// The patterns a text names, such as "*.json".
QStringList patternsNamedIn(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.[A-Za-z0-9]+)"));
    return matches(pattern, text);
}

// The patterns a file dialog lists files by when a view hands it this filter text.
QStringList patternsTheDialogUses(const QString &filter)
{
    QFileDialog dialog;
    // Qt's own dialog lists files through a QFileSystemModel child. With a native dialog findChild
    // could return null, and the call below would dereference it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(filter);
    return dialog.findChild<QFileSystemModel *>()->nameFilters();
}

TEST(TextTablesTest, EveryFileDialogFilterTextYieldsItsPattern)
{
    int filters = 0;
    for (const QString &key : I18n::instance().keys(english)) {
        const QStringList expected = patternsNamedIn(I18n::instance().translateIn(english, key));
        // A text that names no pattern is not a filter, so its key is skipped.
        if (expected.isEmpty())
            continue;
        ++filters;
        for (const QString &language : QStringList{english} + chinese)
            EXPECT_EQ(patternsTheDialogUses(I18n::instance().translateIn(language, key)), expected)
                << language.toStdString() << " " << key.toStdString();
    }
    // Without this floor the test would pass even if no text were recognised as a filter.
    EXPECT_GE(filters, 2);
}

TEST(TextTablesTest, ChineseTextsKeepThePlaceholdersOfTheEnglish)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{\w+\}\})"));
    for (const QString &key : I18n::instance().keys(english)) {
        QStringList expected = matches(placeholder, I18n::instance().translateIn(english, key));
        // Word order differs between languages, so both lists are sorted first. Repeats still
        // count: a placeholder used twice in English must appear twice in the translation.
        expected.sort();
        for (const QString &language : chinese) {
            QStringList found = matches(placeholder, I18n::instance().translateIn(language, key));
            found.sort();
            EXPECT_EQ(found, expected) << language.toStdString() << " " << key.toStdString();
        }
    }
}

TEST(TextTablesTest, ChineseTextsWriteTheEllipsisAsTwoMarks)
{
    // Matches three dots, or a "…" with no other "…" beside it, so "……" passes while "…" and "..."
    // fail.
    static const QRegularExpression otherEllipsis(QStringLiteral(R"(\.\.\.|(?<!…)…(?!…))"));
    for (const QString &language : chinese)
        for (const QString &key : I18n::instance().keys(language)) {
            const QString text = I18n::instance().translateIn(language, key);
            // A text the same in every language is a fixed text, written as it is given.
            if (text == I18n::instance().translateIn(QStringLiteral("en"), key))
                continue;
            EXPECT_FALSE(otherEllipsis.match(text).hasMatch())
                << language.toStdString() << " " << key.toStdString() << ": " << text.toStdString();
        }
}

} // namespace
} // namespace tessaly::test
