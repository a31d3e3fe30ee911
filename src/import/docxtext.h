#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly {

// The raw text of a DOCX document: each paragraph's text followed by a blank line, a tab as a tab
// character, a line break as a line feed, no formatting. None when the bytes are not a readable
// DOCX or its body is larger than maxBodyBytes once unpacked.
std::optional<QString> extractDocxText(const QByteArray &bytes, qint64 maxBodyBytes = 64 * 1024 * 1024);

} // namespace tessaly
