#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tessaly {

// A text file's bytes as text, with the encoding they were read in.
struct DecodedText
{
    QString text;
    // "UTF-8", "UTF-16LE", "UTF-16BE", "GBK", "GB18030" or "Big5".
    QString encoding;
    // Lines (from 1) where bytes that are not UTF-8 were replaced by U+FFFD, in order.
    QList<qsizetype> repairedLines;
};

// A byte-order mark decides; else valid UTF-8 is UTF-8; else the Chinese encodings that read the
// bytes without a fault compete, the detector's guess first and the share of common characters
// after it. Text that none of them reads is taken as damaged UTF-8 and its faults are listed.
DecodedText decodeText(const QByteArray &bytes);

} // namespace tessaly
