#pragma once

#include "reference/referencesource.h"

#include <QObject>
#include <QStringList>

#include <functional>

namespace tessaly {

// What a source is summarised from.
struct SummaryRequest
{
    QString title;
    QString content;
    QString type;           // "webpage" or "youtube"
    QString targetLanguage; // the interface language code
};

// A summary, or the failure code ("ai_failed" when there is no better one).
struct SummaryResult
{
    QString summary;
    QStringList suggestedTags;
    QString error;

    bool ok() const { return error.isEmpty(); }
    static SummaryResult failed(const QString &code) { return {{}, {}, code}; }
};

// Reads web pages and summarises sources for the reference library. Answers always come later,
// never inside the call, and not at all once the reader is gone.
class ReferenceReader : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReferenceReader)

public:
    using FetchDone = std::function<void(const ReferenceRead &)>;
    using SummaryDone = std::function<void(const SummaryResult &)>;

    explicit ReferenceReader(QObject *parent = nullptr)
        : QObject(parent)
    {}

    virtual void fetchPage(const QString &url, FetchDone done) = 0;
    virtual void summarize(const SummaryRequest &request, SummaryDone done) = 0;
};

} // namespace tessaly
