/*
 * Sets up three AI checks, starts them from a button or a report panel's request, and passes on
 * what comes back. Each check goes through run() to its own runner, whose answer returns in
 * finish(): a mind map is sent on as text, the other kinds are shown from the store. The current
 * book, character and AI availability decide whether a run may start and which reports are read.
 * The report panels exist only once reportsTab() has run, so the refreshing code first looks for
 * null.
 */
#include "storybible/ui/structurechecksbar.h"

#include "ai/aicheckrunner.h"
#include "ai/aiprovider.h"
#include "ai/aireports.h"
#include "ai/ui/aicheckbutton.h"
#include "ai/ui/aireportpanel.h"
#include "app/i18n.h"
#include "store/livequery.h"
#include "store/tablenames.h"
#include "storybible/structurechecks.h"

#include <QVBoxLayout>

namespace tessaly {

StructureChecksBar::StructureChecksBar(Database &db, AiClient &client, QObject *parent)
    : QObject(parent)
    , m_db(db)
{
    // The table points at the members because the loop fills them in place, and connectCheck()
    // keeps references to them for as long as its connections last.
    const std::pair<Check *, std::pair<const AiCheck *, const char *>> checks[] = {
        {&m_fullBook, {&StructureChecks::plotContradiction(), "storyStructure.aiFullBook"}},
        {&m_character, {&StructureChecks::characterConsistency(), "storyStructure.aiCharacter"}},
        {&m_mindMap, {&StructureChecks::mindMap(), "storyStructure.aiMindMap"}},
    };
    for (const auto &[check, made] : checks) {
        check->definition = made.first;
        check->runner = new AiCheckRunner(db, client, this);
        check->button = new AiCheckButton(QString::fromLatin1(made.second));
        connectCheck(*check);
    }
    m_character.button->setAllowed(false);
    m_reports = new LiveQuery(
        db, {Tables::aiReports}, [this] { showReports(); }, this);
}

// A button the view placed is deleted by its parent widget, which also clears the QPointer, so the
// null check comes before parent() is asked.
StructureChecksBar::~StructureChecksBar()
{
    // Buttons the view did not place are not owned by any widget.
    for (Check *check : {&m_fullBook, &m_character, &m_mindMap})
        if (check->button && !check->button->parent())
            delete check->button;
}

void StructureChecksBar::connectCheck(Check &check)
{
    connect(check.button, &QPushButton::clicked, this, [this, &check] { run(check); });
    connect(check.runner, &AiCheckRunner::runningChanged, this, [this, &check](bool running) {
        check.button->setRunning(running);
        // Both panels show running while either report check runs, so the first to end does not
        // release them while the other is busy. A mind map run comes through here too but does not
        // count.
        for (AiReportPanel *panel : {m_plotReport, m_characterReport})
            if (panel)
                panel->setRunning(m_fullBook.runner->isRunning() || m_character.runner->isRunning());
    });
    connect(check.runner, &AiCheckRunner::finished, this, &StructureChecksBar::finish);
    connect(check.runner, &AiCheckRunner::failed, this, &StructureChecksBar::failed);
}

void StructureChecksBar::run(const Check &check)
{
    // A request is dropped without a message here. The report panels ask for runs as well as the
    // buttons, so the state of a button alone does not settle whether a run may start.
    if (!m_bookId || !m_availability.ready || check.runner->isRunning())
        return;
    AiCheckSubject subject{*m_bookId};
    // The check is told apart by its address, so callers must pass the member itself and not a
    // copy.
    if (&check == &m_character) {
        if (m_characterId.isEmpty())
            return;
        subject.targetId = m_characterId;
    }
    check.runner->run(*check.definition, subject, I18n::instance().language());
}

void StructureChecksBar::finish(const AiCheckStored &stored)
{
    // The provider that answered names the buttons from now on.
    m_availability.label = AiReports::providerName(stored.report);
    setAvailability(m_availability);
    const QString kind = textField(stored.report, "kind");
    // A mind map leaves before the store result is looked at, so ok() matters only for the other
    // kinds. With no book shown, the empty optional differs from any id and the outline is dropped
    // too.
    if (kind == StructureChecks::mindMapKind) {
        // An outline of a book no longer shown is not shown for another.
        if (m_bookId != textField(stored.report, "bookId"))
            return;
        Q_EMIT mindMapAnswered(textField(stored.report, "rendered"));
        return;
    }
    if (!stored.result.ok()) {
        Q_EMIT failed(translate(QStringLiteral("storyStructure.saveFailed")));
        return;
    }
    showReports();
    Q_EMIT reported();
}

QWidget *StructureChecksBar::reportsTab(QWidget *parent)
{
    auto *tab = new QWidget(parent);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    const QString meta = QStringLiteral("aiReport.providerDate");
    m_plotReport = new AiReportPanel(meta, tab);
    m_plotReport->setObjectName(QStringLiteral("plotContradictionReport"));
    m_characterReport = new AiReportPanel(meta, tab);
    m_characterReport->setObjectName(QStringLiteral("characterConsistencyReport"));
    layout->addWidget(m_plotReport, 1);
    layout->addWidget(m_characterReport, 1);
    layout->addStretch(0);
    connect(m_plotReport, &AiReportPanel::runAgainRequested, this, [this] { run(m_fullBook); });
    connect(m_characterReport, &AiReportPanel::runAgainRequested, this, [this] { run(m_character); });
    // Refreshes that came before the panels existed did nothing, so the panels are filled now.
    showReports();
    return tab;
}

void StructureChecksBar::showReports()
{
    if (!m_plotReport)
        return;
    const auto newest = [this](const QString &kind) -> std::optional<Record> {
        if (!m_bookId || !m_availability.enabled)
            return std::nullopt;
        return AiReports::newest(m_db, *m_bookId, kind);
    };
    m_plotReport->setReport(newest(StructureChecks::plotContradictionKind));
    m_characterReport->setReport(newest(StructureChecks::characterConsistencyKind));
    // With no report at all the tab shows its title once.
    m_characterReport->setVisible(m_characterReport->report().has_value() ||
                                  m_plotReport->report().has_value());
    // With only a character report this panel is hidden; with only a plot report both are visible;
    // with neither, this one alone stays.
    m_plotReport->setVisible(m_plotReport->report().has_value() || !m_characterReport->report().has_value());
}

void StructureChecksBar::setAvailability(const AiAvailability &availability)
{
    m_availability = availability;
    for (Check *check : {&m_fullBook, &m_character, &m_mindMap})
        check->button->setAvailability(availability);
    showReports();
}

void StructureChecksBar::setBook(const std::optional<QString> &bookId)
{
    m_bookId = bookId;
    showReports();
}

void StructureChecksBar::setCharacter(const QString &characterId)
{
    m_characterId = characterId;
    m_character.button->setAllowed(!characterId.isEmpty());
}

void StructureChecksBar::retranslate()
{
    for (Check *check : {&m_fullBook, &m_character, &m_mindMap})
        check->button->retranslate();
    for (AiReportPanel *panel : {m_plotReport, m_characterReport})
        if (panel)
            panel->retranslate();
}

} // namespace tessaly
