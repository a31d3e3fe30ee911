#pragma once

#include <QString>

class QWidget;

namespace tessaly {

struct UnsavedText;

// What the author chose for text the window would lose by closing.
struct UnsavedTextAnswer
{
    enum class Choice { Stay, CopyAndClose, SaveAndClose };

    Choice choice = Choice::Stay;
    QString file; // where to save it, with SaveAndClose
};

// Asks whether to copy the text, save it to a file chosen now, or stay. Closing the question stays.
UnsavedTextAnswer askAboutUnsavedText(QWidget *parent, const UnsavedText &unsaved);

} // namespace tessaly
