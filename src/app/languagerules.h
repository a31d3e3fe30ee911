#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

// Which variant of a view's own three-language table to show.
enum class TextVariant { Traditional, Simplified, English };

// "en…" → English, "zh-CN…" or "zh-Hans…" → Simplified, anything else → Traditional.
TextVariant textVariantOf(const QString &language);
// Exactly "en" → English, exactly "zh-CN" → Simplified, anything else → Traditional.
TextVariant exactTextVariantOf(const QString &language);
// The interface language ("zh-TW", "zh-CN" or "en") whose table holds a variant.
QString languageOf(TextVariant variant);

// Chinese languages get the Chinese date forms and the script conversion buttons.
bool isChineseLanguage(const QString &language);

// A supported interface language for one of the system's preferred languages, if any.
std::optional<QString> supportedLanguageFor(const QString &systemLanguage);
// The language at start: the cached one when supported, else the first supported system
// language, else "zh-TW".
QString startLanguage(const std::optional<QString> &cached, const QStringList &systemLanguages);

} // namespace tessaly
