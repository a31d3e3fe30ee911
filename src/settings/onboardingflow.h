#pragma once

#include "store/storeresult.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tessaly {

// Creates the first book from the tour's answers and makes it the current book: the trimmed book
// title, the trimmed first chapter title (empty: no chapter) and the writer type ("wuxia", …).
using BookHandOver = std::function<StoreResult(const QString &bookTitle, const QString &firstChapterTitle,
                                               const QString &genre)>;

// The steps of the onboarding tour and what the author entered; nothing here is stored.
// Steps are 0-based: language, genre, book, ready.
class OnboardingFlow final
{
public:
    enum class Outcome { Moved, TitleMissing, Finish };

    static constexpr int stepCount = 4;
    static constexpr int bookStep = 2;
    static constexpr int readyStep = 3;

    // "wuxia", "urban", "fantasy", "other", in the order they are offered.
    static const QStringList &writerTypes();

    int step() const { return m_step; }
    bool isFirstStep() const { return m_step == 0; }

    QString writerType() const { return m_writerType; }
    // Unknown types are ignored.
    void setWriterType(const QString &type);
    QString bookTitle() const { return m_bookTitle.trimmed(); }
    void setBookTitle(const QString &title) { m_bookTitle = title; }
    QString firstChapterTitle() const { return m_firstChapterTitle.trimmed(); }
    void setFirstChapterTitle(const QString &title) { m_firstChapterTitle = title; }

    // The main button: moves on one step; on the book step only with a title that is not blank;
    // on the ready step the tour finishes.
    Outcome advance();
    // One step back; false on the first step (where the second button closes the tour).
    bool back();

    // What the preview shows: the trimmed title, or placeholder when it is blank, and its first
    // character (a whole code point).
    QString previewTitle(const QString &placeholder) const;
    QString previewInitial(const QString &placeholder) const;

private:
    int m_step = 0;
    QString m_writerType = QStringLiteral("wuxia");
    QString m_bookTitle;
    QString m_firstChapterTitle;
};

} // namespace tessaly
