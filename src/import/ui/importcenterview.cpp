/*
 * Runs the import page: sources come in from chosen files or pasted text, become suggestions, and
 * the accepted ones are written to the current book. ImportSession holds the state that the cards
 * and the review dialog share, and its signals redraw the queue, the cards and the selection bar.
 * Suggestions come from prepareSuggestions on a worker thread or from the AI analysis; both
 * replace the session's list and then open the review. Writing goes through ImportApplier, after
 * which the suggestion is taken out of the session. While m_applying is set the cards are not
 * rebuilt, so a bulk run can keep using them.
 */
#include "import/ui/importcenterview.h"

#include "ai/aiservices.h"
#include "ai/aisettingsstore.h"
#include "app/currentbook.h"
#include "app/i18n.h"
#include "app/linkchoicesquery.h"
#include "app/storeresultreport.h"
#include "app/toastcenter.h"
#include "app/ui/busyscope.h"
#include "app/ui/modaldialog.h"
#include "app/ui/stylerole.h"
#include "app/undotoast.h"
#include "app/workspace.h"
#include "import/importbook.h"
#include "import/importfileloader.h"
#include "import/importsession.h"
#include "import/reviewrun.h"
#include "import/sourceanalysis.h"
#include "import/suggestionpreparation.h"
#include "import/ui/duplicatequestion.h"
#include "import/ui/importinputpanel.h"
#include "import/ui/reviewpanel.h"
#include "import/ui/sourcequeuepanel.h"
#include "import/ui/suggestioncard.h"
#include "settings/storagecheck.h"
#include "store/database.h"
#include "store/livequery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace tessaly {

namespace {

// Keys are relative to "import.", so text("success") looks up "import.success".
QString text(const QString &key, const QVariantMap &values = {})
{
    return translate(QStringLiteral("import.") + key, values);
}

QString text(const char *key, const QVariantMap &values = {})
{
    return text(QString::fromLatin1(key), values);
}

// Hands the frame's new layout back through the second argument, which must not be null.
QFrame *panel(QWidget *parent, QVBoxLayout **layout)
{
    auto *frame = new QFrame(parent);
    StyleRole::set(frame, "structurePanel");
    *layout = new QVBoxLayout(frame);
    return frame;
}

QLabel *titleLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    StyleRole::set(label, "panelTitle");
    return label;
}

QLabel *hintLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    StyleRole::set(label, "hint");
    label->setWordWrap(true);
    return label;
}

// Deletes the items at once, since takeAt() passes their ownership to the caller, but the widgets
// only when control is back in the event loop. A caller that keeps its own pointers to the widgets
// must drop them too, as showSuggestions() does with m_cardList.
void clearLayout(QVBoxLayout *layout)
{
    // Later: a card may be the sender of the signal that rebuilds the list.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Until the deferred deletion the widget is still a child of the panel and would be
            // painted along with the new cards.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// The whole texts of long sources are kept in the data folder, beside the workspace.
QString sourceFolder(const Database &db)
{
    // A database at "/data/book.db" gives "/data/import-sources"; one without a path gives an
    // empty string.
    return db.path().isEmpty() ? QString()
                               : QFileInfo(db.path()).dir().filePath(QStringLiteral("import-sources"));
}

// Counts UTF-8 bytes, not characters: 1000 common Chinese characters take three bytes each and
// count as 3000.
qint64 queueBytes(const QList<ImportSource> &queue)
{
    qint64 bytes = 0;
    for (const ImportSource &source : queue)
        bytes += source.content.toUtf8().size();
    return bytes;
}

} // namespace

// Creates the widgets top to bottom and then wires them. The labels and the list of bulk
// destinations are left empty here, because retranslate() fills them in. The session has to exist
// before the input panel, which is given a reference to it.
ImportCenterView::ImportCenterView(Workspace &workspace, AiServices &ai, QWidget *parent)
    : BookPage(workspace,
               {QStringLiteral("import.title"), QStringLiteral("import.subtitle"),
                QStringLiteral("import.noBook")},
               parent)
    , m_workspace(workspace)
    , m_ai(ai)
    , m_session(new ImportSession(workspace.preferences, sourceFolder(workspace.db), this))
    , m_loader(new ImportFileLoader(this))
    , m_links(new LinkChoicesQuery(workspace.db, workspace.currentBook, this))
{
    setObjectName(QStringLiteral("importCenterView"));
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(buildStoragePanel(content));
    m_input = new ImportInputPanel(*m_session, content);
    layout->addWidget(m_input);
    m_queue = new SourceQueuePanel(content);
    layout->addWidget(m_queue);
    layout->addWidget(buildSuggestionsPanel(content));
    layout->addStretch(1);
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);

    watch(m_links->query());
    connect(m_input, &ImportInputPanel::uploadRequested, this, &ImportCenterView::chooseFiles);
    connect(m_input, &ImportInputPanel::prepareRequested, this, &ImportCenterView::prepare);
    connect(m_input, &ImportInputPanel::analyzeRequested, this, &ImportCenterView::analyze);
    connect(m_loader, &ImportFileLoader::notice, this, &ImportCenterView::showNotice);
    // m_reading is set in loadFiles() and reset in filesRead(), so it is checked before use. A
    // false from progress() is passed on to the loader as a cancel.
    connect(m_loader, &ImportFileLoader::progressed, this, [this](qsizetype done, qsizetype total) {
        if (m_reading && !m_reading->progress(done, total))
            m_loader->cancel();
    });
    connect(m_loader, &ImportFileLoader::finished, this, &ImportCenterView::filesRead);
    // Connected before the first setFuture(), so that a very short run cannot finish unnoticed.
    // The signal arrives on this view's thread, which lets prepared() touch the session and the
    // widgets.
    connect(&m_preparing, &QFutureWatcher<QList<ImportSuggestion>>::finished, this,
            &ImportCenterView::prepared);
    connect(m_session, &ImportSession::sourcesChanged, this, &ImportCenterView::showQueue);
    connect(m_queue, &SourceQueuePanel::removeRequested, m_session, &ImportSession::removeSource);
    connect(m_session, &ImportSession::suggestionsChanged, this, &ImportCenterView::showSuggestions);
    connect(m_session, &ImportSession::selectionChanged, this, &ImportCenterView::showSelection);
    // A card gets its link choices when it is built, so changed links mean new cards.
    connect(m_links, &LinkChoicesQuery::changed, this, &ImportCenterView::showSuggestions);
    setContent(area);
}

// Destroying a QFutureWatcher does not wait for its run, so without this wait prepareSuggestions
// could still be working after the page is gone. Closing the page during a long preparation
// therefore blocks until the run ends.
ImportCenterView::~ImportCenterView()
{
    m_preparing.waitForFinished();
}

QWidget *ImportCenterView::buildStoragePanel(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = panel(parent, &layout);
    m_storageTitle = titleLabel(frame);
    m_storage = hintLabel(frame);
    m_storage->setObjectName(QStringLiteral("storageCheck"));
    layout->addWidget(m_storageTitle);
    layout->addWidget(m_storage);
    return frame;
}

// The cards get a nested layout of their own, m_cards, so that clearLayout() can empty it without
// touching the title, the selection bar or the empty hint around it.
QWidget *ImportCenterView::buildSuggestionsPanel(QWidget *parent)
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = panel(parent, &layout);
    m_suggestionsTitle = titleLabel(frame);
    m_suggestionsSubtitle = hintLabel(frame);
    layout->addWidget(m_suggestionsTitle);
    layout->addWidget(m_suggestionsSubtitle);

    m_selectionBar = new QWidget(frame);
    auto *bar = new QHBoxLayout(m_selectionBar);
    bar->setContentsMargins(0, 0, 0, 0);
    m_selectAll = new QCheckBox(m_selectionBar);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    m_selectedCount = new QLabel(m_selectionBar);
    m_bulkLabel = new QLabel(m_selectionBar);
    m_bulk = new QComboBox(m_selectionBar);
    m_bulk->setObjectName(QStringLiteral("bulkDestination"));
    m_importAll = new QPushButton(m_selectionBar);
    m_importAll->setObjectName(QStringLiteral("importAllSelected"));
    StyleRole::set(m_importAll, "primary");
    bar->addWidget(m_selectAll);
    bar->addWidget(m_selectedCount);
    bar->addStretch(1);
    bar->addWidget(m_bulkLabel);
    bar->addWidget(m_bulk);
    bar->addWidget(m_importAll);
    layout->addWidget(m_selectionBar);

    m_suggestionsEmpty = hintLabel(frame);
    layout->addWidget(m_suggestionsEmpty);
    m_cards = new QVBoxLayout;
    layout->addLayout(m_cards);
    // clicked, not toggled: showSelection() calls setChecked(), which emits toggled, and that
    // would send the displayed state back to the session as if the author had chosen it.
    connect(m_selectAll, &QCheckBox::clicked, m_session, &ImportSession::setAllSelected);
    // activated is emitted for the author's choice and not when the box is filled or cleared in
    // code, so retranslate() changes no destination. It also comes when the same entry is picked
    // again, which applies it to cards selected since.
    connect(m_bulk, &QComboBox::activated, this,
            [this] { bulkDestination(m_bulk->currentData().toString()); });
    connect(m_importAll, &QPushButton::clicked, this, &ImportCenterView::importSelected);
    return frame;
}

// The session switches first, because the input panel shows the draft held there.
void ImportCenterView::showBook(const std::optional<QString> &bookId)
{
    m_session->showBook(bookId);
    m_input->showDraft();
    showStorage();
}

void ImportCenterView::retranslate()
{
    m_storageTitle->setText(text("storageTitle"));
    m_input->retranslate();
    m_selectAll->setText(text("selectAll"));
    m_bulkLabel->setText(text("bulkTo"));
    // Refilling puts the box back on its first entry. The translated name is for display; the
    // untranslated destination travels as item data and is what bulkDestination() receives.
    m_bulk->clear();
    for (const QString &destination : importDestinations())
        m_bulk->addItem(text(QStringLiteral("dest.") + destination), destination);
    m_importAll->setText(text("importAll"));
    showStorage();
    showQueue();
    showSuggestions();
}

void ImportCenterView::showStorage()
{
    const StorageEstimate estimate = getStorageEstimate(m_workspace.db.path());
    // Where no estimate can be had the panel says that storage is fine and leaves out the size
    // line, whose figures would mean nothing.
    if (!estimate.supported) {
        m_storage->setText(text("storage.ok"));
        return;
    }
    const char *level = estimate.level == StorageLevel::Critical ? "storage.critical"
                        : estimate.level == StorageLevel::Warn   ? "storage.warn"
                                                                 : "storage.ok";
    m_storage->setText(
        text(level) + QLatin1Char('\n') +
        text("sizeUsed", {{QStringLiteral("size"), formatBytes(double(estimate.usageBytes))},
                          {QStringLiteral("quota"), formatBytes(double(estimate.quotaBytes))}}));
}

// Shows the queue with the pasted text included and totals its size for the input panel. An empty
// queue clears the size text, and an unknown quota is shown as a dash.
void ImportCenterView::showQueue()
{
    const QList<ImportSource> queue = m_session->queue(text("currentDraft"));
    m_queue->showQueue(queue);
    const StorageEstimate estimate = getStorageEstimate(m_workspace.db.path());
    m_input->setQueueSize(
        queue.isEmpty() ? QString()
                        : text("sizeUsed", {{QStringLiteral("size"), formatBytes(double(queueBytes(queue)))},
                                            {QStringLiteral("quota"),
                                             estimate.supported ? formatBytes(double(estimate.quotaBytes))
                                                                : QStringLiteral("—")}}));
}

// Rebuilds all cards from the session instead of updating them in place, so anything that must
// survive a redraw has to be in the session and not just on a card.
void ImportCenterView::showSuggestions()
{
    if (m_applying)
        return; // a bulk run shows the outcome when it is done
    const QList<ImportSuggestion> &suggestions = m_session->draft().suggestions;
    m_suggestionsTitle->setText(text("suggested"));
    // The draft's mode can be "ai" while m_aiName is still empty, since the name is set by an
    // analysis run from this page; the manual subtitle stands in then.
    const bool ai = m_session->draft().mode == QLatin1String("ai") && !m_aiName.isEmpty();
    m_suggestionsSubtitle->setText(ai ? m_aiName : text("mode.manual"));
    m_suggestionsEmpty->setText(text("noSuggestions"));
    m_suggestionsEmpty->setVisible(suggestions.isEmpty());
    m_selectionBar->setVisible(!suggestions.isEmpty());
    clearLayout(m_cards);
    // Cleared together with the layout, or cardOf() could return a card that has been deleted.
    m_cardList.clear();
    for (const ImportSuggestion &suggestion : suggestions) {
        auto *card = new SuggestionCard(suggestion, m_session->choice(suggestion.id), m_links->choices());
        // The handlers keep a copy of the id, because the reference points into the session's
        // list, which can change before a signal comes.
        const QString id = suggestion.id;
        connect(card, &SuggestionCard::selectedToggled, m_session,
                [session = m_session, id](bool on) { session->setSelected(id, on); });
        connect(card, &SuggestionCard::choiceChanged, m_session,
                [session = m_session, id](const ImportChoice &choice) { session->setChoice(id, choice); });
        // Capturing the bare card pointer is enough here: the card is also the sender, so the
        // connection ends with it.
        connect(card, &SuggestionCard::confirmRequested, this, [this, card] { confirm(card); });
        m_cards->addWidget(card);
        m_cardList.append(card);
    }
    showSelection();
}

void ImportCenterView::showSelection()
{
    const qsizetype selected = m_session->selectedCount();
    const qsizetype total = m_session->draft().suggestions.size();
    // With no suggestions 0 == 0 would tick the box, hence the test of total. Three selected of
    // three tick it, two of three do not.
    m_selectAll->setChecked(total > 0 && selected == total);
    m_selectedCount->setText(text("selected", {{QStringLiteral("n"), selected}}));
    m_bulkLabel->setVisible(selected > 0);
    m_bulk->setVisible(selected > 0);
    m_importAll->setVisible(selected > 0);
}

void ImportCenterView::chooseFiles()
{
    if (m_loader->isBusy() || !bookId())
        return;
    const QStringList paths =
        QFileDialog::getOpenFileNames(this, text("uploadFiles"), QString(),
                                      text("fileFilter") + QStringLiteral(" (*.txt *.md *.docx *.pdf)"));
    loadFiles(paths);
}

void ImportCenterView::loadFiles(const QStringList &paths)
{
    // Tested again although chooseFiles() has done so, because the file dialog runs its own event
    // loop and the book or the loader may have changed meanwhile.
    if (paths.isEmpty() || m_loader->isBusy() || !bookId())
        return;
    m_input->setReading(true);
    // Held as a member because the loader reports back through signals after this method has
    // returned; filesRead() ends it.
    m_reading = std::make_unique<BusyScope>(this, text("readingFiles"), BusyScope::Cancel::Offered);
    m_loader->loadImportFiles(paths, getStorageEstimate(m_workspace.db.path()));
}

void ImportCenterView::showNotice(const ImportNotice &notice)
{
    if (notice.warning)
        m_workspace.toasts.warning(notice.text());
    else
        m_workspace.toasts.success(notice.text());
}

void ImportCenterView::filesRead(bool ok, const QList<ImportSource> &sources)
{
    m_reading.reset();
    m_input->setReading(false);
    // The busy state above ends whatever the outcome, but sources are taken only from a run that
    // reports success.
    if (ok && !sources.isEmpty()) {
        m_session->appendSources(sources);
        m_input->showDraft();
    }
}

void ImportCenterView::prepare()
{
    if (!bookId() || m_preparing.isRunning())
        return;
    // The snapshot is taken on this thread and moved into the task, so the worker touches neither
    // the session nor the database.
    ImportPreparation input = preparation();
    m_preparingBusy = std::make_unique<BusyScope>(this, text("preparing"));
    m_preparing.setFuture(
        QtConcurrent::run([input = std::move(input)] { return prepareSuggestions(input); }));
}

// Gathers what both prepare() and analyze() work on: the queue with the pasted text, the draft's
// defaults and the book as it is now. If the book cannot be read an empty ImportBook takes its
// place and the preparation goes on.
ImportPreparation ImportCenterView::preparation() const
{
    ImportPreparation input;
    input.queue = m_session->queue(text("currentDraft"));
    const ImportDraft &draft = m_session->draft();
    input.defaults = {draft.target, draft.worldKind, draft.customCategory, draft.splitChapters};
    input.book = ImportBook::read(m_workspace.db, bookId().value_or(QString())).value_or(ImportBook());
    return input;
}

void ImportCenterView::analyze()
{
    if (!bookId() || m_analyzing)
        return;
    ImportPreparation input = preparation();
    if (input.queue.isEmpty())
        return;
    // Set before the call, so that the callback's reset holds however soon it comes.
    m_analyzing = true;
    m_input->setAnalyzing(true);
    analyzeSourcesWithAi(m_ai.client(), m_ai.settings(), input, this, [this](const SourceAnalysis &analysis) {
        m_analyzing = false;
        m_input->setAnalyzing(false);
        // Returns before setSuggestions(), so the suggestions already on the page are kept.
        if (analysis.outcome == SourceAnalysis::Outcome::NotReady) {
            m_workspace.toasts.warning(text("aiNotReady"));
            return;
        }
        // A failure is reported but does not end the callback: the suggestions the analysis
        // carries, even an empty list, still replace the session's. m_aiName keeps its earlier
        // value.
        if (analysis.outcome == SourceAnalysis::Outcome::Failed)
            m_workspace.toasts.warning(text("failed"));
        else
            m_aiName = analysis.aiName;
        // Comes after m_aiName is settled, because showSuggestions(), which answers the session's
        // change signal, reads it for the subtitle.
        m_session->setSuggestions(analysis.suggestions);
        if (!analysis.suggestions.isEmpty())
            QTimer::singleShot(0, this, &ImportCenterView::openReview);
    });
}

void ImportCenterView::enter(const ViewRequest &request)
{
    BookPage::enter(request);
    // Asked anew on entering the page, so a change in the AI settings takes effect when the author
    // comes back.
    m_input->setAiOffered(m_ai.settings().getAiAvailability().enabled);
}

void ImportCenterView::prepared()
{
    m_preparingBusy.reset();
    m_session->setSuggestions(m_preparing.result());
    // Once the new cards are laid out, so that the dialog's backdrop shows them.
    if (!m_session->draft().suggestions.isEmpty())
        QTimer::singleShot(0, this, &ImportCenterView::openReview);
}

void ImportCenterView::openReview()
{
    // Closing the earlier dialog also deletes it through WA_DeleteOnClose, so two reviews do not
    // pile up when suggestions are prepared again.
    if (m_review)
        m_review->close();
    auto *dialog = new ModalDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("importReviewDialog"));
    dialog->setTitle(text("reviewTitle"));
    auto *panel = new ReviewPanel(*m_session);
    dialog->setBody(panel);
    dialog->setFooter(panel->footer());
    connect(panel, &ReviewPanel::addSelectedRequested, this, &ImportCenterView::addSelectedFromReview);
    m_review = dialog;
    // open() returns at once, unlike exec(), and the review stays up while addSelectedFromReview()
    // does its work.
    dialog->open();
}

// Adds the selected suggestions in one run and takes the applied ones out of the session. If the
// run names a duplicate, the author is asked about that one and the review stays open, so the rest
// can be added by pressing the button again; otherwise the counts are announced and the review
// closes.
void ImportCenterView::addSelectedFromReview()
{
    if (m_session->selectedCount() == 0 || !bookId()) {
        m_workspace.toasts.warning(text("selectFirst"));
        return;
    }
    ImportApplier applier(m_workspace.db, *bookId(), text("generated"));
    const ReviewRunResult result = addSelected(applier, m_session->draft().suggestions);
    // Removed after the run and not during it, because addSelected() is handed the session's own
    // list.
    for (const QString &id : result.applied)
        m_session->removeSuggestion(id);
    if (result.failure)
        reportStoreResult(m_workspace.toasts, *result.failure, QStringLiteral("import.failed"));
    showStorage();
    if (result.duplicateId) {
        askDuplicate(*result.duplicateId);
        return;
    }
    if (result.addedAny())
        m_workspace.toasts.success(text("added", {{QStringLiteral("c"), result.characters},
                                                  {QStringLiteral("w"), result.world},
                                                  {QStringLiteral("ch"), result.chapters},
                                                  {QStringLiteral("i"), result.items}}));
    if (m_review)
        m_review->close();
}

// Settles one duplicate by the author's answer. Closing the question, or a failed write, leaves
// the suggestion in the session, so it can be tried again.
void ImportCenterView::askDuplicate(const QString &suggestionId)
{
    const ImportSuggestion *found = m_session->suggestion(suggestionId);
    if (!found || !bookId())
        return;
    // Copied because the question runs an event loop, during which the session's list may change
    // and leave the pointer dangling.
    const ImportSuggestion suggestion = *found;
    const std::optional<ImportApplier::How> how = askAboutDuplicate(window(), suggestion);
    if (!how)
        return;
    ImportApplier applier(m_workspace.db, *bookId(), text("generated"));
    const ApplyOutcome outcome = applier.applyByTarget(suggestion, *how);
    if (!reportStoreResult(m_workspace.toasts, outcome.result, QStringLiteral("import.failed")))
        return;
    // Removed even when nothing was written; the toast below is what depends on written.
    m_session->removeSuggestion(suggestionId);
    showStorage();
    if (outcome.written)
        announce(outcome, text("importedTo", {{QStringLiteral("target"),
                                               text(QStringLiteral("target.") + suggestion.target)}}));
}

SuggestionCard *ImportCenterView::cardOf(const QString &suggestionId) const
{
    for (SuggestionCard *card : m_cardList) {
        if (card->suggestionId() == suggestionId)
            return card;
    }
    return nullptr;
}

// Carries out the choice on one card, for confirm() and for the bulk run. The result is empty when
// the suggestion is gone, no book is open or the write failed; "skip" removes the suggestion and
// gives a default ApplyOutcome. A failure is shown on the card itself, so callers need not report
// it.
std::optional<ApplyOutcome> ImportCenterView::apply(SuggestionCard *card)
{
    const ImportSuggestion *suggestion = m_session->suggestion(card->suggestionId());
    if (!suggestion || !bookId())
        return std::nullopt;
    // Read from the card, not the session, so what is applied is what the author sees on it.
    const ImportChoice choice = card->choice();
    card->setStatus(QString(), false);
    if (choice.destination == QLatin1String("skip")) {
        m_session->removeSuggestion(card->suggestionId());
        return ApplyOutcome();
    }
    card->setApplying(true);
    ImportApplier applier(m_workspace.db, *bookId(), text("generated"));
    const ApplyOutcome outcome = applier.applyByDestination(*suggestion, choice);
    card->setApplying(false);
    if (!outcome.ok()) {
        // The applier's own message comes first, then the text for the store's result, then the
        // general failure text.
        const QString failure =
            outcome.failure.isEmpty()
                ? storeFailureText(outcome.result, QStringLiteral("import.failed")).value_or(text("failed"))
                : outcome.failure;
        card->setStatus(failure, true);
        return std::nullopt;
    }
    const QString name = choice.destination == QLatin1String("storyStructure") ? text("dest.storyStructure")
                         : outcome.name.isEmpty()                              ? text("dest.chapter")
                                                                               : outcome.name;
    card->setStatus(
        text("result", {{QStringLiteral("destination"), text(QStringLiteral("dest.") + choice.destination)},
                        {QStringLiteral("name"), name}}),
        false);
    // The delay leaves the card up long enough for its result to be read. The id is copied because
    // the card may have been rebuilt by then.
    QTimer::singleShot(removalDelayMs, m_session,
                       [session = QPointer<ImportSession>(m_session), id = card->suggestionId()] {
                           if (session)
                               session->removeSuggestion(id);
                       });
    return outcome;
}

// outcome.previous is the record as it stood before it was overwritten. When there is one the
// toast offers to put it back; without it there is nothing to restore and a plain success is
// shown.
void ImportCenterView::announce(const ApplyOutcome &outcome, const QString &message)
{
    if (!outcome.previous) {
        m_workspace.toasts.success(message);
        return;
    }
    // The table and the record are copied since the toast outlives outcome. The database is held
    // by reference and has to outlive the offer.
    UndoToast::offer(
        m_workspace.toasts,
        [&db = m_workspace.db, table = outcome.table, previous = *outcome.previous] {
            return db.put(table, previous);
        },
        QStringLiteral("import.failed"), message);
}

void ImportCenterView::confirm(SuggestionCard *card)
{
    // Keeps a click on a card from starting a second write while a bulk run is going through the
    // same cards.
    if (m_applying)
        return;
    const std::optional<ApplyOutcome> outcome = apply(card);
    if (outcome && outcome->written)
        announce(*outcome, text("success"));
}

void ImportCenterView::importSelected()
{
    // The ids are collected first because apply() can remove suggestions from the session, which
    // would upset a loop over its list.
    QStringList selected;
    for (const ImportSuggestion &suggestion : m_session->draft().suggestions) {
        if (suggestion.selected)
            selected.append(suggestion.id);
    }
    if (selected.isEmpty()) {
        m_workspace.toasts.warning(text("selectFirst"));
        return;
    }
    // From here showSuggestions() returns at once, so the cards stay alive and in place although
    // suggestions may be removed during the run.
    m_applying = true;
    int applied = 0;
    {
        // The inner block ends the busy state before the cards are redrawn and the outcome is
        // announced.
        BusyScope busy(this, text("importing"), BusyScope::Cancel::Offered);
        for (qsizetype i = 0; i < selected.size(); ++i) {
            const QString progress = text(
                "progress", {{QStringLiteral("current"), i + 1}, {QStringLiteral("total"), selected.size()}});
            m_importAll->setText(progress);
            busy.dialog()->setLabelText(progress);
            // Asked before a card is applied: a cancel noticed at i = 2 of 5 leaves the first two
            // handled and the other three untouched. Nothing is rolled back.
            if (!busy.progress(i, selected.size()))
                break;
            SuggestionCard *card = cardOf(selected.at(i));
            // A card whose choice is incomplete is passed over and stays on the page for the
            // author to finish.
            if (card && card->choice().isComplete() && apply(card))
                ++applied;
        }
    }
    m_applying = false;
    m_importAll->setText(text("importAll"));
    // Catches up on removals that were not drawn during the run: five cards with one skipped leave
    // four suggestions, so the list is rebuilt. With equal counts the cards stay, still showing
    // their results, until the delayed removals redraw them.
    if (m_cardList.size() != m_session->draft().suggestions.size())
        showSuggestions();
    if (applied > 0)
        m_workspace.toasts.success(text("imported", {{QStringLiteral("n"), applied}}));
    showSelection();
}

void ImportCenterView::bulkDestination(const QString &destination)
{
    for (SuggestionCard *card : std::as_const(m_cardList)) {
        const ImportSuggestion *suggestion = m_session->suggestion(card->suggestionId());
        if (!suggestion || !suggestion->selected)
            continue;
        // Starts from the card's present choice, so that its other fields are kept.
        ImportChoice choice = card->choice();
        choice.destination = destination;
        // Both places need the new choice: apply() reads it from the card, and a rebuilt card gets
        // it from the session.
        card->setChoice(choice);
        m_session->setChoice(card->suggestionId(), choice);
    }
}

} // namespace tessaly
