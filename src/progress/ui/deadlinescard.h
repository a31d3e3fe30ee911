#pragma once

#include "progress/progressfigures.h"
#include "progress/ui/progresscard.h"

#include <vector>

class QLabel;
class QListView;

namespace tessaly {

class DeadlineModel;

// "Deadlines": every project with a deadline, its countdown, a ratio bar coloured by how far the
// book has come, and a button that asks to delete the deadline. One list row per project, drawn
// by a delegate, so the card opens as fast with thousands of projects as with a few.
class DeadlinesCard final : public ProgressCard
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DeadlinesCard)

public:
    // Rows shown before the list scrolls on its own.
    static constexpr int visibleRows = 8;

    explicit DeadlinesCard(QWidget *parent = nullptr);

    void showDeadlines(const std::vector<DeadlineEntry> &entries);
    void retranslate();

Q_SIGNALS:
    void deleteRequested(const QString &bookId, const QString &title);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void requestDelete(const QModelIndex &index);
    void fitHeight();

    QLabel *m_empty = nullptr;
    DeadlineModel *m_model = nullptr;
    QListView *m_list = nullptr;
};

} // namespace tessaly
