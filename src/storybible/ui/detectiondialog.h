#pragma once

#include "storybible/characterdetection.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tessaly {

// "Detected characters": the candidates with their counts, context and description; existing
// ones cannot be ticked. Accepted with the ticks as they stand.
class DetectionDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DetectionDialog)

public:
    DetectionDialog(std::vector<CharacterCandidate> candidates, QWidget *parent = nullptr);
    ~DetectionDialog() override;

    const std::vector<CharacterCandidate> &candidates() const { return m_candidates; }
    QListWidget *list() const { return m_list; }
    QPushButton *untickButton() const { return m_untick; }
    QPushButton *addButton() const { return m_add; }

private:
    void ticked(QListWidgetItem *item);
    void showCount();

    std::vector<CharacterCandidate> m_candidates;
    QListWidget *m_list = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_untick = nullptr;
    QPushButton *m_add = nullptr;
};

} // namespace tessaly
