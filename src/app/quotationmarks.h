#pragma once

#include "app/scriptconverter.h"

#include <QString>

namespace tessaly {

// Curly quotes ↔ corner brackets, the other half of a script conversion: Traditional text quotes
// with 「」『』, Simplified with “”‘’. Toward the corner brackets a ‘ and ’ change only when they
// pair as quotes, so an apostrophe (don’t, l’amour) stays what it is.
QString convertQuotationMarks(ScriptConverter::Direction direction, const QString &text);

} // namespace tessaly
