#pragma once

#include <QDialog>

namespace tessaly {

// "Congratulations! {{count}} words written" with the highest threshold reached in large figures,
// listing every milestone when several were reached at once.
class MilestoneDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MilestoneDialog)

public:
    // thresholds: smallest first, at least one.
    MilestoneDialog(const QList<qint64> &thresholds, QWidget *parent = nullptr);
};

} // namespace tessaly
