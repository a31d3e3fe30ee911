#include "export/ui/projectexportpanel.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

struct ChoiceTexts
{
    const char *title;
    const char *description;
    const char *tag;
};

// In the order of ProjectExports::Kind.
constexpr std::array<ChoiceTexts, ProjectExports::kindCount> kTexts{{
    {"aiBundle", "aiBundleDescription", "aiBundleTag"},
    {"pdf", "pdfDescription", "pdfTag"},
    {"backup", "backupDescription", "backupTag"},
}};

QString text(const char *key)
{
    return translate(QStringLiteral("project.export.") + QLatin1String(key));
}

} // namespace

ProjectExportPanel::ProjectExportPanel(const ProjectExports &exports, QWidget *parent)
    : QWidget(parent)
    , m_exports(exports)
{
    auto *intro = new QLabel(text("intro"), this);
    intro->setWordWrap(true);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    for (size_t i = 0; i < m_choices.size(); ++i) {
        Choice &choice = m_choices[i];
        choice.button = new QPushButton(text(kTexts[i].title), this);
        choice.button->setMinimumWidth(140);
        choice.description = new QLabel(text(kTexts[i].description), this);
        choice.description->setWordWrap(true);
        StyleRole::set(choice.description, "hint");
        choice.tag = new QLabel(this);
        StyleRole::set(choice.tag, "chip");
        choice.progress = new QProgressBar(this);
        choice.progress->setMaximumHeight(6);
        choice.progress->setTextVisible(false);
        const int row = int(i) * 3;
        grid->addWidget(choice.button, row, 0, 2, 1, Qt::AlignTop);
        grid->addWidget(choice.description, row, 1);
        grid->addWidget(choice.tag, row, 2, Qt::AlignTop | Qt::AlignRight);
        grid->addWidget(choice.progress, row + 1, 1, 1, 2);
        grid->setRowMinimumHeight(row + 2, 12);
        const auto kind = ProjectExports::Kind(i);
        connect(choice.button, &QPushButton::clicked, this, [this, kind] { Q_EMIT chosen(kind); });
    }
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(intro);
    layout->addSpacing(12);
    layout->addLayout(grid);
    setMinimumWidth(560);
    connect(&exports, &ProjectExports::runningChanged, this, &ProjectExportPanel::showState);
    connect(&exports, &ProjectExports::progressed, this, &ProjectExportPanel::showProgress);
    showState();
}

void ProjectExportPanel::showState()
{
    for (size_t i = 0; i < m_choices.size(); ++i) {
        const Choice &choice = m_choices[i];
        const bool running = m_exports.isRunning(ProjectExports::Kind(i));
        choice.tag->setText(running ? text("exporting") : text(kTexts[i].tag));
        choice.button->setEnabled(!running);
        choice.progress->setRange(0, 0); // busy until the first page is counted
        choice.progress->setVisible(running);
    }
}

void ProjectExportPanel::showProgress(ProjectExports::Kind kind, int done, int total)
{
    QProgressBar *progress = m_choices[size_t(kind)].progress;
    progress->setRange(0, std::max(total, 1));
    progress->setValue(done);
}

} // namespace tessaly
