#pragma once

#include <QDialog>

namespace tessaly {

// "Congratulations! {{count}} words written" with the threshold in large figures.
class MilestoneDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MilestoneDialog)

public:
    MilestoneDialog(qint64 threshold, QWidget *parent = nullptr);
};

} // namespace tessaly
