/*
 * Pairs a chapter's UTF-8 HTML with its word count, either derived from a QString or taken as
 * given.
 */
#include "writing/chaptercontent.h"

#include "store/record.h"
#include "writing/wordcount.h"

namespace tessaly {

ChapterContent::ChapterContent(const QString &html)
    : utf8(toUtf8(html))
    , wordCount(countWords(chapterPlainText(html)))
{}

ChapterContent::ChapterContent(std::string html, int words)
    : utf8(std::move(html))
    , wordCount(words)
{}

} // namespace tessaly
