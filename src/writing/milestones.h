#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tessaly {

class Preferences;

// Word-count milestones of a book, each shown once per book.
class Milestones final
{
public:
    static constexpr std::array<qint64, 4> thresholds{10000, 50000, 100000, 200000};

    // The first threshold the total has reached whose flag is not yet set.
    static std::optional<qint64> next(const Preferences &preferences, const QString &bookId,
                                      qint64 totalWords);
    static void markShown(Preferences &preferences, const QString &bookId, qint64 threshold);
    // The text key of the dialog's message for a threshold.
    static QString messageKey(qint64 threshold);

private:
};

} // namespace tessaly
