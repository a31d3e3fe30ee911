#pragma once

#include "settings/publishingoptions.h"

#include <QList>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace tessaly {

// One paragraph after the tidy rules, each character with the index in the original paragraph of
// the character it stands for, so an editor can keep that character's format.
struct TidiedParagraph
{
    QString text;
    QList<int> sources;
};

// The plain text serial platforms expect: trimmed paragraphs, "……" for runs of dots, no white
// space between Chinese characters, full-width punctuation after Chinese text, optional corner
// quotes, each paragraph indented by two ideographic spaces.
class PlatformText final
{
public:
    // Trimming, ellipses, white space and punctuation of one paragraph (no line breaks in it);
    // an empty result means the paragraph is dropped.
    static TidiedParagraph tidy(const QString &paragraph, bool cornerQuotes);
    // Every block, and every line of a block split by a line break, as one paragraph.
    static QStringList paragraphs(const QTextDocument &document);
    // The whole chapter; `number` is the chapter's place in its book, counted from 1.
    static QString chapter(const QTextDocument &document, const PublishingOptions &options, int number,
                           const QString &title);
    // The same from a chapter's stored HTML.
    static QString chapterFromHtml(const QString &html, const PublishingOptions &options, int number,
                                   const QString &title);
    // "第{n}章 {title}", or the title alone when it already begins with "第{n}章".
    static QString titleLine(int number, const QString &title);
    static bool isCjk(QChar c);
};

} // namespace tessaly
