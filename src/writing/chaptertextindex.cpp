#include "writing/chaptertextindex.h"

#include "store/database.h"
#include "writing/wordcount.h"

#include <algorithm>

namespace tessaly {

ChapterTextIndex::Entry ChapterTextIndex::entryOf(const Record &chapter)
{
    const QString title = textField(chapter, "title");
    return {textField(chapter, "id"), title, textField(chapter, "status"),
            QStringList{title, textField(chapter, "summary"), chapterPlainText(textField(chapter, "content"))}
                .join(QLatin1Char(' '))
                .toLower()};
}

void ChapterTextIndex::build(const Database &db, const QString &bookId)
{
    m_bookId = bookId;
    m_entries.clear();
    for (const Record &chapter : db.chaptersOfBook(bookId))
        m_entries.push_back(entryOf(chapter));
    m_current = true;
}

void ChapterTextIndex::update(const Record &chapter)
{
    const QString id = textField(chapter, "id");
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&id](const Entry &known) { return known.id == id; });
    if (entry != m_entries.end())
        *entry = entryOf(chapter);
}

} // namespace tessaly
