#pragma once

#include "writing/richtextformat.h"

#include <QString>

#include <functional>

class QTextBlock;
class QTextDocument;

namespace tessaly {

// Writes a document as the stored HTML fragment: a sequence of block elements (p, h1–h6,
// blockquote, ul/ol/li, pre+code, hr) with br, strong, em, u, s, code, a and span inside, and
// nothing around them. Only what the stored format records is written; display formatting is not.
QString writeHtmlFragment(const QTextDocument &document,
                          richtext::Features features = richtext::chapterFeatures);

// The markup of one block (p, h1–h6, pre+code or hr with its content), without the quotes and
// lists around it. It depends only on the block and on whether it is a list item.
void writeHtmlBlock(QString &out, const QTextBlock &block, bool inList, richtext::Features features);

// Appends each block's markup.
using HtmlBlockWriter = std::function<void(QString &out, const QTextBlock &block, bool inList)>;

// Writes the fragment with the quotes and lists opened and closed around the blocks, and
// `writeBlock` for the blocks themselves. The container tags decode to no text.
void writeHtmlFragment(QString &out, const QTextDocument &document, const HtmlBlockWriter &writeBlock);

} // namespace tessaly
