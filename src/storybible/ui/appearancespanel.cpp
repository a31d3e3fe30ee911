/*
 * Shows the chapters in which the selected character was detected as chips, and all scanned
 * chapters as a list with tick boxes for manual links. load rebuilds both from the session's last
 * scan and the working copy's chapterIds. A tick by the user goes the other way, through
 * linkToggled to the session's setChapterLinked. m_loading separates the two directions, so that
 * filling the list is not taken for the user's input.
 */
#include "storybible/ui/appearancespanel.h"

#include "app/i18n.h"
#include "app/ui/flowlayout.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "storybible/chapterappearances.h"
#include "storybible/characterssession.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace tessaly {

namespace {

constexpr int kSummaryLength = 18;

QString manualRowText(const ChapterScan::Chapter &chapter, int position)
{
    QString detail = chapterNumberText(position);
    // A chapter with a count of zero shows no word count, just its number and the summary.
    if (chapter.wordCount > 0)
        detail += QStringLiteral(" · ") +
                  translate(QStringLiteral("chapter.wordCount"),
                            {{QStringLiteral("count"), QLocale().toString(chapter.wordCount)}});
    // Trimming comes before the cut, so leading blanks don't use up the 18 characters. A blank
    // summary is shown as a dash.
    const QString summary = chapter.summary.trimmed().left(kSummaryLength);
    return chapterDisplayName(chapter.title, position) + QLatin1Char('\n') + detail + QStringLiteral(" · ") +
           (summary.isEmpty() ? QStringLiteral("—") : summary);
}

} // namespace

AppearancesPanel::AppearancesPanel(CharactersSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_autoTitle(new QLabel(this))
    , m_autoHint(new QLabel(this))
    , m_chips(new QWidget(this))
    , m_manualTitle(new QLabel(this))
    , m_manual(new QListWidget(this))
{
    StyleRole::set(m_autoTitle, "sectionTitle");
    StyleRole::set(m_manualTitle, "sectionTitle");
    StyleRole::set(m_autoHint, "hint");
    m_autoHint->setWordWrap(true);
    // load fetches this layout through m_chips->layout(), so it must be in place before
    // retranslate runs at the end of the constructor.
    new FlowLayout(m_chips);
    m_manual->setObjectName(QStringLiteral("manualChapterLinks"));
    m_manual->setMinimumHeight(220);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(m_autoTitle);
    layout->addWidget(m_autoHint);
    layout->addWidget(m_chips);
    layout->addSpacing(10);
    layout->addWidget(m_manualTitle);
    layout->addWidget(m_manual, 1);
    connect(m_manual, &QListWidget::itemChanged, this, &AppearancesPanel::linkToggled);
    retranslate();
}

AppearancesPanel::~AppearancesPanel() = default;

void AppearancesPanel::load()
{
    const ChapterScan::Result &scan = m_session.chapters().result();
    const WorkingCopy *copy = m_session.selected();
    // Without a selection there is no working copy, and the rows are all left unticked.
    const QStringList linked = copy ? textListField(copy->draft(), "chapterIds") : QStringList();

    QLayout *chips = m_chips->layout();
    // takeAt hands over the layout item, and deleting that does not delete the label it holds, so
    // both are deleted here.
    while (QLayoutItem *item = chips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int position = 0;
    // Setting a row's data, flags and check state makes the list emit itemChanged. The flag keeps
    // linkToggled from writing those changes to the working copy as links.
    m_loading = true;
    m_manual->clear();
    for (const ChapterScan::Chapter &chapter : scan.chapters) {
        // Raised before use, so the first chapter has position 1. Chips and rows share this
        // number, and undetected chapters count as well.
        ++position;
        const bool detected = scan.appearances.contains(chapter.id);
        if (detected) {
            auto *chip = new QLabel(chapterDisplayName(chapter.title, position) + QStringLiteral("  ·  ") +
                                        translate(QStringLiteral("characters.auto")),
                                    m_chips);
            StyleRole::set(chip, "chip");
            chips->addWidget(chip);
        }
        auto *row = new QListWidgetItem(manualRowText(chapter, position), m_manual);
        // The row carries its chapter id, which is how linkToggled knows the chapter to link.
        row->setData(Qt::UserRole, chapter.id);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        // A detected chapter is shown unticked even if it is linked by hand; its chip already
        // stands for it. The link in the working copy is left as it is.
        row->setCheckState(linked.contains(chapter.id) && !detected ? Qt::Checked : Qt::Unchecked);
    }
    if (scan.appearances.isEmpty()) {
        auto *none = new QLabel(translate(QStringLiteral("characters.noAppearances")), m_chips);
        StyleRole::set(none, "hint");
        chips->addWidget(none);
    }
    m_loading = false;
}

void AppearancesPanel::linkToggled(QListWidgetItem *item)
{
    if (!m_loading)
        m_session.setChapterLinked(item->data(Qt::UserRole).toString(), item->checkState() == Qt::Checked);
}

void AppearancesPanel::retranslate()
{
    m_autoTitle->setText(translate(QStringLiteral("characters.autoDetected")));
    m_autoHint->setText(translate(QStringLiteral("characters.autoDetectedHint")));
    m_manualTitle->setText(translate(QStringLiteral("characters.manualLinks")));
    // Chips and rows hold text that was translated when they were built, so a change of language
    // has to rebuild them. This call also fills the panel for the first time, from the
    // constructor.
    load();
}

} // namespace tessaly
