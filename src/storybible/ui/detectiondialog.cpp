/*
 * Shows detected characters as a checklist and keeps each tick in the dialog's own copy of the
 * candidates. Every row carries the index of its candidate, through which ticked() writes a change
 * back before showCount() recounts. The list widget is thus only the display: the result after
 * acceptance is read from candidates().
 */
#include "storybible/ui/detectiondialog.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tessaly {

namespace {

QString text(const char *key)
{
    return translate(QString::fromLatin1(key));
}

// Builds the row text in up to three lines. A candidate with context and a description gets all
// three: name with count, then context, then description. A missing or empty optional adds no
// line, so a bare candidate stays on one.
QString candidateText(const CharacterCandidate &candidate)
{
    const DetectedEntity &entity = candidate.entity;
    QString line =
        entity.name + QStringLiteral("  ·  ") +
        translate(QStringLiteral("characters.mentions"), {{QStringLiteral("count"), entity.count}});
    if (candidate.exists)
        line += QStringLiteral("  ·  ") + text("characters.alreadyExists");
    if (entity.context && !entity.context->isEmpty())
        line +=
            QLatin1Char('\n') + text("characters.detectedContext") + QStringLiteral(" · ") + *entity.context;
    if (entity.description && !entity.description->isEmpty())
        line += QLatin1Char('\n') + *entity.description;
    return line;
}

} // namespace

DetectionDialog::DetectionDialog(std::vector<CharacterCandidate> candidates, QWidget *parent)
    : QDialog(parent)
    , m_candidates(std::move(candidates))
    , m_list(new QListWidget(this))
    , m_count(new QLabel(this))
    , m_untick(new QPushButton(text("common.cancel"), this))
    , m_add(new QPushButton(text("characters.addSelected"), this))
{
    setWindowTitle(text("characters.detectedTitle"));
    setMinimumSize(520, 420);
    auto *hint = new QLabel(text("characters.detectedHint"), this);
    StyleRole::set(hint, "hint");
    hint->setWordWrap(true);
    auto *none = new QLabel(text("characters.noneFound"), this);
    StyleRole::set(none, "emptyText");
    // Exactly one of the list and this text is visible, so they can share the same stretch in the
    // layout.
    none->setVisible(m_candidates.empty());
    m_list->setVisible(!m_candidates.empty());
    StyleRole::set(m_add, "primary");
    m_add->setDefault(true);
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        const CharacterCandidate &candidate = m_candidates[i];
        auto *row = new QListWidgetItem(candidateText(candidate), m_list);
        // The index stays valid for the dialog's life because m_candidates is never resized after
        // construction.
        row->setData(Qt::UserRole, int(i));
        // Without flags a row is greyed out and cannot be toggled, yet it still shows a box
        // because a check state is set below.
        row->setFlags(candidate.exists ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(candidate.ticked ? Qt::Checked : Qt::Unchecked);
    }
    auto *footer = new QHBoxLayout;
    footer->addWidget(m_count, 1);
    footer->addWidget(m_untick);
    footer->addWidget(m_add);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(m_list, 1);
    layout->addWidget(none, 1);
    layout->addLayout(footer);
    // Connected only after the rows are filled. Earlier, setData() on a new, still unchecked row
    // would reach ticked() and clear candidate.ticked before the loop had read it for the check
    // state.
    connect(m_list, &QListWidget::itemChanged, this, &DetectionDialog::ticked);
    // Clears all ticks and leaves the dialog open.
    connect(m_untick, &QPushButton::clicked, this, [this] {
        // With the list's signals blocked, ticked() does not run for each row, so the candidates
        // are cleared by hand below and the count is refreshed once.
        const QSignalBlocker blocker(m_list);
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(Qt::Unchecked);
        for (CharacterCandidate &candidate : m_candidates)
            candidate.ticked = false;
        showCount();
    });
    connect(m_add, &QPushButton::clicked, this, &QDialog::accept);
    showCount();
}

DetectionDialog::~DetectionDialog() = default;

void DetectionDialog::ticked(QListWidgetItem *item)
{
    CharacterCandidate &candidate = m_candidates[size_t(item->data(Qt::UserRole).toInt())];
    // itemChanged reports any change to an item, not just its tick, so the flag is read from the
    // state rather than flipped. An existing candidate always ends up unticked here.
    candidate.ticked = !candidate.exists && item->checkState() == Qt::Checked;
    showCount();
}

void DetectionDialog::showCount()
{
    // Counts the candidates, not the rows, so the flags must be up to date before the call. With
    // five candidates and two ticked the label gets 2 and 5; existing ones count towards the
    // total.
    const auto ticked = std::count_if(m_candidates.begin(), m_candidates.end(),
                                      [](const CharacterCandidate &candidate) { return candidate.ticked; });
    m_count->setText(translate(QStringLiteral("characters.selectedCount"),
                               {{QStringLiteral("ticked"), qint64(ticked)},
                                {QStringLiteral("total"), qint64(m_candidates.size())}}));
}

} // namespace tessaly
