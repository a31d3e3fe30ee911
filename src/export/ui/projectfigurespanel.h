#pragma once

#include "export/projectfigures.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;

namespace tessaly {

// The figures and the deadline of the project: shows what it is given, in the interface language.
class ProjectFiguresPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectFiguresPanel)

public:
    explicit ProjectFiguresPanel(QWidget *parent = nullptr);

    // deadline: a day key or empty; target: none when not above 0.
    void show(const ProjectFigures &figures, std::optional<qint64> target, const QString &deadline);
    void retranslate();

    QLabel *totalWords() const { return m_totalWords; }
    QLabel *progressText() const { return m_progressText; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QLabel *deadlineDate() const { return m_deadlineDate; }

private:
    void showValues();

    ProjectFigures m_figures;
    std::optional<qint64> m_targetWords;
    QString m_deadline;
    QList<std::pair<QLabel *, const char *>> m_labels;
    QLabel *m_totalWords = nullptr;
    QLabel *m_chapters = nullptr;
    QLabel *m_completed = nullptr;
    QLabel *m_countdown = nullptr;
    QLabel *m_target = nullptr;
    QLabel *m_progressText = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_deadlineDate = nullptr;
    QLabel *m_deadlineCountdown = nullptr;
};

} // namespace tessaly
