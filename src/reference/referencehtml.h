#pragma once

#include <QString>

namespace tessaly {

// What a web page says, read as the reference library reads pages: scripts, styles, navigation,
// headers, footers, asides and frames left out; nothing in the page is run or loaded.
struct PageText
{
    QString title;       // the first h1, else the document title, trimmed; may be empty
    QString description; // the description meta, else og:description, trimmed
    QString content;     // the main text, white space tidied; empty when none was found
};

PageText readReferenceHtml(const QString &html);

} // namespace tessaly
