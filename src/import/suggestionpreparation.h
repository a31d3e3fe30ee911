#pragma once

#include "import/importextraction.h"
#include "import/importsource.h"
#include "import/importsuggestion.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessaly {

// The id of the pseudo-source made from the text being pasted.
inline const QString kDraftSourceId = QStringLiteral("draft-source");

// A source made from pasted text: titled by the typed title, else the text's guessed title, else
// fallbackTitle. None when the text is blank.
std::optional<ImportSource> sourceFromPaste(const QString &title, const QString &text,
                                            const QString &sourceName, const QString &fallbackTitle);
// The stored sources followed by the text being pasted (id "draft-source", named draftLabel), if
// it is not blank.
QList<ImportSource> importQueue(const QList<ImportSource> &stored, const QString &sourceTitle,
                                const QString &sourceText, const QString &draftLabel);

// What every way of preparing suggestions works on.
struct ImportPreparation
{
    QList<ImportSource> queue;
    ImportDefaults defaults;
    ImportBook book;
};

// One suggestion per section of every source, its target by classifySection, its duplicate marked.
QList<ImportSuggestion> prepareSuggestions(const ImportPreparation &input);

} // namespace tessaly
