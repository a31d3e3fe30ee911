#pragma once

#include <QString>

#include <string>

namespace tessaly {

// A chapter's new HTML as it is stored, in UTF-8, with its word count. The editor keeps both per
// paragraph and hands them over as they are, which spares the save converting and counting the
// whole chapter again.
struct ChapterContent
{
    // Converts and counts; implicit so that a plain text reads as the content it is.
    ChapterContent(const QString &html);
    ChapterContent(std::string html, int words);

    std::string utf8;
    int wordCount = 0;
};

} // namespace tessaly
