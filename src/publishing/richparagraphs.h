#pragma once

#include <QList>
#include <QString>

namespace tessaly {

// A piece of a paragraph in one set of marks.
struct TextRun
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
};

// One paragraph of a chapter as documents write it: its heading level (0 for body text) and its
// lines (split at line breaks), each a list of runs.
struct RichParagraph
{
    int headingLevel = 0;
    QList<QList<TextRun>> lines;
};

class RichParagraphs final
{
public:
    // The paragraphs of a chapter's stored HTML; paragraphs of white space alone are left out.
    static QList<RichParagraph> of(const QString &html);
};

} // namespace tessaly
