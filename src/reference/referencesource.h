#pragma once

#include <QString>

#include <optional>

namespace tessaly {

// Material read from a web page or a local file before it becomes a reference.
struct ReferenceSource
{
    QString type; // "webpage" or "youtube"
    QString title;
    QString description;
    QString siteName;
    QString content;             // at most maxReferenceContent characters
    qsizetype contentLength = 0; // of the whole text, before the cut
    QString sourceName;
    QString url; // empty for a local file

    static constexpr qsizetype maxReferenceContent = 12000;

    // The fields as a JSON object, in the order above.
    QString toJson() const;
};

// A read that either gave a source or failed with one of the failure codes ("no_content",
// "invalid_file", "blocked", "timeout", "fetch_failed", …).
struct ReferenceRead
{
    std::optional<ReferenceSource> source;
    QString error;

    static ReferenceRead failed(const QString &code) { return {std::nullopt, code}; }
};

// The text key of what the author is told about a failure code; unknown codes and an empty one
// read as a page that could not be read.
QString referenceFailureKey(const QString &code);

// A video page of the video service: a watch page, a short or the short-link form.
bool isYoutubeAddress(const QString &url);

// The first max characters of text, never cutting a character in two.
QString cutReferenceText(const QString &text, qsizetype max = ReferenceSource::maxReferenceContent);

} // namespace tessaly
