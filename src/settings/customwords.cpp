/*
 * Adds one word to the stored spelling settings by loading them, changing them and saving them
 * whole. An empty return from the add call ends either function before the save, without a
 * message.
 */
#include "settings/customwords.h"

#include "app/i18n.h"
#include "app/toastcenter.h"
#include "settings/savefeedback.h"
#include "settings/spellchecksettings.h"

namespace tessaly {

bool storeCustomWord(Database &db, ToastCenter &toasts, const QString &input)
{
    SpellcheckSettings settings = SpellcheckSettings::load(db);
    const QString word = settings.addCustomWord(input);
    if (word.isEmpty() || !reportSaveResult(toasts, SpellcheckSettings::save(db, settings)))
        return false;
    // Shows the word as the settings returned it, which need not be the raw input.
    toasts.show(translate(QStringLiteral("settings.dictionary.added"), {{QStringLiteral("word"), word}}));
    return true;
}

bool storeIgnoredWord(Database &db, ToastCenter &toasts, const QString &input)
{
    SpellcheckSettings settings = SpellcheckSettings::load(db);
    return !settings.addIgnoredWord(input).isEmpty() &&
           reportSaveResult(toasts, SpellcheckSettings::save(db, settings));
}

} // namespace tessaly
