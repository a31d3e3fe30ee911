#pragma once

#include "export/projectexports.h"

#include <QWidget>

#include <array>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tessaly {

// The body of "Export project": the introduction and one choice per export, whose format tag reads
// "Exporting..." while that export runs. It follows the exports and emits the author's choice.
class ProjectExportPanel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProjectExportPanel)

public:
    explicit ProjectExportPanel(const ProjectExports &exports, QWidget *parent = nullptr);

    QPushButton *choice(ProjectExports::Kind kind) const { return m_choices[size_t(kind)].button; }
    QLabel *tag(ProjectExports::Kind kind) const { return m_choices[size_t(kind)].tag; }

Q_SIGNALS:
    void chosen(tessaly::ProjectExports::Kind kind);

private:
    struct Choice
    {
        QPushButton *button = nullptr;
        QLabel *description = nullptr;
        QLabel *tag = nullptr;
        QProgressBar *progress = nullptr;
    };

    void showState();
    void showProgress(ProjectExports::Kind kind, int done, int total);

    const ProjectExports &m_exports;
    std::array<Choice, ProjectExports::kindCount> m_choices;
};

} // namespace tessaly
