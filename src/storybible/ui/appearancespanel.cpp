/*
 * Shows where the selected character appears: the chapters found by the session's scan as a line
 * of ranges, and a list of chapters with links set by hand. load() pulls both from the session
 * each time, and a tick goes straight back to it, so the panel keeps no copy of the links.
 */
#include "storybible/ui/appearancespanel.h"

#include "app/i18n.h"
#include "app/ui/stylerole.h"
#include "app/workingcopy.h"
#include "storybible/appearanceranges.h"
#include "storybible/chapterlinksmodel.h"
#include "storybible/characterssession.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace tessaly {

AppearancesPanel::AppearancesPanel(CharactersSession &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_autoTitle(new QLabel(this))
    , m_autoHint(new QLabel(this))
    , m_detected(new QLabel(this))
    , m_manualTitle(new QLabel(this))
    , m_links(new ChapterLinksModel(this))
    , m_manual(new QListView(this))
{
    StyleRole::set(m_autoTitle, "sectionTitle");
    StyleRole::set(m_manualTitle, "sectionTitle");
    StyleRole::set(m_autoHint, "hint");
    m_autoHint->setWordWrap(true);
    m_detected->setObjectName(QStringLiteral("detectedAppearances"));
    m_detected->setWordWrap(true);
    // Lets the author mark the ranges with the mouse and copy them.
    m_detected->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_manual->setObjectName(QStringLiteral("manualChapterLinks"));
    m_manual->setMinimumHeight(220);
    // Every row has two lines of the same font: one row measured stands for all of a long book.
    m_manual->setUniformItemSizes(true);
    m_manual->setModel(m_links);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(m_autoTitle);
    layout->addWidget(m_autoHint);
    layout->addWidget(m_detected);
    layout->addSpacing(10);
    layout->addWidget(m_manualTitle);
    layout->addWidget(m_manual, 1);
    connect(m_links, &ChapterLinksModel::linkToggled, &m_session, &CharactersSession::setChapterLinked);
    // Fills the panel for the first time too, because retranslate() ends in load(). It must come
    // after the model and the labels are set up.
    retranslate();
}

AppearancesPanel::~AppearancesPanel() = default;

void AppearancesPanel::load()
{
    const ChapterScan::Result &scan = m_session.chapters().result();
    const WorkingCopy *copy = m_session.selected();
    m_links->setChapters(scan.chapters);
    // The links come from the draft, so a tick that is not stored yet already shows. Without a
    // selected character the list of links is empty.
    m_links->setLinks(copy ? textListField(copy->draft(), "chapterIds") : QStringList(), scan.appearances);
    const QString ranges = appearanceRangesText(appearancePositions(scan));
    // The one label serves both cases, so the role is set each time; otherwise the hint style
    // would remain once chapters are found.
    StyleRole::set(m_detected, ranges.isEmpty() ? "hint" : "");
    m_detected->setText(ranges.isEmpty() ? translate(QStringLiteral("characters.noAppearances"))
                                         : ranges + QStringLiteral("  ·  ") +
                                               translate(QStringLiteral("characters.auto")));
}

void AppearancesPanel::retranslate()
{
    m_autoTitle->setText(translate(QStringLiteral("characters.autoDetected")));
    m_autoHint->setText(translate(QStringLiteral("characters.autoDetectedHint")));
    m_manualTitle->setText(translate(QStringLiteral("characters.manualLinks")));
    m_links->retranslate();
    // The line of detected chapters contains translated words that are put in by load(), so it has
    // to be made again.
    load();
}

} // namespace tessaly
