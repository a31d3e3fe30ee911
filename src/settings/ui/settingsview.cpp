/*
 * Assembles the settings page from titled sections, keeps its panels in step with the store and
 * scrolls to a section on request. The constructor first adds the sections, then builds the panels
 * and puts them in as bodies. A live query on the settings table reloads the panels, and so does
 * entering the view. Storage figures are refreshed only on entry. Requests that name a target
 * start at the top of the page and then scroll from a timer; backup commands are also passed on as
 * a signal.
 */
#include "settings/ui/settingsview.h"

#include "app/i18n.h"
#include "app/ui/pageheader.h"
#include "app/workspace.h"
#include "settings/ui/dictionarypanel.h"
#include "settings/ui/guidancepanel.h"
#include "settings/ui/manuscriptdisplaypanel.h"
#include "settings/ui/publishingpanel.h"
#include "settings/ui/settingssection.h"
#include "settings/ui/spellcheckpanel.h"
#include "settings/ui/storagepanel.h"
#include "store/livequery.h"
#include "store/tablenames.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace tessaly {

const QString SettingsView::aiReferenceSection = QStringLiteral("aiReference");

SettingsView::SettingsView(Workspace &workspace, QWidget *parent)
    : FeatureView(parent)
    , m_workspace(workspace)
    , m_scroll(new QScrollArea(this))
    , m_header(new PageHeader)
    , m_page(new QWidget)
    , m_scrollAnimation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("settingsView"));
    m_page->setObjectName(QStringLiteral("settingsPage"));
    auto *pageLayout = new QVBoxLayout(m_page);
    pageLayout->setContentsMargins(32, 28, 32, 32);
    pageLayout->setSpacing(16);
    pageLayout->addWidget(m_header);
    // The page is in place before its sections: moving a built page re-polishes every widget on it.
    m_scroll->setWidget(m_page);

    // The order of these calls is the order on the page. The last argument says whether the
    // section has a placeholder text, which it shows until a body is set.
    addSection(SectionId::Guidance, QStringLiteral("guidance"), false);
    addSection(SectionId::Writing, QStringLiteral("writing"), false);
    addSection(SectionId::Publishing, QStringLiteral("publishing"), false);
    addSection(SectionId::Storage, QStringLiteral("storage"), false);
    addSection(SectionId::Backup, QStringLiteral("backup"), true);
    addSection(SectionId::Cloud, QStringLiteral("cloud"), true);
    addSection(SectionId::Ai, QStringLiteral("ai"), true);
    addSection(SectionId::AiReference, aiReferenceSection, true);
    addSection(SectionId::Spellcheck, QStringLiteral("spellcheck"), false);
    addSection(SectionId::Dictionary, QStringLiteral("dictionary"), false);
    pageLayout->addStretch(1);

    // Created without a parent, because the section takes ownership of its body in setBody().
    m_guidance = new GuidancePanel(workspace);
    m_storage = new StoragePanel(workspace.db);
    m_spellcheck = new SpellcheckPanel(workspace);
    m_dictionary = new DictionaryPanel(workspace);
    m_manuscript = new ManuscriptDisplayPanel(workspace.preferences);
    m_publishing = new PublishingPanel(workspace);
    // The sections must already be registered: an id without one is skipped and its panel would
    // stay without an owner.
    setSectionWidget(SectionId::Guidance, m_guidance);
    setSectionWidget(SectionId::Writing, m_manuscript);
    setSectionWidget(SectionId::Publishing, m_publishing);
    setSectionWidget(SectionId::Storage, m_storage);
    setSectionWidget(SectionId::Spellcheck, m_spellcheck);
    setSectionWidget(SectionId::Dictionary, m_dictionary);

    m_scroll->setObjectName(QStringLiteral("settingsScroll"));
    // Lets the page follow the width of the viewport, so that texts and chips wrap instead of
    // running off to the side.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);

    m_scrollAnimation->setDuration(350);
    m_scrollAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_scroll->verticalScrollBar()->setValue(value.toInt()); });

    // Settings may change elsewhere (another view, a restore); show what is stored.
    m_settingsQuery = new LiveQuery(
        workspace.db, {Tables::settings}, [this] { reloadSettings(); }, this);
    watch(m_settingsQuery);
    connect(&I18n::instance(), &I18n::languageChanged, this, &SettingsView::retranslate);
    // Only the header needs texts here; the sections and panels listen for the language change
    // themselves.
    retranslate();
}

// One name yields all the keys: "writing" gives the heading "settings.writing.heading" and the
// object name "section.writing". Without a placeholder the key stays empty.
void SettingsView::addSection(SectionId id, const QString &name, bool placeholder)
{
    const QString prefix = QStringLiteral("settings.") + name;
    auto *section =
        new SettingsSection(prefix + QStringLiteral(".heading"),
                            placeholder ? prefix + QStringLiteral(".placeholder") : QString(), m_page);
    section->setObjectName(QStringLiteral("section.") + name);
    m_page->layout()->addWidget(section);
    m_sections.insert(id, section);
}

void SettingsView::setSectionWidget(SectionId id, QWidget *widget)
{
    if (SettingsSection *target = m_sections.value(id))
        target->setBody(widget);
}

void SettingsView::enter(const ViewRequest &request)
{
    // A scroll still running from an earlier visit would otherwise keep moving the bar after it is
    // set to the top.
    m_scrollAnimation->stop();
    reloadSettings();
    m_storage->refresh();
    m_scroll->verticalScrollBar()->setValue(0);
    // With this view as the timer's context, the call is dropped if the view is destroyed before
    // the delay ends.
    if (request.argument == aiReferenceSection)
        QTimer::singleShot(aiReferenceScrollDelayMs, this,
                           [this] { scrollToSection(SectionId::AiReference); });
    // Copied because the timer runs after enter() has returned, when the request may no longer
    // exist.
    const QString command = request.argument;
    if (command == ViewRequest::exportBackup || command == ViewRequest::exportLibrary ||
        command == ViewRequest::restoreBackup)
        QTimer::singleShot(0, this, [this, command] {
            scrollToSection(SectionId::Backup);
            Q_EMIT backupCommandRequested(command);
        });
}

void SettingsView::scrollToSection(SectionId id)
{
    // The pointer is used unchecked, so the id must be one added in the constructor.
    const SettingsSection *target = m_sections.value(id);
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Leaves 16 pixels above the section but stays within the bar's range. With a maximum of 700,
    // a section at 500 scrolls to 484 and one at 900 to 700; one at 10 would give -6 and is raised
    // to 0 below.
    const int goal = std::min(target->mapTo(m_page, QPoint(0, 0)).y() - 16, bar->maximum());
    m_scrollAnimation->stop();
    // Starting from the bar's present value avoids a jump when a new scroll interrupts an earlier
    // one.
    m_scrollAnimation->setStartValue(bar->value());
    m_scrollAnimation->setEndValue(std::max(0, goal));
    m_scrollAnimation->start();
}

// Reloads without asking which setting changed; the storage panel is left out because it shows
// disk usage, not a setting.
void SettingsView::reloadSettings()
{
    m_guidance->reload();
    m_manuscript->reload();
    m_publishing->reload();
    m_spellcheck->reload();
    m_dictionary->reload();
}

void SettingsView::retranslate()
{
    m_header->setTexts(translate(QStringLiteral("settings.title")),
                       translate(QStringLiteral("settings.subtitle")));
}

} // namespace tessaly
