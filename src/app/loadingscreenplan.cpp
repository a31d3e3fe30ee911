/*
 * Decides from a session value whether the loading screen is due, picks its quote and computes how
 * words and fade proceed. It holds no state; callers pair isDue with markSeen.
 */
#include "app/loadingscreenplan.h"

#include "app/i18n.h"
#include "store/sessionstore.h"

#include <QRandomGenerator>

namespace tessaly {

namespace {
const QString kSeenKey = QStringLiteral("tessaly.session.loading-seen");
} // namespace

bool LoadingScreenPlan::isDue(const SessionStore &session)
{
    return session.value(kSeenKey) != QStringLiteral("1");
}

void LoadingScreenPlan::markSeen(SessionStore &session)
{
    session.setValue(kSeenKey, QStringLiteral("1"));
}

int LoadingScreenPlan::pickQuote(QRandomGenerator &random)
{
    // The upper bound is excluded, so the index runs from 0 to 6.
    return static_cast<int>(random.bounded(quoteCount));
}

QString LoadingScreenPlan::quoteText(int index)
{
    return translate(QStringLiteral("quotes.%1.text").arg(index));
}

QString LoadingScreenPlan::quoteAuthor(int index)
{
    return translate(QStringLiteral("quotes.%1.author").arg(index));
}

QStringList LoadingScreenPlan::words(const QString &text)
{
    const QStringList spaced = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (spaced.size() > 1 || text.isEmpty())
        return spaced;
    // A single word without spaces lands here too: "Hi" gives "H" and "i". Surrogate pairs stay
    // together, as half of one is no character.
    QStringList characters;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters.append(text.mid(i, length));
        i += length;
    }
    return characters;
}

LoadingScreenPlan::FadeStep LoadingScreenPlan::fadeAt(double progress)
{
    // Each half of the progress drives one fade: 0.25 gives text 0.5 and ground 1, 0.75 gives text
    // 0 and ground 0.5.
    const double half = qBound(0.0, progress, 1.0) * 2;
    return {qMax(0.0, 1 - half), qMin(1.0, 2 - half)};
}

} // namespace tessaly
