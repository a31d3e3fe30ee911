#pragma once

#include <QList>
#include <QString>

#include <array>

namespace tessaly {

class Preferences;

// Word-count milestones of a book, each shown once per book.
class Milestones final
{
public:
    static constexpr std::array<qint64, 4> thresholds{10000, 50000, 100000, 200000};

    // The thresholds the total has reached whose flags are not yet set, smallest first: a large
    // import reaches several at once, celebrated together.
    static QList<qint64> due(const Preferences &preferences, const QString &bookId, qint64 totalWords);
    static void markShown(Preferences &preferences, const QString &bookId, const QList<qint64> &thresholds);
    // The text key of the dialog's message for a threshold.
    static QString messageKey(qint64 threshold);

private:
};

} // namespace tessaly
