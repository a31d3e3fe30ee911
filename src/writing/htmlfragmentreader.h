#pragma once

#include "writing/richtextformat.h"

#include <QString>

class QTextDocument;

namespace tessaly {

struct HtmlReadOptions
{
    richtext::Features features = richtext::chapterFeatures;
    // Pasted markup comes from other programs: white space runs collapse as in a browser and
    // text style spans are left behind. Stored fragments keep their text exactly.
    bool pasted = false;
};

// Replaces the document's content with an HTML fragment. Markup the stored format does not know
// is dropped and its text kept (scripts, styles and the like go with their text); links to
// script or data addresses lose their link. The load leaves no undo history behind. Nesting of
// any depth is read; returns false when the parser could not take the whole fragment, so the
// document holds only part of it and must not be stored over the original.
bool readHtmlFragment(const QString &html, QTextDocument &document, const HtmlReadOptions &options = {});

} // namespace tessaly
