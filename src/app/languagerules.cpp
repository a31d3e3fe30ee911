/*
 * Maps language codes to the three interface languages by rules of different strictness. The
 * variant functions always give an answer, with Traditional for whatever they do not recognise,
 * while supportedLanguageFor may give none, so that startLanguage can try the next system
 * language.
 */
#include "app/languagerules.h"

namespace tessaly {

namespace {

const QString kTraditional = QStringLiteral("zh-TW");
const QString kSimplified = QStringLiteral("zh-CN");
const QString kEnglish = QStringLiteral("en");

bool isSupported(const QString &language)
{
    return language == kTraditional || language == kSimplified || language == kEnglish;
}

} // namespace

TextVariant textVariantOf(const QString &language)
{
    // Prefixes count here, so "en-GB" is English and "zh-Hans-SG" is Simplified; "zh-HK" and "fr"
    // both fall through to Traditional.
    if (language.startsWith(QLatin1String("en")))
        return TextVariant::English;
    if (language.startsWith(QLatin1String("zh-CN")) || language.startsWith(QLatin1String("zh-Hans")))
        return TextVariant::Simplified;
    return TextVariant::Traditional;
}

// Only the exact codes count: "en-GB" is Traditional here but English in textVariantOf, so the two
// cannot be swapped.
TextVariant exactTextVariantOf(const QString &language)
{
    if (language == kEnglish)
        return TextVariant::English;
    if (language == kSimplified)
        return TextVariant::Simplified;
    return TextVariant::Traditional;
}

QString languageOf(TextVariant variant)
{
    switch (variant) {
    case TextVariant::English:
        return kEnglish;
    case TextVariant::Simplified:
        return kSimplified;
    case TextVariant::Traditional:
        break;
    }
    return kTraditional;
}

bool isChineseLanguage(const QString &language)
{
    return language.startsWith(QLatin1String("zh"));
}

std::optional<QString> supportedLanguageFor(const QString &systemLanguage)
{
    // Systems report "zh_TW", "zh-Hant-HK" or "en-GB"; only the three interface languages qualify.
    const QString language = QString(systemLanguage).replace(QLatin1Char('_'), QLatin1Char('-'));
    if (language.compare(kEnglish, Qt::CaseInsensitive) == 0 || language.startsWith(QLatin1String("en-")))
        return kEnglish;
    // A script tag decides before any region, so "zh-Hant-CN" is Traditional. A bare "zh" names
    // neither script nor region and matches nothing.
    const QString lower = language.toLower();
    if (lower == QLatin1String("zh-cn") || lower == QLatin1String("zh-sg") ||
        lower.startsWith(QLatin1String("zh-hans")))
        return kSimplified;
    if (lower == QLatin1String("zh-tw") || lower == QLatin1String("zh-hk") ||
        lower == QLatin1String("zh-mo") || lower.startsWith(QLatin1String("zh-hant")))
        return kTraditional;
    return std::nullopt;
}

QString startLanguage(const std::optional<QString> &cached, const QStringList &systemLanguages)
{
    // The cached code must match exactly; anything else is passed over as if nothing were cached.
    if (cached && isSupported(*cached))
        return *cached;
    for (const QString &systemLanguage : systemLanguages) {
        // The first match in the user's order wins: "fr-FR", "en-GB", "zh-TW" gives "en".
        if (const std::optional<QString> language = supportedLanguageFor(systemLanguage))
            return *language;
    }
    return kTraditional;
}

} // namespace tessaly
