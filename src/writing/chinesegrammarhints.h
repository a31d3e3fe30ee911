#pragma once

#include "writing/textissue.h"

#include <QList>
#include <QString>

namespace tessaly {

// Hints on commonly confused characters (的/得/地, 在/再, 他/她/它, 以/已). Only patterns that are
// almost never right as written are flagged, so a hint is rare and worth a look.
class ChineseGrammarHints
{
public:
    // The flagged character of each hint, in UTF-16 positions of the text.
    static QList<TextIssue> check(const QString &text);
};

} // namespace tessaly
