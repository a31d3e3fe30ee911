#pragma once

#include "writing/richtextformat.h"

#include <QString>

class QTextDocument;

namespace tessaly {

// Writes a document as the stored HTML fragment: a sequence of block elements (p, h1–h6,
// blockquote, ul/ol/li, pre+code, hr) with br, strong, em, u, s, code, a and span inside, and
// nothing around them. Only what the stored format records is written; display formatting is not.
QString writeHtmlFragment(const QTextDocument &document,
                          richtext::Features features = richtext::chapterFeatures);

} // namespace tessaly
