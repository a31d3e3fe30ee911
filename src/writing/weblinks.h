#pragma once

#include <QString>

#include <optional>

class QUrl;

namespace tessaly {

// The link target of a word typed or pasted as a web address ("https://…", "http://…",
// "www.…", "mailto:…"), or nothing for any other text.
std::optional<QString> webAddressHref(const QString &word);

// Only web and mail addresses are opened from the manuscript; anything else (files, scripts,
// custom schemes) is never handed to the system.
bool isOpenableLink(const QUrl &url);

} // namespace tessaly
