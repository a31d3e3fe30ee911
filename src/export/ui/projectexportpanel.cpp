/*
 * Shows one row per project export, with button, description, tag and progress bar, and emits
 * chosen when a button is clicked. It starts no export itself: it reads ProjectExports and follows
 * its runningChanged and progressed signals. Rows are found by the numeric value of Kind, so the
 * text table and the row array must keep the order of that enum.
 */
#include "export/ui/projectexportpanel.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Translation keys relative to "project.export.": "pdfTag" is looked up as
// "project.export.pdfTag". Holding keys instead of translated texts lets the table be a constant.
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
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(intro);
    for (size_t i = 0; i < m_choices.size(); ++i) {
        Choice &choice = m_choices[i];
        choice.button = new QPushButton(text(kTexts[i].title), this);
        choice.button->setMinimumWidth(140);
        choice.description = new QLabel(text(kTexts[i].description), this);
        choice.description->setWordWrap(true);
        StyleRole::set(choice.description, "hint");
        // Created without a text; showState() fills it at the end of the constructor.
        choice.tag = new QLabel(this);
        StyleRole::set(choice.tag, "chip");
        choice.progress = new QProgressBar(this);
        choice.progress->setMaximumHeight(6);
        choice.progress->setTextVisible(false);
        auto *about = new QVBoxLayout;
        about->setSpacing(6);
        about->addWidget(choice.description);
        about->addWidget(choice.progress);
        auto *row = new QHBoxLayout;
        row->setSpacing(16);
        row->addWidget(choice.button, 0, Qt::AlignTop);
        row->addLayout(about, 1);
        row->addWidget(choice.tag, 0, Qt::AlignTop);
        layout->addLayout(row);
        // The lambda keeps its own copy of the kind, because i moves on with each turn of the
        // loop.
        const auto kind = ProjectExports::Kind(i);
        connect(choice.button, &QPushButton::clicked, this, [this, kind] { Q_EMIT chosen(kind); });
    }
    setMinimumWidth(560);
    connect(&exports, &ProjectExports::runningChanged, this, &ProjectExportPanel::showState);
    connect(&exports, &ProjectExports::progressed, this, &ProjectExportPanel::showProgress);
    // An export may already be running when the panel is built, so the state is read once instead
    // of waiting for the next signal.
    showState();
}

void ProjectExportPanel::showState()
{
    for (size_t i = 0; i < m_choices.size(); ++i) {
        const Choice &choice = m_choices[i];
        // Each export is asked for separately: a running one disables only its own button, and the
        // others can still be chosen.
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
    // A range of 0 to 0 would mean "busy", so a total of 0 is raised to 1. With 3 of 12 pages done
    // the range is 0 to 12 and the bar stands at a quarter.
    progress->setRange(0, std::max(total, 1));
    progress->setValue(done);
}

} // namespace tessaly
