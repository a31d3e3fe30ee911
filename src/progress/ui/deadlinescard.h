#pragma once

#include "progress/progressfigures.h"
#include "progress/ui/progresscard.h"

#include <vector>

class QLabel;
class QVBoxLayout;

namespace tessaly {

// "Deadlines": every project with a deadline, its countdown, a ratio bar coloured by how far the
// book has come, and a button that asks to delete the deadline.
class DeadlinesCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeadlinesCard)

public:
    explicit DeadlinesCard(QWidget *parent = nullptr);

    void showDeadlines(const std::vector<DeadlineEntry> &entries);
    void retranslate();

    // The title an entry shows: the book's title, or "Untitled project".
    static QString titleOf(const DeadlineEntry &entry);
    // Green from 80 %, amber from 50 %, else red.
    static QColor ratioColor(int ratio);

Q_SIGNALS:
    void deleteRequested(const QString &bookId, const QString &title);

private:
    QWidget *row(const DeadlineEntry &entry);
    void rebuild();

    QLabel *m_empty = nullptr;
    QVBoxLayout *m_rows = nullptr;
    std::vector<DeadlineEntry> m_entries;
};

} // namespace tessaly
