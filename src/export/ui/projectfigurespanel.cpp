/*
 * Displays a project's word and chapter counts, its target with progress, and its deadline, all
 * from values handed to show(). The values are kept in members, so retranslate() can format them
 * again in another language without the caller passing them anew. Both ways end in showValues(),
 * which writes every value text, while the captions are kept as pairs of label and key. The panel
 * does not listen for language changes itself; its owner has to call retranslate().
 */
#include "export/ui/projectfigurespanel.h"

#include "app/dateformat.h"
#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "app/ui/theme.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QLabel *valueLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = label->font();
    Theme::scale(font, 1.4);
    font.setBold(true);
    label->setFont(font);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QString grouped(qint64 number)
{
    // Groups digits by the interface language, not the system locale: 12345 reads "12,345" in
    // English and "12.345" in German.
    return QLocale(I18n::instance().language()).toString(number);
}

} // namespace

ProjectFiguresPanel::ProjectFiguresPanel(QWidget *parent)
    : QWidget(parent)
    , m_totalWords(valueLabel(this))
    , m_chapters(valueLabel(this))
    , m_completed(valueLabel(this))
    , m_countdown(valueLabel(this))
    , m_target(valueLabel(this))
    , m_progressText(new QLabel(this))
    , m_progressBar(new QProgressBar(this))
    , m_deadlineDate(valueLabel(this))
    , m_deadlineCountdown(new QLabel(this))
{
    auto *figures = new QGroupBox(this);
    auto *grid = new QGridLayout(figures);
    grid->setVerticalSpacing(4);
    grid->setHorizontalSpacing(24);
    // Each figure takes two grid rows, the caption above its value: row 2 puts the caption in grid
    // row 4 and the value in grid row 5.
    const auto addFigure = [&](int row, int column, const char *key, QLabel *value) {
        auto *label = new QLabel(figures);
        StyleRole::set(label, "hint");
        // Only the pointer to the key is stored, so keys must outlive the panel, as string
        // literals do.
        m_labels.append({label, key});
        grid->addWidget(label, row * 2, column);
        // The value labels were created as children of the panel; adding them to this layout makes
        // the group box their parent.
        grid->addWidget(value, row * 2 + 1, column);
    };
    addFigure(0, 0, "project.totalWords", m_totalWords);
    addFigure(0, 1, "project.chapterCount", m_chapters);
    addFigure(1, 0, "project.completedChapters", m_completed);
    addFigure(1, 1, "project.countdown", m_countdown);
    addFigure(2, 0, "project.targetWords", m_target);
    // Grid row 5 is the value row of the target, so the progress text stands beside the target and
    // the bar spans both columns below.
    grid->addWidget(m_progressText, 5, 1, Qt::AlignRight | Qt::AlignVCenter);
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setMaximumHeight(8);
    grid->addWidget(m_progressBar, 6, 0, 1, 2);

    auto *deadline = new QGroupBox(this);
    auto *deadlineLayout = new QVBoxLayout(deadline);
    auto *deadlineLabel = new QLabel(deadline);
    StyleRole::set(deadlineLabel, "hint");
    m_labels.append({deadlineLabel, "project.deadline"});
    deadlineLayout->addWidget(deadlineLabel);
    deadlineLayout->addWidget(m_deadlineDate);
    deadlineLayout->addWidget(m_deadlineCountdown);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(figures);
    layout->addWidget(deadline);
    layout->addStretch(1);
    // Has to come after all labels exist; it also shows the default values until show() is called.
    retranslate();
}

// This overload hides QWidget::show() for calls made through this class; setVisible(true) still
// shows the widget.
void ProjectFiguresPanel::show(const ProjectFigures &figures, std::optional<qint64> target,
                               const QString &deadline)
{
    m_figures = figures;
    m_targetWords = target;
    m_deadline = deadline;
    showValues();
}

void ProjectFiguresPanel::retranslate()
{
    for (const auto &[label, key] : std::as_const(m_labels))
        label->setText(translate(QString::fromLatin1(key)));
    showValues();
}

void ProjectFiguresPanel::showValues()
{
    const QString language = I18n::instance().language();
    m_totalWords->setText(grouped(m_figures.totalWords));
    m_chapters->setText(grouped(m_figures.chapters));
    m_completed->setText(grouped(m_figures.completed));
    // Computed once because it appears twice, among the figures and under the deadline date.
    const QString countdown = formatDeadline(m_deadline, language);
    m_countdown->setText(countdown);
    m_target->setText(m_targetWords ? grouped(*m_targetWords) : QStringLiteral("—"));
    // Without a progress value the bar stands at 0. QProgressBar ignores a value outside its
    // range, so the bar moves only for results from 0 to 100.
    const std::optional<int> progress = targetProgress(m_figures.totalWords, m_targetWords);
    m_progressText->setText(targetProgressText(progress));
    m_progressBar->setValue(progress.value_or(0));
    m_deadlineDate->setText(formatDate(m_deadline, language));
    m_deadlineCountdown->setText(countdown);
}

} // namespace tessaly
