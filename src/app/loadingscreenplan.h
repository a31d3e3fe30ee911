#pragma once

#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace tessaly {

class SessionStore;

// When the start-up loading screen shows, what it says and its timing (milliseconds).
class LoadingScreenPlan final
{
public:
    static constexpr int quoteCount = 7;
    static constexpr int wordStepMs = 80;
    static constexpr int fadeOutAtMs = 2800;
    static constexpr int fadeOutMs = 400;
    static constexpr int safetyMs = 4000;
    // The timing a screen runs on: the one above unless a test shortens it.
    struct Timing
    {
        int wordStepMs = LoadingScreenPlan::wordStepMs;
        int fadeOutAtMs = LoadingScreenPlan::fadeOutAtMs;
        int fadeOutMs = LoadingScreenPlan::fadeOutMs;
        int safetyMs = LoadingScreenPlan::safetyMs;
    };

    // Once per run: not yet shown in this session.
    static bool isDue(const SessionStore &session);
    static void markSeen(SessionStore &session);

    static int pickQuote(QRandomGenerator &random);
    static QString quoteText(int index);
    static QString quoteAuthor(int index);
    // How far the fade-out has gone (0 to 1): the quote fades on the screen's own ground first, then
    // the ground lets the window beneath through, so the quote never shows over the window.
    struct FadeStep
    {
        double text = 1;
        double ground = 1;
    };
    static FadeStep fadeAt(double progress);
    // The pieces that fade in one by one: words split at spaces; text without spaces (Chinese)
    // one character at a time.
    static QStringList words(const QString &text);
};

} // namespace tessaly
